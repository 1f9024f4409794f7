#pragma once
// The report's variables: an ordered list of name and expression text. An entry whose name
// begins with one blank heads a category; the entries after it up to the next header belong
// to it. Runs delete and recreate whole categories, so order and headers are kept as written.

#include <QString>

#include <vector>

namespace report {

struct Variable {
    QString name;
    QString value;               // expression text; a null string is the Null value
    bool isCategory() const { return name.startsWith(QLatin1Char(' ')); }
};

class VariableList {
public:
    const std::vector<Variable>& entries() const { return entries_; }
    int count() const { return int(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    int indexOf(const QString& name) const;           // case-insensitive, -1 when missing
    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    QString value(const QString& name) const;         // null when missing or Null
    // Sets a variable's value; a missing one is added at the end of the list.
    void setValue(const QString& name, const QString& value);
    // Removes the category header " name" and every variable under it.
    void deleteCategory(const QString& category);
    // Adds a variable after the category's last one; a missing category is made at the end.
    void add(const QString& category, const QString& name, const QString& value);
    void append(const QString& name, const QString& value) { entries_.push_back({name, value}); }
    QString categoryOf(const QString& name) const;   // without the leading blank; empty when none

private:
    std::vector<Variable> entries_;
};

}  // namespace report
