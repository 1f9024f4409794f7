#pragma once
// The dialogs service on Qt widgets: the program's own message and input dialogs, the pop-up
// chooser and Qt's file dialogs.

#include "iuserdialogs.h"

#include <QPointer>

class QWidget;

namespace ui {

class QtUserDialogs : public IUserDialogs {
public:
    // Dialogs open over the active window, or over the main window when none is active.
    explicit QtUserDialogs(QWidget* mainWindow = nullptr);
    void setMainWindow(QWidget* mainWindow);
    // Programs whose message boxes all carry the program's title rather than their type.
    void setProgramTitleCaptions(bool on) { programTitleCaptions_ = on; }

    ModalResult MessageDlgCaptions(const QString& text, MsgDlgType type, const MsgDlgButtons& buttons,
                                   const QStringList& captions, bool proportionalFont, bool memo,
                                   MsgDlgBtn defaultButton, bool wordWrap) override;
    bool InputMaskedText(const QString& caption, const QString& prompt, QString& text, const QString& mask,
                         int maxLength) override;
    bool InputCurrencyValue(const QString& caption, const QString& prompt, CurrencyValue& value, int maxLength,
                            int decimals) override;
    bool inputPassword(const QString& caption, const QString& prompt, QString& password, int maxLength) override;
    int ChooseFromList(const QStringList& texts, QPoint screenPos, int highlight) override;
    QString AskSaveFileName(const QString& proposedName, const QString& initialFolder, const QString& filter) override;
    QString AskSaveFileNameOfType(const QString& proposedName, const QString& initialFolder, const QString& filter,
                                  int& typeIndex) override;
    QString askOpenFileName(const QString& caption, const QString& initialFolder, const QString& filter) override;
    bool SelectFolder(QString& folder) override;
    QString BrowseForFolder(const QString& title) override;
    void beep() override;

    // The given folder when it exists, else the user's documents folder.
    static QString startFolder(const QString& folder);
    // The caller's filter followed by "Všetky súbory", as Qt name filters.
    static QStringList fileFilters(const QString& filter);

protected:
    void processPendingEvents() override;

private:
    QWidget* dialogParent() const;

    QPointer<QWidget> mainWindow_;
    bool programTitleCaptions_ = false;
};

}  // namespace ui
