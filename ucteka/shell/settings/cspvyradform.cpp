#include "cspvyradform.h"

#include "ui/dbgrid.h"

#include <QPushButton>

namespace shell {

TCSpVyradForm::TCSpVyradForm(db::Dataset& spVyrad, QWidget* parent) : TCiselnikForm(spVyrad, parent)
{
    setObjectName(QStringLiteral("CSpVyradForm"));
    setWindowTitle(QString::fromUtf8("Spôsob vyradenia"));
    for (const char* f : {"SP_VYRAD", "POPIS", "SKRATKA"})
        DBGrid1->columns().add(QString::fromLatin1(f));
}

void TCSpVyradForm::sbtnEditClick()
{
    TCiselnikForm::sbtnEditClick();
    btnInstDbf->hide();
}

}  // namespace shell
