#pragma once
// Windows of other areas opened by their class name: codebooks chosen from the settings
// lists, agenda list windows opened by the main window, their settings and check windows.
// An area registers its windows when it is built into the program; a window that is not
// registered tells the user that this part of the program is not available and opens
// nothing, so a menu or a list never pretends to work.

#include "ui/modalresult.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <map>

class QWidget;

namespace ui {
class IUserDialogs;
}

namespace shell {

class FormRegistry {
public:
    // Runs a modal window with the caller's arguments (e.g. "edit": true to open it ready
    // for editing, "choose": true as a chooser); results the caller reads go back into args.
    using ModalOpener = std::function<ui::ModalResult(QVariantMap& args)>;
    // Creates an agenda window (a list or an editor) for the main window's work panel.
    using WindowFactory = std::function<QWidget*()>;

    static constexpr const char* NotAvailableText = "Táto časť programu nie je v tejto inštalácii k dispozícii.";

    static FormRegistry& instance();

    void addModal(const QString& className, ModalOpener opener);
    void addWindow(const QString& className, WindowFactory factory);
    bool hasModal(const QString& className) const;
    bool hasWindow(const QString& className) const;
    void remove(const QString& className);

    // Opens the window modally; a window that is not registered shows NotAvailableText
    // through the dialogs and answers None.
    ui::ModalResult showModal(const QString& className, ui::IUserDialogs& dialogs, QVariantMap& args);
    ui::ModalResult showModal(const QString& className, ui::IUserDialogs& dialogs);
    // Creates the agenda window; null (after the message) when it is not registered.
    QWidget* createWindow(const QString& className, ui::IUserDialogs& dialogs);

private:
    std::map<QString, ModalOpener> modal_;
    std::map<QString, WindowFactory> windows_;
};

}  // namespace shell
