#include "hfirmyform.h"

namespace shell {

THFirmyForm::THFirmyForm(db::Dataset& firmy, ui::IUserDialogs& dialogs, QWidget* parent)
    : THladanieForm(firmy, dialogs, parent)
{
    setObjectName(QStringLiteral("HFirmyForm"));
    FormCreate();
}

void THFirmyForm::FormCreate()
{
    FFindList.clear();
    addCriterion(QStringLiteral("Názov firmy"), QStringLiteral("nazov"), TFindField::Kind::Text);
    addCriterion(QStringLiteral("Účtovný rok"), QStringLiteral("ucrok"), TFindField::Kind::Integer);
    addCriterion(QStringLiteral("Číslo firmy"), QStringLiteral("cislo"), TFindField::Kind::Integer);
    showCriteria();
}

}  // namespace shell
