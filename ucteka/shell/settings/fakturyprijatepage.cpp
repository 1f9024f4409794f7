#include "fakturyprijatepage.h"

#include "dokladosync.h"
#include "importmodegroup.h"
#include "settingspage.h"

#include "ucteka/data/dm.h"

#include "ui/cfgbinders.h"
#include "ui/dbcombobox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {
QString u(const char* text) { return QString::fromUtf8(text); }
}  // namespace

FakturyPrijatePage::FakturyPrijatePage(SettingsContext& context, QWidget* parent) : QWidget(parent), ctx(context)
{
    setObjectName(QStringLiteral("tsFakPrijate"));

    auto* dupl = new QGroupBox(u("Kontrola duplicity variabilného symb."), this);
    dupl->setObjectName(QStringLiteral("gbKontVS"));
    auto* cbKontVS = new ui::DbComboBox(dupl);
    cbKontVS->setObjectName(QStringLiteral("cbFP_KONT_VS"));
    cbKontVS->addItems({u("iba var.symbol"), u("var.symbol + IČO"), u("var.symbol + IČO + dátum")});
    cbKontVS->setDataSource(ctx.FirNast);
    cbKontVS->setDataField(QStringLiteral("FP_KONT_VS"));
    (new QVBoxLayout(dupl))->addWidget(cbKontVS);

    rgImport_ = new ImportModeGroup(ctx.FirNast, QStringLiteral("IMPORT_FP"), QStringLiteral("FP"), this);

    auto* prikaz = new QGroupBox(u("Príkaz na úhradu"), this);
    prikaz->setObjectName(QStringLiteral("gbPrikaz"));
    cbPrikazZFP_ = new QCheckBox(u("Opýtať sa na zaradenie pri zaradovaní do tlače"), prikaz);
    cbPrikazZFP_->setObjectName(QStringLiteral("cbNastUsePrikazZFP"));
    (new QVBoxLayout(prikaz))->addWidget(cbPrikazZFP_);

    gbDoklado_ = new QGroupBox(u("Import údajov zo systému Doklado"), this);
    gbDoklado_->setObjectName(QStringLiteral("gbDoklado"));
    edKluc_ = new QLineEdit(gbDoklado_);
    edKluc_->setObjectName(QStringLiteral("edAPIDoklado"));
    // The key is a secret: typed behind the mask, kept protected by its item.
    edKluc_->setEchoMode(QLineEdit::Password);
    edKluc_->setMaxLength(60);
    cbOrderBy_ = new QComboBox(gbDoklado_);
    cbOrderBy_->setObjectName(QStringLiteral("cbOrderByDoklado"));
    cbOrderBy_->addItems({u("Dátum dodania"), u("Dátum vystavenia"), u("Dátum uloženia na Doklado")});
    auto* syncBox = new QGroupBox(u("Synchronizácia nastaveni"), gbDoklado_);
    syncBox->setObjectName(QStringLiteral("gbSynchronizacia"));
    btnSynchronizovat_ = new QPushButton(u("Synchronizovať"), syncBox);
    btnSynchronizovat_->setObjectName(QStringLiteral("btnSynchronizovat"));
    (new QVBoxLayout(syncBox))->addWidget(btnSynchronizovat_);
    connect(btnSynchronizovat_, &QPushButton::clicked, this, [this] { btnSynchronizovatClick(); });
    auto* dokForm = new QFormLayout(gbDoklado_);
    auto* lKluc = new QLabel(u("&Kľúč:"), gbDoklado_);
    lKluc->setBuddy(edKluc_);
    dokForm->addRow(lKluc, edKluc_);
    dokForm->addRow(u("Zoradenie dokladov podľa datumu:"), cbOrderBy_);
    dokForm->addRow(syncBox);

    auto* grid = new QGridLayout(this);
    grid->addWidget(dupl, 0, 0);
    grid->addWidget(rgImport_, 1, 0);
    grid->addWidget(prikaz, 2, 0);
    grid->addWidget(gbDoklado_, 0, 1, 3, 1);
    grid->setRowStretch(3, 1);
}

FakturyPrijatePage::~FakturyPrijatePage() = default;

void FakturyPrijatePage::createStep()
{
    gbDoklado_->setVisible(!(ctx.dm && ctx.dm->isCzech()));
    NacitajImport();
    // The window reads this item at creation and writes it back when closed with OK.
    if (ctx.dm && ctx.dm->cfg.cfgPrikazZFP)
        ui::SetCheckBox(*ctx.dm->cfg.cfgPrikazZFP, cbPrikazZFP_, true);
}

void FakturyPrijatePage::loadItems()
{
    if (!ctx.dm)
        return;
    if (ctx.dm->cfg.cfgAPIklucDoklado)
        edKluc_->setText(ctx.dm->cfg.cfgAPIklucDoklado->Value());
    if (ctx.dm->cfg.cfgOrderByDoklado)
        ui::SetComboBoxIndex(*ctx.dm->cfg.cfgOrderByDoklado, cbOrderBy_);
}

void FakturyPrijatePage::storeItems()
{
    if (!ctx.dm)
        return;
    if (ctx.dm->cfg.cfgPrikazZFP)
        ui::GetCheckBox(*ctx.dm->cfg.cfgPrikazZFP, cbPrikazZFP_);
    if (gbDoklado_->isHidden())
        return;
    if (ctx.dm->cfg.cfgAPIklucDoklado)
        ctx.dm->cfg.cfgAPIklucDoklado->setValue(edKluc_->text().trimmed());
    if (ctx.dm->cfg.cfgOrderByDoklado)
        ui::GetComboBoxIndex(*ctx.dm->cfg.cfgOrderByDoklado, cbOrderBy_);
}

void FakturyPrijatePage::NacitajImport()
{
    rgImport_->read();
}

void FakturyPrijatePage::rgImportClick(int index)
{
    rgImport_->click(index);
}

void FakturyPrijatePage::btnSynchronizovatClick()
{
    if (!ctx.dm || !ctx.dialogs)
        return;
    const QString typed = edKluc_->text().trimmed();
    if (ctx.dm->cfg.cfgAPIklucDoklado && ctx.dm->cfg.cfgAPIklucDoklado->Value().isEmpty() && !typed.isEmpty())
        ctx.dm->cfg.cfgAPIklucDoklado->setValue(typed);
    const QString key = ctx.dm->cfg.cfgAPIklucDoklado && !ctx.dm->cfg.cfgAPIklucDoklado->Value().isEmpty()
                            ? ctx.dm->cfg.cfgAPIklucDoklado->Value()
                            : typed;
    if (!sync_) {
        sync_ = std::make_unique<DokladoSync>(*ctx.dm, *ctx.dialogs);
        sync_->onBusy = [this](bool busy) {
            btnSynchronizovat_->setEnabled(!busy);
            btnSynchronizovat_->setText(busy ? u("Prebieha...") : u("Synchronizovať"));
        };
    }
    sync_->start(key);
}

void FakturyPrijatePage::ZrusKlienta()
{
    sync_.reset();
}

}  // namespace shell
