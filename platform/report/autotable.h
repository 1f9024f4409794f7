#pragma once
// Makes a plain list report from a list of columns: the list's name as title, a page header
// with the firm's identity and the column titles, one data row per record, a page footer with
// the page number and a summary with the sums of the summed columns. Fr3Writer stores the
// result as a template; plain list outputs are made this way rather than drawn one by one.
//
// The identity comes from the report variables the outputs window fills on every run
// ("Firma", and with identityNumbers also "ICO" and "DIC"), so the same template prints
// for whichever firm is open.

#include "reportmodel.h"

#include <vector>

namespace report {

struct AutoTableColumn {
    QString field;               // field of the master dataset
    QString title;               // column title
    double width = 0;            // 96-dpi pixels; 0 shares what the other columns leave
    HAlign align = HAlign::Left;
    bool sum = false;            // summed in the summary
    QString displayFormat;       // FormatFloat mask of a numeric column, e.g. "#,##0.00"
    bool flag = false;           // a logical field, printed as the word for yes or left empty
};

// The words of the page furniture, in the template's language.
struct AutoTableTexts {
    QString idNumber;            // "IČO:"
    QString taxNumber;           // "DIČ:"
    QString printed;             // "Vytlačené:"
    QString page;                // "Strana"
    QString total;               // "Spolu:"
    QString yes;                 // "áno"

    static AutoTableTexts slovak();
    static AutoTableTexts czech();
};

struct AutoTableDefinition {
    QString name;                // report name and printed title
    QString dataset;             // the master dataset the data band runs over
    std::vector<AutoTableColumn> columns;
    AutoTableTexts texts = AutoTableTexts::slovak();
    bool identityNumbers = true; // print "ICO" and "DIC" beside the firm's name
    QString lastChange;          // ReportOptions.LastChange; fixed so the file does not change with the day
};

class AutoTable {
public:
    static constexpr double LeftMarginMm = 15;
    static constexpr double OtherMarginMm = 10;

    // Portrait A4 when the columns fit its width, else landscape; columns wider than the
    // landscape page are narrowed in proportion. Throws ReportError when there is no column.
    static Report build(const AutoTableDefinition& list);
};

}  // namespace report
