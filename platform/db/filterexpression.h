#pragma once
// The filter text of a dataset: comparisons of fields with literals or other fields,
// joined by and / or / not. Parsed once into a compact program with the fields resolved
// and the literals converted to the field types, then evaluated for every record.

#include "db/value.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace db {

struct FilterField {
    int index;   // passed back to the value callback of eval()
    char type;   // dBase type letter: C N F D L M
};

enum FilterOption { FilterCaseInsensitive = 1, FilterNoPartialCompare = 2 };

class FilterExpression {
public:
    using FieldResolver = std::function<std::optional<FilterField>(const QString& name)>;

    FilterExpression() = default;

    // Throws DbError(BadExpression) with a Slovak message naming the text and the fault.
    // An empty or blank text gives an empty expression that accepts every record.
    static FilterExpression parse(const QString& text, const FieldResolver& fields, int options = 0);

    bool isEmpty() const { return !program_; }

    // Text values come without trailing blanks (blank = empty string); numbers, dates
    // and logicals are null when blank.
    bool eval(const std::function<Value(int index)>& valueOf) const;

private:
    struct Program;
    class Parser;

    std::shared_ptr<const Program> program_;   // immutable, so copies may share it
};

}  // namespace db
