#include "ucteka/shell/dialogs/uvodform.h"

namespace shell {

TUvodForm::TUvodForm(QWidget* parent) : TUvodForm(Facts::fromProgram(), parent) {}

TUvodForm::TUvodForm(const Facts& facts, QWidget* parent) : TOApForm(facts, parent, true)
{
    setObjectName(QStringLiteral("UvodForm"));
}

}  // namespace shell
