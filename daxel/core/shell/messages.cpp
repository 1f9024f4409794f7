#include "daxel/core/shell/messages.h"

namespace daxel {

using ui::MsgDlgBtn;
using ui::MsgDlgType;

void ShowUnexpectedError(ui::IUserDialogs& dialogs, const QString& text)
{
    dialogs.MessageDlgEx(QStringLiteral("Neočakávaná situácia: ") + text, MsgDlgType::Error, {MsgDlgBtn::OK});
}

void ShowWarning(ui::IUserDialogs& dialogs, const QString& text)
{
    dialogs.MessageDlgEx(text, MsgDlgType::Warning, {MsgDlgBtn::OK});
}

void ShowInfo(ui::IUserDialogs& dialogs, const QString& text)
{
    dialogs.MessageDlgEx(text, MsgDlgType::Information, {MsgDlgBtn::OK});
}

ui::ModalResult AskYesNoCancel(ui::IUserDialogs& dialogs, const QString& text, bool defaultYes, bool warningIcon)
{
    return dialogs.MessageDlgEx(text, warningIcon ? MsgDlgType::Warning : MsgDlgType::Confirmation,
                                {MsgDlgBtn::Yes, MsgDlgBtn::No, MsgDlgBtn::Cancel}, true, false,
                                defaultYes ? MsgDlgBtn::Yes : MsgDlgBtn::No);
}

ui::ModalResult AskYesNo(ui::IUserDialogs& dialogs, const QString& text, bool defaultYes, bool warningIcon)
{
    return dialogs.MessageDlgEx(text, warningIcon ? MsgDlgType::Warning : MsgDlgType::Confirmation,
                                {MsgDlgBtn::Yes, MsgDlgBtn::No}, true, false,
                                defaultYes ? MsgDlgBtn::Yes : MsgDlgBtn::No);
}

bool InputText(ui::IUserDialogs& dialogs, const QString& caption, const QString& prompt, QString& value,
               int maxLength)
{
    return dialogs.InputMaskedText(caption, prompt, value, QString(), maxLength);
}

bool InputTextMasked(ui::IUserDialogs& dialogs, const QString& caption, const QString& prompt, QString& value,
                     int maxLength, const QString& mask)
{
    QString full = mask;
    if (!full.isEmpty() && !full.contains(u';'))
        full += QStringLiteral(";0; ");
    return dialogs.InputMaskedText(caption, prompt, value, full, maxLength);
}

bool InputNumber(ui::IUserDialogs& dialogs, const QString& caption, const QString& prompt, int& number, int max,
                 int min)
{
    const QString fullPrompt = prompt + QStringLiteral(" [%1-%2]").arg(min).arg(max);
    const QString mask(QString::number(max).size(), u'9');
    QString text = QString::number(number);
    for (;;) {
        if (!InputTextMasked(dialogs, caption, fullPrompt, text, 0, mask))
            return false;
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (ok && value >= min && value <= max) {
            number = value;
            return true;
        }
    }
}

QString SaveFileProposal(const QString& defaultName)
{
    QString name = defaultName;
    for (QChar c : {u'/', u':', u'\\'})
        name.replace(c, u' ');
    return name;
}

QString PromptSaveFileName(ui::IUserDialogs& dialogs, const QString& defaultName, const QString& ext)
{
    // The service adds "Všetky súbory" itself.
    const QString filter = ext.toUpper() + QStringLiteral(" súbory (*.") + ext + QStringLiteral(")|*.") + ext;
    return dialogs.AskSaveFileName(SaveFileProposal(defaultName), QString(), filter);
}

int PopupChoice(ui::IUserDialogs& dialogs, const QStringList& items, int checkedIndex, int x, int y)
{
    return dialogs.ChooseFromList(items, QPoint(x, y), checkedIndex);
}

}  // namespace daxel
