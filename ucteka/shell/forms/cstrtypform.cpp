#include "cstrtypform.h"

#include "db/dataset.h"
#include "db/field.h"
#include "ui/dbgrid.h"

#include <QPushButton>

namespace shell {

TCStrTypForm::TCStrTypForm(db::Dataset& typy, QWidget* parent) : TCiselnikForm(typy, parent)
{
    setObjectName(QStringLiteral("CStrTypForm"));
    setWindowTitle(QStringLiteral("Typy stredísk"));
    DBGrid1->columns().add(QStringLiteral("ID"));
    DBGrid1->columns().add(QStringLiteral("NAZOV"));
    btnInstDbf->hide();
}

void TCStrTypForm::sbtnEditClick()
{
    TCiselnikForm::sbtnEditClick();
    btnInstDbf->hide();
}

void TCStrTypForm::FormCloseQuery(int result)
{
    TCiselnikForm::FormCloseQuery(result);
    if (dataSet().active() && !dataSet().isEmpty())
        FTYPID = int(dataSet().fieldByName(QStringLiteral("ID")).asInteger());
}

}  // namespace shell
