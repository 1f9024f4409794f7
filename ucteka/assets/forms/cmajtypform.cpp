#include "ucteka/assets/forms/cmajtypform.h"

#include "ui/dbgrid.h"

#include <QWidget>

#include <algorithm>

namespace assets {

TCMajTypForm::TCMajTypForm(db::Dataset& majetTyp, QWidget* parent) : TCiselnikForm(majetTyp, parent)
{
    setObjectName(QStringLiteral("CMajTypForm"));
    setWindowTitle(QString::fromUtf8("Typ majetku / Trieda zaúčtovania"));
    const struct {
        const char* field;
        const char* caption;
        int chars;
    } columns[] = {{"TYP", "Typ", 15},          {"POPIS", "Popis", 30},    {"MADATS", "MD synt.", 8},
                   {"MADATA", "MD anal.", 8}, {"DALS", "Dal synt.", 8}, {"DALA", "Dal anal.", 8}};
    const int ch = DBGrid1->fontMetrics().averageCharWidth();
    int total = 0;
    for (const auto& c : columns) {
        ui::TExColumn& col = DBGrid1->columns().add(QLatin1String(c.field));
        col.setCaption(QString::fromUtf8(c.caption));
        col.setWidth(c.chars * ch + 12);
        total += c.chars * ch + 12;
    }
    // Wide enough for all columns beside the buttons.
    const int lines = DBGrid1->fontMetrics().lineSpacing();
    resize(std::max(width(), total + 60 + PanelBTN->sizeHint().width()), std::max(height(), 20 * lines));
}

}  // namespace assets
