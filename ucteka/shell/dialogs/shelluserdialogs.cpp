#include "ucteka/shell/dialogs/shelluserdialogs.h"

#include "ucteka/shell/dialogs/hesloform.h"

#include <QLineEdit>

namespace shell {

bool ShellUserDialogs::inputPassword(const QString& caption, const QString& prompt, QString& password, int maxLength)
{
    QString typed;
    if (!THesloForm::ask(caption, maxLength > 0 ? maxLength : 32767, typed, nullptr, prompt))
        return false;
    password = typed;
    return true;
}

}  // namespace shell
