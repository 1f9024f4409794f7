#include "adapterssettingspage.h"

#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"

#include "ui/cfgbinders.h"
#include "ui/iuserdialogs.h"
#include "ui/windowhelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

AdaptersSettingsPage::SyncManager& AdaptersSettingsPage::syncManager()
{
    static SyncManager manager;
    return manager;
}

AdaptersSettingsPage::AdaptersSettingsPage(SettingsContext& context, QWidget* parent) : SettingsPage(context, parent)
{
    setObjectName(QStringLiteral("tsAdapters"));
    auto* root = new QHBoxLayout;
    edRootPath_ = new QLineEdit(this);
    edRootPath_->setObjectName(QStringLiteral("edRootPath"));
    edRootPath_->setMaxLength(260);
    auto* label = new QLabel(QStringLiteral("Koreňový adresár"), this);
    label->setBuddy(edRootPath_);
    root->addWidget(label);
    root->addWidget(edRootPath_, 1);
    QPushButton* browse = ui::addNamedButton(root, this, "btnBrowse", QStringLiteral("Prehľadávať"));
    QPushButton* add = ui::addNamedButton(root, this, "btnAddAdapter", QStringLiteral("&Pridať Adaptér"));
    connect(browse, &QPushButton::clicked, this, &AdaptersSettingsPage::btnBrowseClick);
    connect(add, &QPushButton::clicked, this, &AdaptersSettingsPage::btnAddAdapterClick);

    pcAdapters_ = new QTabWidget(this);
    pcAdapters_->setObjectName(QStringLiteral("pcAdapters"));
    connect(pcAdapters_, &QTabWidget::currentChanged, this, [this] { pcAdaptersChange(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(root);
    layout->addWidget(pcAdapters_, 1);
}

void AdaptersSettingsPage::loadItems()
{
    ui::SetEdit(*ctx.dm->cfg.cfgIORootPath, edRootPath_);
}

void AdaptersSettingsPage::storeItems()
{
    ui::GetEdit(*ctx.dm->cfg.cfgIORootPath, edRootPath_);
}

void AdaptersSettingsPage::btnAddAdapterClick()
{
    if (syncManager().btnAddAdapterClick)
        syncManager().btnAddAdapterClick(pcAdapters_);
    else
        ctx.dialogs->MsgInfo(QString::fromUtf8(FormRegistry::NotAvailableText));
}

void AdaptersSettingsPage::btnBrowseClick()
{
    QString folder = edRootPath_->text();
    if (ctx.dialogs->SelectFolder(folder))
        edRootPath_->setText(folder);
}

void AdaptersSettingsPage::pcAdaptersChange()
{
    if (syncManager().pcAdaptersChange)
        syncManager().pcAdaptersChange(pcAdapters_);
}

}  // namespace shell
