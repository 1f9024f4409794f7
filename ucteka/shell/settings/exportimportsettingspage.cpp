#include "exportimportsettingspage.h"

#include "cfgcontrolbindings.h"

#include "ucteka/core/programpaths.h"
#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/mesalonast.h"
#include "ucteka/shell/registrystore.h"
#include "ucteka/shell/shellcontext.h"

#include "db/datasource.h"
#include "ui/cfgbinders.h"
#include "ui/dbedit.h"
#include "ui/editnum.h"
#include "ui/iuserdialogs.h"
#include "ui/pickerfield.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

namespace {

constexpr const char* kFolderTitle = "Vyberte cestu (adresár) pre export dát";
const QString kPosSection = QStringLiteral("POS/Module");

QString withTrailingSeparator(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

QLineEdit* named(QLineEdit* e, const char* name)
{
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// Enabled edits have the window colour, disabled ones the light 3D colour.
void setEditEnabled(QWidget* w, bool on)
{
    w->setEnabled(on);
    w->setStyleSheet(on ? QString() : QStringLiteral("background-color: palette(midlight);"));
}

}  // namespace

std::function<QList<QPair<QString, int>>()>& ExportImportSettingsPage::posTerminalTypes()
{
    static std::function<QList<QPair<QString, int>>()> f;
    return f;
}

std::function<int()>& ExportImportSettingsPage::issueNumberWidth()
{
    static std::function<int()> f;
    return f;
}

RegistryStore ExportImportSettingsPage::registry()
{
    return RegistryStore();
}

ExportImportSettingsPage::ExportImportSettingsPage(SettingsContext& context, QWidget* parent)
    : SettingsPage(context, parent)
{
    setObjectName(QStringLiteral("pExportImport"));

    // Restaurant system.
    auto* gbMesalo = new QGroupBox(QStringLiteral("Mesalo -  Bezdrôtový objednávkový systém"), this);
    gbMesalo->setObjectName(QStringLiteral("gbMesalo"));
    auto* mesalo = new QFormLayout(gbMesalo);
    edMslPath_ = named(new QLineEdit(gbMesalo), "edMslPath");
    edMslPath_->setReadOnly(true);
    auto* pathPicker = new ui::PickerField(edMslPath_, gbMesalo);
    pathPicker->onPick = [this] { btnMslPathClick(); return true; };
    mesalo->addRow(QStringLiteral("Cesta k dátam"), pathPicker);
    cbMslActive_ = new QCheckBox(QStringLiteral("Aktivovať systém"), gbMesalo);
    cbMslActive_->setObjectName(QStringLiteral("cbMslActive"));
    mesalo->addRow(cbMslActive_);
    cbMslAutoExport_ = new QCheckBox(QStringLiteral("Pri spustení progr. vyexp. cen ponuku"), gbMesalo);
    cbMslAutoExport_->setObjectName(QStringLiteral("cbMslAutoExport"));
    cbMslAutoExport_->setVisible(false);
    auto* gbSklad = new QGroupBox(QStringLiteral("Sklad"), gbMesalo);
    auto* sklad = new QFormLayout(gbSklad);
    edMslPrefixCR_ = named(new QLineEdit(gbSklad), "edMslPrefixCR");
    edMslPrefixCR_->setReadOnly(true);
    auto* prefixPicker = new ui::PickerField(edMslPrefixCR_, gbSklad);
    prefixPicker->onPick = [this] { btnMslPrefixCRClick(); return true; };
    sklad->addRow(QStringLiteral("Prefix číselného radu"), prefixPicker);
    edMslSklad_ = named(new QLineEdit(gbSklad), "edMslSklad");
    edMslSklad_->setReadOnly(true);
    auto* skladPicker = new ui::PickerField(edMslSklad_, gbSklad);
    skladPicker->onPick = [this] { btnMslSkladClick(); return true; };
    sklad->addRow(QStringLiteral("Číslo skladu"), skladPicker);
    cbMslAutoImport_ = new QCheckBox(QStringLiteral("Automatický import výdajok"), gbSklad);
    cbMslAutoImport_->setObjectName(QStringLiteral("cbMslAutoImport"));
    sklad->addRow(cbMslAutoImport_);
    mesalo->addRow(gbSklad);

    // Proxy.
    auto* gbProxy = new QGroupBox(QStringLiteral("Proxy nastavenie"), this);
    auto* proxy = new QFormLayout(gbProxy);
    auto* gbProxyType = new QGroupBox(QStringLiteral("Spôsob nastavenia proxy"), gbProxy);
    auto* proxyTypes = new QVBoxLayout(gbProxyType);
    rgProxyType_ = new QButtonGroup(this);
    rgProxyType_->setObjectName(QStringLiteral("rgProxyType"));
    int id = 0;
    for (const QString& t : {QStringLiteral("nepoužiť proxy"), QStringLiteral("automatické zisťovanie"),
                             QStringLiteral("manuálne zisťovanie")}) {
        auto* b = new QRadioButton(t, gbProxyType);
        rgProxyType_->addButton(b, id++);
        proxyTypes->addWidget(b);
    }
    connect(rgProxyType_, &QButtonGroup::idClicked, this, [this] { rgProxyTypeClick(); });
    proxy->addRow(gbProxyType);
    edProxyAddress_ = named(new QLineEdit(gbProxy), "edProxyAddress");
    edProxyAddress_->setMaxLength(30);
    proxy->addRow(QStringLiteral("Adresa proxy"), edProxyAddress_);
    edProxyPort_ = new ui::TEditNum(gbProxy);
    edProxyPort_->setObjectName(QStringLiteral("edProxyPort"));
    proxy->addRow(QStringLiteral("Port"), edProxyPort_);
    cbProxyOverenie_ = new QCheckBox(QStringLiteral("Server proxy vyžaduje overenie"), gbProxy);
    cbProxyOverenie_->setObjectName(QStringLiteral("cbProxyOverenie"));
    connect(cbProxyOverenie_, &QCheckBox::clicked, this, [this] { cbProxyOverenieClick(); });
    proxy->addRow(cbProxyOverenie_);
    edProxyMeno_ = named(new QLineEdit(gbProxy), "edProxyMeno");
    edProxyMeno_->setMaxLength(30);
    proxy->addRow(QStringLiteral("Uživateľské meno"), edProxyMeno_);
    edProxyHeslo_ = named(new QLineEdit(gbProxy), "edProxyHeslo");
    edProxyHeslo_->setEchoMode(QLineEdit::Password);
    edProxyHeslo_->setMaxLength(30);
    proxy->addRow(QStringLiteral("Heslo"), edProxyHeslo_);

    // Payment terminal.
    gbPOS_ = new QGroupBox(QStringLiteral("POS terminál"), this);
    gbPOS_->setObjectName(QStringLiteral("gbPOS"));
    auto* pos = new QHBoxLayout(gbPOS_);
    cbPOSTerminal_ = new QComboBox(gbPOS_);
    cbPOSTerminal_->setObjectName(QStringLiteral("cbPOSTerminal"));
    connect(cbPOSTerminal_, &QComboBox::activated, this, [this] { cbPOSTerminalChange(); });
    btnPOSNastav_ = new QPushButton(QStringLiteral("Ďalšie nastavenia "), gbPOS_);
    btnPOSNastav_->setObjectName(QStringLiteral("btnPOSNastav"));
    btnPOSNastav_->setEnabled(false);
    connect(btnPOSNastav_, &QPushButton::clicked, this, &ExportImportSettingsPage::btnPOSNastavClick);
    pos->addWidget(cbPOSTerminal_, 1);
    pos->addWidget(btnPOSNastav_);

    // Import parameters.
    auto* gbImport = new QGroupBox(QStringLiteral("Parametre importu dát"), this);
    auto* import = new QVBoxLayout(gbImport);
    cbImpAdresAkt_ = new QCheckBox(QStringLiteral("Aktualizovať adresy pri importe"), gbImport);
    cbImpAdresAkt_->setObjectName(QStringLiteral("cbImpAdresAkt"));
    import->addWidget(cbImpAdresAkt_);

    // E-mail.
    auto* gbEmail = new QGroupBox(QStringLiteral("Spôsob odosielania &e-mailov"), this);
    auto* email = new QVBoxLayout(gbEmail);
    rgEmailSposob_ = new QButtonGroup(this);
    rgEmailSposob_->setObjectName(QStringLiteral("rgEmailSposob"));
    id = 0;
    for (const QString& t : {QStringLiteral("použiť predvoleného poštového klienta ( MAPI )"),
                             QStringLiteral("odosielať prostredníctvom SMTP servera"), QStringLiteral("MS Outlook")}) {
        auto* b = new QRadioButton(t, gbEmail);
        rgEmailSposob_->addButton(b, id++);
        email->addWidget(b);
    }
    connect(rgEmailSposob_, &QButtonGroup::idClicked, this, [this] { rgEmailSposobClick(); });
    cbImpOldMapi_ = new QCheckBox(QStringLiteral("starší mód "), gbEmail);
    cbImpOldMapi_->setObjectName(QStringLiteral("cbImpOldMapi"));
    email->addWidget(cbImpOldMapi_);

    gbSMTP_ = new QGroupBox(QStringLiteral("E-mail SMTP server pre odosielanie e-mailov"), this);
    gbSMTP_->setObjectName(QStringLiteral("gbSMTP"));
    auto* smtp = new QFormLayout(gbSMTP_);
    edSmtpHost_ = named(new QLineEdit(gbSMTP_), "edSmtpHost");
    edSmtpHost_->setMaxLength(100);
    smtp->addRow(QStringLiteral("Server pre odosielanie pošty ( SMTP )"), edSmtpHost_);
    edSmtpPort_ = new ui::TEditNum(gbSMTP_);
    edSmtpPort_->setObjectName(QStringLiteral("edSmtpPort"));
    smtp->addRow(QStringLiteral("Port"), edSmtpPort_);
    edSmtpUsername_ = named(new QLineEdit(gbSMTP_), "edSmtpUsername");
    edSmtpUsername_->setMaxLength(100);
    smtp->addRow(QStringLiteral("Meno užívateľa"), edSmtpUsername_);
    edSmtpPassword_ = named(new QLineEdit(gbSMTP_), "edSmtpPassword");
    edSmtpPassword_->setEchoMode(QLineEdit::Password);
    edSmtpPassword_->setMaxLength(100);
    smtp->addRow(QStringLiteral("Heslo"), edSmtpPassword_);
    cbSmtpTLS_ = new QComboBox(gbSMTP_);
    cbSmtpTLS_->setObjectName(QStringLiteral("cbSmtpTLS"));
    cbSmtpTLS_->addItems({QStringLiteral("žiadne"), QStringLiteral("TLS"), QStringLiteral("SSL")});
    smtp->addRow(QStringLiteral("SSL"), cbSmtpTLS_);
    edSmtpIdent_ = named(new QLineEdit(gbSMTP_), "edSmtpIdent");
    edSmtpIdent_->setMaxLength(150);
    edSmtpIdent_->setPlaceholderText(QStringLiteral("<meno@domena.sk>"));
    smtp->addRow(QStringLiteral("Odosielateľ"), edSmtpIdent_);
    for (QLineEdit* e : {edSmtpHost_, static_cast<QLineEdit*>(edSmtpPort_), edSmtpUsername_, edSmtpPassword_, edSmtpIdent_})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { smtpFieldExit(e); });
    connect(cbSmtpTLS_, &QComboBox::activated, this, [this] { smtpFieldExit(cbSmtpTLS_); });
    gbSMTP_->setVisible(false);

    // Depreciation export.
    gbMajetok_ = new QGroupBox(QStringLiteral("Súbor pre export zaúčtovania účtovných odpisov "), this);
    gbMajetok_->setObjectName(QStringLiteral("gbMajetok"));
    auto* majetok = new QHBoxLayout(gbMajetok_);
    edMajetok_ = new ui::DbEdit(gbMajetok_);
    edMajetok_->setObjectName(QStringLiteral("edMajetok"));
    edMajetok_->setReadOnly(true);
    if (ctx.NastCest) {
        edMajetok_->setDataSource(ctx.NastCest);
        edMajetok_->setDataField(QStringLiteral("MAJETOK"));
    }
    auto* majetokPicker = new ui::PickerField(edMajetok_, gbMajetok_);
    majetokPicker->onPick = [this] { btnMajetokClick(); return true; };
    majetok->addWidget(majetokPicker);

    auto* left = new QVBoxLayout;
    left->addWidget(gbMesalo);
    left->addWidget(gbProxy);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(gbPOS_);
    right->addWidget(gbImport);
    right->addWidget(gbEmail);
    right->addWidget(gbSMTP_);
    right->addWidget(gbMajetok_);
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
}

ExportImportSettingsPage::~ExportImportSettingsPage() = default;

QString ExportImportSettingsPage::userIni() const
{
    const ShellContext* shell = ctx.shell ? ctx.shell : &shellContext();
    return shell->paths ? shell->paths->UserIniFileName() : QString();
}

void ExportImportSettingsPage::createStep()
{
    loadingSelf_ = true;
    const TMesaloNast& m = TMesaloNast::process();
    edMslPath_->setText(m.MslPath);
    cbMslActive_->setChecked(m.MslActive);
    cbMslAutoExport_->setChecked(m.MslAutoExport);
    edMslSklad_->setText(QString::number(m.MslSklad));
    cbMslAutoImport_->setChecked(m.MslAutoImport);
    edMslPrefixCR_->setText(m.MslPrefixCR);

    // The proxy items are read at creation and written back on OK (the way at each click).
    data::FirmConfigItems& cfg = ctx.dm->cfg;
    ui::SetRadioGroup(*cfg.cfgProxyType, rgProxyType_);
    ui::SetEdit(*cfg.cfgProxyAddress, edProxyAddress_);
    ui::SetEditNum(*cfg.cfgProxyPort, edProxyPort_, 6);
    ui::SetCheckBox(*cfg.cfgProxyOverenie, cbProxyOverenie_, false);
    ui::SetEdit(*cfg.cfgProxyMeno, edProxyMeno_);
    edProxyHeslo_->setText(cfg.cfgProxyHeslo->Value());
    proxyEnabling();
    loadingSelf_ = false;

    const ShellContext* shell = ctx.shell ? ctx.shell : &shellContext();
    gbMajetok_->setVisible(shell->singleEntry());
}

void ExportImportSettingsPage::showStep()
{
    const ShellContext* shell = ctx.shell ? ctx.shell : &shellContext();
    gbPOS_->setVisible(shell->administrator() && !ctx.dm->isCzech());
    // Payment terminal: the list of the terminal module, the type stored in the user INI.
    loadingSelf_ = true;
    cbPOSTerminal_->clear();
    const auto types = posTerminalTypes();
    if (types) {
        for (const auto& t : types())
            cbPOSTerminal_->addItem(t.first, t.second);
        QSettings ini(userIni(), QSettings::IniFormat);
        int stored = ini.value(kPosSection, 0).toInt();
        int at = cbPOSTerminal_->findData(stored);
        if (at < 0 && stored != 0) {
            stored = 0;
            at = cbPOSTerminal_->findData(0);
            if (!userIni().isEmpty())
                ini.setValue(kPosSection, 0);
        }
        cbPOSTerminal_->setCurrentIndex(at);
        btnPOSNastav_->setEnabled(stored > 0);
    } else {
        cbPOSTerminal_->setEnabled(false);
        btnPOSNastav_->setEnabled(false);
    }
    loadingSelf_ = false;
}

CfgControlBindings ExportImportSettingsPage::cfgBindings()
{
    data::FirmConfigItems& cfg = ctx.dm->cfg;
    CfgControlBindings b;
    b.check(cfg.cfgImpAdresAkt, cbImpAdresAkt_, false)
        .radio(cfg.cfgEmailSposob, rgEmailSposob_)
        .check(cfg.cfgImpOldMapi, cbImpOldMapi_, false);
    return b;
}

void ExportImportSettingsPage::loadItems()
{
    loadingSelf_ = true;
    cfgBindings().load();
    gbSMTP_->setVisible(true);
    initSMTP();
    rgEmailSposobClick();
    loadingSelf_ = false;
}

void ExportImportSettingsPage::storeItems()
{
    cfgBindings().store();
}

void ExportImportSettingsPage::initSMTP()
{
    data::FirmConfigItems& cfg = ctx.dm->cfg;
    edSmtpHost_->setText(cfg.cfgSmtpHost->Value());
    edSmtpPort_->setValue(cfg.cfgSmtpPort->Value());
    edSmtpUsername_->setText(cfg.cfgSmtpUsername->Value());
    edSmtpPassword_->setText(cfg.cfgSmtpPassword->Value());
    cbSmtpTLS_->setCurrentIndex(qBound(0, int(cfg.cfgSmtpTLS->Value()), 2));
    edSmtpIdent_->setText(cfg.cfgSmtpIdent->Value());
}

void ExportImportSettingsPage::smtpFieldExit(QObject* field)
{
    if (loading())
        return;
    data::FirmConfigItems& cfg = ctx.dm->cfg;
    if (field == edSmtpHost_)
        cfg.cfgSmtpHost->setValue(edSmtpHost_->text());
    else if (field == edSmtpPort_)
        cfg.cfgSmtpPort->setValue(qint32(edSmtpPort_->value()));
    else if (field == edSmtpUsername_)
        cfg.cfgSmtpUsername->setValue(edSmtpUsername_->text());
    else if (field == edSmtpPassword_)
        cfg.cfgSmtpPassword->setValue(edSmtpPassword_->text());   // kept protected by the item
    else if (field == cbSmtpTLS_)
        cfg.cfgSmtpTLS->setValue(qint32(cbSmtpTLS_->currentIndex()));
    else if (field == edSmtpIdent_)
        cfg.cfgSmtpIdent->setValue(edSmtpIdent_->text());
}

void ExportImportSettingsPage::enterPage()
{
    const ShellContext* shell = ctx.shell ? ctx.shell : &shellContext();
    cbImpAdresAkt_->setEnabled(shell->administrator());
    rgEmailSposobClick();
}

void ExportImportSettingsPage::rgEmailSposobClick()
{
    const int way = rgEmailSposob_->checkedId();
    cbImpOldMapi_->setEnabled(way == 0 || way < 0);
    gbSMTP_->setEnabled(way == 1);
}

void ExportImportSettingsPage::proxyEnabling()
{
    const bool manual = rgProxyType_->checkedId() == 2;
    setEditEnabled(edProxyAddress_, manual);
    setEditEnabled(edProxyPort_, manual);
    const bool auth = cbProxyOverenie_->isChecked();
    setEditEnabled(edProxyMeno_, auth);
    setEditEnabled(edProxyHeslo_, auth);
}

void ExportImportSettingsPage::rgProxyTypeClick()
{
    proxyEnabling();
    // The way is written at once: it survives closing with "Storno".
    if (!loading())
        ui::GetRadioGroup(*ctx.dm->cfg.cfgProxyType, rgProxyType_);
}

void ExportImportSettingsPage::cbProxyOverenieClick()
{
    if (!cbProxyOverenie_->isChecked()) {
        edProxyMeno_->clear();
        edProxyHeslo_->clear();
    }
    proxyEnabling();
}

void ExportImportSettingsPage::cbPOSTerminalChange()
{
    if (loading() || cbPOSTerminal_->currentIndex() < 0)
        return;
    const int type = cbPOSTerminal_->currentData().toInt();
    if (!userIni().isEmpty()) {
        QSettings ini(userIni(), QSettings::IniFormat);
        ini.setValue(kPosSection, type);
    }
    btnPOSNastav_->setEnabled(type > 0);
}

void ExportImportSettingsPage::btnPOSNastavClick()
{
    QSettings ini(userIni(), QSettings::IniFormat);
    const int type = ini.value(kPosSection, 0).toInt();
    QVariantMap args{{QStringLiteral("type"), type}};
    FormRegistry::instance().showModal(type >= 3 && type <= 6 ? QStringLiteral("TNastPOS2Form") : QStringLiteral("TNastPOSForm"),
                                       *ctx.dialogs, args);
}

void ExportImportSettingsPage::btnMslPathClick()
{
    const QString folder = ctx.dialogs->BrowseForFolder(QString::fromUtf8(kFolderTitle));
    if (!folder.isEmpty())
        edMslPath_->setText(withTrailingSeparator(folder));
}

void ExportImportSettingsPage::btnMslPrefixCRClick()
{
    const int width = issueNumberWidth() ? issueNumberWidth()() : 10;
    QVariantMap args{{QStringLiteral("agenda"), QStringLiteral("SV")},
                     {QStringLiteral("maxWidth"), width - 4},
                     {QStringLiteral("specifik"), QString()},
                     {QStringLiteral("extraPanel"), false}};
    if (FormRegistry::instance().showModal(QStringLiteral("TInCislRadForm"), *ctx.dialogs, args) == ui::ModalResult::OK
        && args.contains(QStringLiteral("PREFIX")))
        edMslPrefixCR_->setText(args.value(QStringLiteral("PREFIX")).toString().trimmed());
}

void ExportImportSettingsPage::btnMslSkladClick()
{
    QVariantMap args{{QStringLiteral("choose"), true}};
    FormRegistry::instance().showModal(QStringLiteral("TCSkladyForm"), *ctx.dialogs, args);
    // The warehouse current in the codebook when it closed is taken, whichever way it closed.
    if (args.contains(QStringLiteral("CISLO")))
        edMslSklad_->setText(QString::number(args.value(QStringLiteral("CISLO")).toInt()));
}

void ExportImportSettingsPage::btnMajetokClick()
{
    db::Table& cest = ctx.dm->NastCest;
    const QString folder = ctx.dialogs->BrowseForFolder(QString::fromUtf8(kFolderTitle));
    if (folder.isEmpty())
        return;
    if (!cest.active())
        cest.open();
    if (cest.state() == db::DsState::Browse)
        cest.edit();
    cest[QStringLiteral("MAJETOK")].setAsString(withTrailingSeparator(folder) + QStringLiteral("EMA_PUW.DBF"));
    cest.post();
}

bool ExportImportSettingsPage::closeCheck()
{
    if (cbMslActive_->isChecked() && edMslPrefixCR_->text().trimmed().isEmpty()) {
        ctx.dialogs->MsgInfo(QStringLiteral("Zadajte číselný rad pre import zo systému Mesalo"));
        return false;
    }
    if (edMslSklad_->text().toInt() <= 0)
        edMslSklad_->setText(QStringLiteral("1"));
    return true;
}

void ExportImportSettingsPage::afterClose(bool ok)
{
    if (ok) {
        data::FirmConfigItems& cfg = ctx.dm->cfg;
        ui::GetEdit(*cfg.cfgProxyAddress, edProxyAddress_);
        ui::GetEditNum(*cfg.cfgProxyPort, edProxyPort_);
        ui::GetCheckBox(*cfg.cfgProxyOverenie, cbProxyOverenie_);
        ui::GetEdit(*cfg.cfgProxyMeno, edProxyMeno_);
        cfg.cfgProxyHeslo->setValue(edProxyHeslo_->text());
    }
    // The restaurant-system record follows the controls whichever button closed the window.
    TMesaloNast& m = TMesaloNast::process();
    m.MslPath = edMslPath_->text();
    m.MslActive = cbMslActive_->isChecked();
    m.MslAutoExport = cbMslAutoExport_->isChecked();
    m.MslSklad = edMslSklad_->text().toInt();
    m.MslAutoImport = cbMslAutoImport_->isChecked();
    m.MslPrefixCR = edMslPrefixCR_->text();
    RegistryStore store = registry();
    if (m.MslActive || TMesaloNast::activeInRegistry(store))
        m.writeToRegistry(store);
}

}  // namespace shell
