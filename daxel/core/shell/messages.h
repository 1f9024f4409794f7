#pragma once
// The editor's message boxes and small input dialogs over the dialogs service. The
// service shows every box with the program title as caption.

#include "platform/ui/iuserdialogs.h"

#include <QString>

namespace daxel {

void ShowUnexpectedError(ui::IUserDialogs& dialogs, const QString& text);
void ShowWarning(ui::IUserDialogs& dialogs, const QString& text);
void ShowInfo(ui::IUserDialogs& dialogs, const QString& text);
ui::ModalResult AskYesNoCancel(ui::IUserDialogs& dialogs, const QString& text, bool defaultYes, bool warningIcon);
ui::ModalResult AskYesNo(ui::IUserDialogs& dialogs, const QString& text, bool defaultYes, bool warningIcon);

bool InputText(ui::IUserDialogs& dialogs, const QString& caption, const QString& prompt, QString& value,
               int maxLength);
bool InputTextMasked(ui::IUserDialogs& dialogs, const QString& caption, const QString& prompt, QString& value,
                     int maxLength, const QString& mask);
// Asks until the user cancels or types a whole number in [min, max]; the prompt shows the
// range as " [min-max]" and the mask allows as many digits as max has.
bool InputNumber(ui::IUserDialogs& dialogs, const QString& caption, const QString& prompt, int& number, int max,
                 int min);
// The save dialog of the exports: the proposed name loses "/", ":" and "\"; empty when cancelled.
QString PromptSaveFileName(ui::IUserDialogs& dialogs, const QString& defaultName, const QString& ext);
QString SaveFileProposal(const QString& defaultName);
// A pop-up list at a screen position with one entry marked; the chosen index or -1.
int PopupChoice(ui::IUserDialogs& dialogs, const QStringList& items, int checkedIndex, int x, int y);

}  // namespace daxel
