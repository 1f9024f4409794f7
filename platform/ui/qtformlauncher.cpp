#include "qtformlauncher.h"

#include <QApplication>
#include <QDialog>

#include <stdexcept>
#include <utility>

namespace ui {

QtFormLauncher::QtFormLauncher(QWidget* mainWindow) : mainWindow_(mainWindow) {}

void QtFormLauncher::setMainWindow(QWidget* mainWindow)
{
    mainWindow_ = mainWindow;
}

void QtFormLauncher::registerView(const QString& className, ViewFactory factory)
{
    factories_.insert(className, std::move(factory));
}

ModalResult QtFormLauncher::ShowModal(FormLogic& form)
{
    const auto found = factories_.constFind(form.className());
    if (found == factories_.constEnd() || !*found)
        throw std::logic_error("No window is registered for the form " + form.className().toStdString());
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    if (!parent)
        parent = mainWindow_.data();
    // A copy: a view may register further views while it runs.
    const ViewFactory factory = *found;
    std::unique_ptr<QDialog> view = factory(form, parent);
    if (!view)
        throw std::logic_error("The window of the form " + form.className().toStdString() + " was not created");
    const int result = view->exec();
    return result == QDialog::Rejected ? ModalResult::Cancel : static_cast<ModalResult>(result);
}

}  // namespace ui
