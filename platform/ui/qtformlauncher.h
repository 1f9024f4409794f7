#pragma once
// The form launcher on Qt dialogs: each form logic class has a view factory registered under
// its class name; ShowModal builds the view over the logic, runs it and releases it. A view
// ends with done(int(ModalResult::...)); closing it from the frame answers Cancel.

#include "iformlauncher.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace ui {

class QtFormLauncher : public IFormLauncher {
public:
    using ViewFactory = std::function<std::unique_ptr<QDialog>(FormLogic& form, QWidget* parent)>;

    explicit QtFormLauncher(QWidget* mainWindow = nullptr);
    void setMainWindow(QWidget* mainWindow);

    void registerView(const QString& className, ViewFactory factory);
    bool hasView(const QString& className) const { return factories_.contains(className); }

    // Throws std::logic_error for a form without a registered view.
    ModalResult ShowModal(FormLogic& form) override;

private:
    QPointer<QWidget> mainWindow_;
    QHash<QString, ViewFactory> factories_;
};

}  // namespace ui
