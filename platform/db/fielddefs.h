#pragma once
// The column definitions an in-memory dataset is created from: name, type, size and scale.

#include "field.h"

#include <QString>
#include <vector>

namespace db {

struct MemFieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;        // characters of a text; 0 is unlimited
    int decimals = 0;    // scale of a fixed-point number
    int precision = 0;   // digits of a fixed-point number; above 0 values are rounded to `decimals`
    bool required = false;
};

class FieldDefs {
public:
    // Throws DbError for an empty or repeated name.
    MemFieldDef& add(const QString& name, FieldType type, int size = 0, int decimals = 0, int precision = 0);
    MemFieldDef& add(const Field& source);   // the name, type, size and scale of another dataset's field
    void clear() { defs_.clear(); }

    int count() const { return int(defs_.size()); }
    bool isEmpty() const { return defs_.empty(); }
    const MemFieldDef& at(int i) const { return defs_.at(size_t(i)); }
    MemFieldDef& at(int i) { return defs_.at(size_t(i)); }
    int indexOf(const QString& name) const;  // -1 when absent, compared without case
    const MemFieldDef* find(const QString& name) const;

    auto begin() const { return defs_.begin(); }
    auto end() const { return defs_.end(); }

private:
    std::vector<MemFieldDef> defs_;
};

}  // namespace db
