#pragma once
// One searchable field of a search window's criterion: the dataset, the field, the kind of
// value (which decides how the typed text is checked) and the index to search through.

#include <QString>

namespace db {
class Dataset;
class Field;
}

namespace shell {

enum class TFindType { tFirst, tLast, tNext, tPrior };

class TFindField {
public:
    // The kinds of value the search tells apart.
    enum class Kind { Text, Integer, Currency, Date };

    TFindField(db::Dataset* table, bool isIndex, const QString& indexName, Kind fieldType, const QString& fieldName)
        : FFindTable(table), FFieldName(fieldName), FFieldType(fieldType), FIndexName(indexName), FIsIndex(isIndex)
    {
    }

    // The kind of a dataset field: whole numbers, amounts (decimals), dates, else text.
    static Kind kindOf(const db::Field& field);

    db::Dataset* FFindTable;
    QString FFieldName;
    Kind FFieldType;
    QString FIndexName;
    bool FIsIndex;
};

}  // namespace shell
