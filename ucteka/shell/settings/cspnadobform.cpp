#include "cspnadobform.h"

#include "ui/dbgrid.h"

#include <QPushButton>

namespace shell {

TCSpNadobForm::TCSpNadobForm(db::Dataset& spNadob, QWidget* parent) : TCiselnikForm(spNadob, parent)
{
    setObjectName(QStringLiteral("CSpNadobForm"));
    setWindowTitle(QString::fromUtf8("Spôsob nadobudnutia"));
    for (const char* f : {"SP_NADOB", "POPIS", "SKRATKA"})
        DBGrid1->columns().add(QString::fromLatin1(f));
}

void TCSpNadobForm::sbtnEditClick()
{
    TCiselnikForm::sbtnEditClick();
    btnInstDbf->hide();
}

}  // namespace shell
