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
    TFindFields = {
        {QStringLiteral("Názov firmy"), QStringLiteral("nazov"), TFindField::Kind::Text},
        {QStringLiteral("Účtovný rok"), QStringLiteral("ucrok"), TFindField::Kind::Integer},
        {QStringLiteral("Číslo firmy"), QStringLiteral("cislo"), TFindField::Kind::Integer},
    };
    nastavKriteria();
}

}  // namespace shell
