#include "newpasswordflow.h"

#include "ui/iuserdialogs.h"

namespace shell {

bool NewPasswordFlow::run(QString& password, const Ask& ask, ui::IUserDialogs& dialogs)
{
    const bool isSet = !password.isEmpty();
    const auto wrong = [&dialogs] {
        dialogs.MessageDlgEx(QString::fromUtf8(WrongPasswordText), ui::MsgDlgType::Error, {ui::MsgDlgBtn::OK});
        return false;
    };
    if (isSet) {
        QString old;
        if (!ask(QStringLiteral("Zadajte staré heslo"), old) || old != password)
            return wrong();
    }
    QString first;
    if (!ask(isSet ? QStringLiteral("Zadajte nové heslo") : QStringLiteral("Zadajte &heslo"), first))
        return false;
    if (first.isEmpty() && !isSet)
        return false;
    QString second;
    if (!ask(isSet ? QStringLiteral("Potvrďte nové heslo") : QStringLiteral("Potvrďte &heslo"), second)
        || second != first)
        return wrong();
    password = first;
    return true;
}

}  // namespace shell
