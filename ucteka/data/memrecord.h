#pragma once
// A copy of one record's stored fields, kept apart from its dataset so that an editor can
// put the values back (into the same or another dataset with fields of those names).

#include "db/dataset.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace data {

class TMemRecord {
public:
    // Takes the data fields of the current record, in field order; calculated and lookup
    // fields are left out.
    void LoadRecord(const db::Dataset& dataset);
    // Sets every stored field of the dataset (which must be editing) to its kept value.
    void SaveRecord(db::Dataset& dataset) const;
    // Null for an unknown name; a kept null reads as the empty value of its field type
    // (text "", numbers and dates 0, logical false), other types stay null.
    db::Value ValueByName(const QString& fieldName) const;
    // True for an unknown name or a kept null.
    bool FieldIsNull(const QString& fieldName) const;

    int count() const { return int(FBuffer.size()); }

private:
    int indexOf(const QString& fieldName) const;

    std::vector<db::Value> FBuffer;
    QStringList FFieldNames;
    std::vector<db::FieldType> FFieldType;
};

}  // namespace data
