#include "ucteka/assets/forms/cmajtypform.h"

#include "ui/dbgrid.h"

namespace assets {

TCMajTypForm::TCMajTypForm(db::Dataset& majetTyp, QWidget* parent) : TCiselnikForm(majetTyp, parent)
{
    setObjectName(QStringLiteral("CMajTypForm"));
    setWindowTitle(QString::fromUtf8("Typ majetku / Trieda zaúčtovania"));
    const struct {
        const char* field;
        const char* caption;
    } columns[] = {{"TYP", "Typ"},           {"POPIS", "Popis"},     {"MADATS", "MD synt."},
                   {"MADATA", "MD anal."}, {"DALS", "Dal synt."}, {"DALA", "Dal anal."}};
    for (const auto& c : columns)
        DBGrid1->columns().add(QLatin1String(c.field)).setCaption(QString::fromUtf8(c.caption));
}

}  // namespace assets
