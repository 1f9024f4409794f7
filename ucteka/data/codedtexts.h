#pragma once
// Small-integer settings columns hold codes the user never sees as numbers: the field shows
// the text of its code and stores the code of a typed or chosen text. One table per settings
// table says, per field, the codes and texts and what any other text does.

#include "db/dataset.h"

#include <QString>

#include <functional>
#include <vector>

namespace data {

class CodedTexts {
public:
    struct Entry {
        int code;
        QString text;
    };

    struct Column {
        enum class Other { StoreDefault, Unchanged };

        QString field;
        // Several codes may share a text: a typed text stores the first entry's code.
        std::function<std::vector<Entry>(const db::Field&)> entries;
        Other other = Other::StoreDefault;
        int defaultCode = 0;
        QString unknownCodeText;    // shown for a code without an entry
        bool zeroTextClears = false;  // typing the text of code 0 empties the field
    };

    static const std::vector<Column>& FirNastColumns();
    static const std::vector<Column>& NastUzivColumns();
    static const std::vector<Column>& HBcfgColumns();
    // The column of that field in the table, or null.
    static const Column* find(const std::vector<Column>& columns, const QString& field);

    // Texts and codes of one column; both work on any field of a small-integer type.
    static QString text(const Column& column, const db::Field& field);
    static void setText(const Column& column, db::Field& field, const QString& text);

    // Puts the columns' text handlers on the open dataset's fields; a field the dataset
    // does not have is skipped, so a table that shares the events may lack some.
    static void Apply(db::Dataset& dataset, const std::vector<Column>& columns);

    // FIRNAST's own handlers besides the code tables: D_ZASTKOD, IBAN and the coded columns.
    static void ApplyFirNast(db::Dataset& dataset);

    // The address table's TYPPOVOL shows as FIRNAST's does.
    static void ApplyTypPovol(db::Field& field);
    // IBAN fields store what is typed in upper case.
    static void ApplyUpperIban(db::Field& field);

    // Czech tax representative code: the code of a text, and the text of a code ("  " when none).
    static QString ZastKodText(const QString& stored);
    static QString ZastKodCode(const QString& typed);
};

}  // namespace data
