#pragma once
// Named sort orders of an in-memory dataset: key fields, which of them sort descending or
// without regard to case, and whether a key may occur only once.

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

struct MemIndexDef {
    QString name;
    QString fields;              // "A;B"
    QString descFields;          // the key fields that sort descending
    QString caseInsFields;       // the key text fields compared without regard to case
    bool descending = false;     // every field descending
    bool caseInsensitive = false;// every text field without regard to case
    bool unique = false;         // a post that repeats a key is refused

    QStringList fieldList() const;
    bool isDescending(const QString& field) const;
    bool isCaseInsensitive(const QString& field) const;
};

class IndexDefs {
public:
    // Throws DbError for an empty or repeated name or an empty field list.
    MemIndexDef& add(const QString& name, const QString& fields, bool unique = false,
                     const QString& descFields = {}, const QString& caseInsFields = {});
    MemIndexDef& add(const MemIndexDef& def);
    void clear() { defs_.clear(); }

    int count() const { return int(defs_.size()); }
    bool isEmpty() const { return defs_.empty(); }
    const MemIndexDef& at(int i) const { return defs_.at(size_t(i)); }
    const MemIndexDef* find(const QString& name) const;  // compared without case

    auto begin() const { return defs_.begin(); }
    auto end() const { return defs_.end(); }

    // "A;B", "A, B" or "A,B" as trimmed names.
    static QStringList splitFields(const QString& names);

private:
    std::vector<MemIndexDef> defs_;
};

}  // namespace db
