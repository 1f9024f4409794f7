#include "formregistry.h"

#include "ui/iuserdialogs.h"

namespace shell {

FormRegistry& FormRegistry::instance()
{
    static FormRegistry registry;
    return registry;
}

void FormRegistry::addModal(const QString& className, ModalOpener opener)
{
    modal_[className] = std::move(opener);
}

void FormRegistry::addWindow(const QString& className, WindowFactory factory)
{
    windows_[className] = std::move(factory);
}

bool FormRegistry::hasModal(const QString& className) const
{
    return modal_.count(className) > 0;
}

bool FormRegistry::hasWindow(const QString& className) const
{
    return windows_.count(className) > 0;
}

void FormRegistry::remove(const QString& className)
{
    modal_.erase(className);
    windows_.erase(className);
}

ui::ModalResult FormRegistry::showModal(const QString& className, ui::IUserDialogs& dialogs, QVariantMap& args)
{
    const auto it = modal_.find(className);
    if (it == modal_.end()) {
        dialogs.MsgInfo(QString::fromUtf8(NotAvailableText));
        return ui::ModalResult::None;
    }
    return it->second(args);
}

ui::ModalResult FormRegistry::showModal(const QString& className, ui::IUserDialogs& dialogs)
{
    QVariantMap args;
    return showModal(className, dialogs, args);
}

QWidget* FormRegistry::createWindow(const QString& className, ui::IUserDialogs& dialogs)
{
    const auto it = windows_.find(className);
    if (it == windows_.end()) {
        dialogs.MsgInfo(QString::fromUtf8(NotAvailableText));
        return nullptr;
    }
    return it->second();
}

}  // namespace shell
