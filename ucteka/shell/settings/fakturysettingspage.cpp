#include "fakturysettingspage.h"

#include "fakturyobecnepage.h"
#include "fakturyprijatepage.h"
#include "fakturyvydanepage.h"
#include "homebankingpage.h"
#include "settingspickers.h"

#include "ucteka/core/programpaths.h"
#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/shellcontext.h"

#include "ui/cfgbinders.h"
#include "ui/dbcombobox.h"
#include "ui/dbedit.h"
#include "ui/dbeditnum.h"
#include "ui/formsetup.h"
#include "ui/iuserdialogs.h"
#include "ui/pickerfield.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

// A file of the folder whatever the case of its name.
bool hasFile(const QString& folder, const QString& name)
{
    const QStringList found = QDir(folder).entryList({name}, QDir::Files);
    if (!found.isEmpty())
        return true;
    for (const QString& f : QDir(folder).entryList(QDir::Files))
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

FakturySettingsPage::FakturySettingsPage(SettingsContext& context, QWidget* parent) : SettingsPage(context, parent)
{
    setObjectName(QStringLiteral("pFaktury"));
    pgcFaktury_ = new QTabWidget(this);
    pgcFaktury_->setObjectName(QStringLiteral("pgcFaktury"));
    obecne_ = new FakturyObecnePage(ctx, pgcFaktury_);
    vydane_ = new FakturyVydanePage(ctx, pgcFaktury_);
    prijate_ = new FakturyPrijatePage(ctx, pgcFaktury_);
    homeBanking_ = new HomeBankingPage(ctx, pgcFaktury_);
    tsPosta_ = makePosta();
    tsGenFa_ = makeGenFa();
    tsZapocty_ = makeZapocty();
    pgcFaktury_->addTab(obecne_, u("Obecné"));
    pgcFaktury_->addTab(vydane_, u("Vydané faktúry"));
    pgcFaktury_->addTab(prijate_, u("Prijaté faktúry a ost.záv."));
    pgcFaktury_->addTab(homeBanking_, u("Home banking"));
    pgcFaktury_->addTab(tsPosta_, u("Pošta"));
    pgcFaktury_->addTab(tsGenFa_, u("Generovanie predfaktúr"));
    pgcFaktury_->addTab(tsZapocty_, u("Zápočty"));
    pgcFaktury_->setCurrentWidget(obecne_);
    connect(pgcFaktury_, &QTabWidget::currentChanged, this, [this] {
        if (pgcFaktury_->currentWidget() == tsGenFa_)
            GenFaShow();
    });
    (new QVBoxLayout(this))->addWidget(pgcFaktury_);
}

QWidget* FakturySettingsPage::makePosta()
{
    auto* page = new QWidget(pgcFaktury_);
    page->setObjectName(QStringLiteral("tsPosta"));
    auto* typ = new ui::DbComboBox(page);
    typ->setObjectName(QStringLiteral("cbPOSTA"));
    typ->addItems({u("Windows"), u("DOS - Bez diakritiky"), u("DOS - Kamenických"), u("DOS - Latin 2")});
    typ->setDataSource(ctx.FirNast);
    typ->setDataField(QStringLiteral("POSTA"));
    ui::PickerField* cesta = SettingsPickers::make(page, ctx.FirNast, QStringLiteral("CESTAPOSTA"), QStringLiteral("edCESTAPOSTA"));
    static_cast<ui::DbEdit*>(cesta->editor())->setReadOnly(true);
    cesta->onPick = [this] { return CestaPostaPick(); };
    cbPostaVyber_ = new QComboBox(page);
    cbPostaVyber_->setObjectName(QStringLiteral("cbPostaVyberAdresy"));
    cbPostaVyber_->addItems({u("položiť otázku"), u("fakturačná adresa"), u("adresa konečného príjemcu")});
    auto* form = new QFormLayout(page);
    auto* l1 = new QLabel(u("&Typ modulu"), page);
    l1->setBuddy(typ);
    form->addRow(l1, typ);
    auto* l2 = new QLabel(u("&Cesta k dátam"), page);
    l2->setBuddy(cesta->editor());
    form->addRow(l2, cesta);
    auto* l3 = new QLabel(u("&Výber adresy"), page);
    l3->setBuddy(cbPostaVyber_);
    form->addRow(l3, cbPostaVyber_);
    return page;
}

QWidget* FakturySettingsPage::makeGenFa()
{
    auto* page = new QWidget(pgcFaktury_);
    page->setObjectName(QStringLiteral("tsGenFa"));
    auto* rad = new QGroupBox(u("&Výber číselnej rady"), page);
    rad->setObjectName(QStringLiteral("gbGenfRad"));
    pfGenfPref_ = SettingsPickers::make(rad, ctx.FirNast, QStringLiteral("GENF_PREF"), QStringLiteral("edGENF_PREF"));
    static_cast<ui::DbEdit*>(pfGenfPref_->editor())->setReadOnly(true);
    pfGenfPref_->onPick = [this] { return GenfPrefPick(); };
    auto* radForm = new QFormLayout(rad);
    radForm->addRow(u("Prefix"), pfGenfPref_);

    auto* obd = new QGroupBox(u("O&bdobie generovania "), page);
    obd->setObjectName(QStringLiteral("gbGenfObdobie"));
    auto* interval = new ui::TDBEditNum(obd);
    interval->setObjectName(QStringLiteral("edGENF_INT"));
    interval->setMaxDecim(0);
    interval->setDataSource(ctx.FirNast);
    interval->setDataField(QStringLiteral("GENF_INT"));
    edGenfInt_ = interval;
    lblGenfDatDo_ = new QLabel(obd);
    lblGenfDatDo_->setObjectName(QStringLiteral("lblGENF_DATDO"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u("Časový Interval"), obd));
    row->addWidget(interval);
    row->addWidget(new QLabel(u("dní"), obd));
    row->addStretch(1);
    auto* obdL = new QVBoxLayout(obd);
    obdL->addLayout(row);
    obdL->addWidget(lblGenfDatDo_);

    auto* l = new QVBoxLayout(page);
    l->addWidget(rad);
    l->addWidget(obd);
    l->addStretch(1);
    return page;
}

QWidget* FakturySettingsPage::makeZapocty()
{
    auto* page = new QWidget(pgcFaktury_);
    page->setObjectName(QStringLiteral("tsZapocty"));
    auto* g1 = new QGroupBox(u("Umožniť do zápočtu zaradiť doklady už zahrnuté do iných zápočtov"), page);
    g1->setObjectName(QStringLiteral("gbZpSet1"));
    cbZpSet1_ = new QComboBox(g1);
    cbZpSet1_->setObjectName(QStringLiteral("cbZpSet1"));
    cbZpSet1_->addItems({u("Neumožniť"), u("Umožniť v prípade zahrnutia do Nepotvrdeného zápočtu"), u("Umožniť vždy")});
    (new QVBoxLayout(g1))->addWidget(cbZpSet1_);
    auto* g2 = new QGroupBox(u("Výber dokladov do zápočtu podľa splatnosti"), page);
    g2->setObjectName(QStringLiteral("gbZpSet2"));
    cbZpSet2_ = new QComboBox(g2);
    cbZpSet2_->setObjectName(QStringLiteral("cbZpSet2"));
    cbZpSet2_->addItems({u("Všetky doklady"), u("Len doklady po splatnosti")});
    (new QVBoxLayout(g2))->addWidget(cbZpSet2_);
    auto* l = new QVBoxLayout(page);
    l->addWidget(g1);
    l->addWidget(g2);
    l->addStretch(1);
    return page;
}

QString FakturySettingsPage::caption() const
{
    return u("Pohľ., záv., faktúry");
}

int FakturySettingsPage::helpContext() const
{
    const QWidget* current = pgcFaktury_->currentWidget();
    if (current == homeBanking_)
        return 1046;
    if (current == tsPosta_)
        return 1047;
    if (current == vydane_)
        return 1054;
    if (current == prijate_)
        return 1055;
    if (current == tsZapocty_)
        return 1081;
    return 1005;
}

void FakturySettingsPage::createStep()
{
    obecne_->createStep();
    vydane_->createStep();
    prijate_->createStep();
    // The pro-forma invoice generator exists in the Slovak variant only.
    const bool slovak = !(ctx.dm && ctx.dm->isCzech());
    pgcFaktury_->setTabVisible(pgcFaktury_->indexOf(tsGenFa_), slovak);
}

void FakturySettingsPage::showStep()
{
    obecne_->showStep();
    vydane_->showStep();
    homeBanking_->NaplnFormaty();
    const bool admin = shellContext().administrator();
    pfGenfPref_->setEnabled(admin);
    edGenfInt_->setEnabled(admin);
    QString datDo;
    if (ctx.FirNast && ctx.FirNast->dataSet() && ctx.FirNast->dataSet()->active())
        datDo = ctx.FirNast->dataSet()->fieldByName(QStringLiteral("GENF_DATDO")).displayText();
    lblGenfDatDo_->setText(datDo);
}

void FakturySettingsPage::loadItems()
{
    obecne_->loadItems();
    vydane_->loadItems();
    prijate_->loadItems();
    if (!ctx.dm)
        return;
    auto& c = ctx.dm->cfg;
    if (c.cfgPostaVyberAdresy)
        ui::SetComboBoxIndex(*c.cfgPostaVyberAdresy, cbPostaVyber_);
    if (c.cfgZpSet1)
        ui::SetComboBoxIndex(*c.cfgZpSet1, cbZpSet1_);
    if (c.cfgZpSet2)
        ui::SetComboBoxIndex(*c.cfgZpSet2, cbZpSet2_);
}

void FakturySettingsPage::storeItems()
{
    obecne_->storeItems();
    vydane_->storeItems();
    prijate_->storeItems();
    if (!ctx.dm)
        return;
    auto& c = ctx.dm->cfg;
    if (c.cfgPostaVyberAdresy)
        ui::GetComboBoxIndex(*c.cfgPostaVyberAdresy, cbPostaVyber_);
    if (c.cfgZpSet1)
        ui::GetComboBoxIndex(*c.cfgZpSet1, cbZpSet1_);
    if (c.cfgZpSet2)
        ui::GetComboBoxIndex(*c.cfgZpSet2, cbZpSet2_);
}

void FakturySettingsPage::enterPage()
{
    vydane_->enterPage();
}

void FakturySettingsPage::afterClose(bool)
{
    prijate_->ZrusKlienta();
}

void FakturySettingsPage::applyRight(int value)
{
    for (int i = 0; i < pgcFaktury_->count(); ++i)
        ui::SetControlsEditable(pgcFaktury_->widget(i), value != 2);
}

bool FakturySettingsPage::CestaPostaPick()
{
    if (!ctx.dialogs || !ctx.FirNast || !ctx.FirNast->dataSet())
        return false;
    const QString chosen =
        ctx.dialogs->BrowseForFolder(u("Vyberte cestu (adresár) pre priamy zápis dát do modulu pošta"));
    if (chosen.isEmpty())
        return false;
    if (!hasFile(chosen, QStringLiteral("Poukazky.dbf")) || !hasFile(chosen, QStringLiteral("Zasilky.dbf"))) {
        ctx.dialogs->MsgWarning(u("Cesta \"%1\" neobsahuje dáta modulu pošta !").arg(QDir::toNativeSeparators(chosen)));
        return false;
    }
    db::Dataset& ds = *ctx.FirNast->dataSet();
    SettingsPickers::ensureEdit(ds);
    ds.fieldByName(QStringLiteral("CESTAPOSTA")).setAsString(withSlash(chosen));
    return true;
}

bool FakturySettingsPage::GenfPrefPick()
{
    if (!ctx.dialogs || !ctx.dm || !ctx.FirNast || !ctx.FirNast->dataSet())
        return false;
    QVariantMap args{{QStringLiteral("agenda"), QStringLiteral("FVX")},
                     {QStringLiteral("maxWidth"), FakturyObecnePage::CisloWidth},
                     {QStringLiteral("specifik"), QString()},
                     {QStringLiteral("hidePanel"), true}};
    if (FormRegistry::instance().showModal(QStringLiteral("TInCislRadForm"), *ctx.dialogs, args) != ui::ModalResult::OK)
        return false;
    // The dialog leaves the series table on the chosen series.
    QString prefix = args.value(QStringLiteral("PREFIX")).toString();
    db::Table& series = ctx.dm->numberSeries.CislRad;
    if (prefix.isEmpty() && series.active() && !series.isEmpty())
        prefix = series.fieldByName(QStringLiteral("PREFIX")).asString();
    db::Dataset& ds = *ctx.FirNast->dataSet();
    SettingsPickers::ensureEdit(ds);
    ds.fieldByName(QStringLiteral("GENF_PREF")).setAsString(prefix.trimmed());
    return true;
}

void FakturySettingsPage::GenFaShow()
{
    if (!ctx.FirNast || !ctx.FirNast->dataSet() || !ctx.FirNast->dataSet()->active())
        return;
    db::Dataset& ds = *ctx.FirNast->dataSet();
    if (ds.fieldByName(QStringLiteral("GENF_INT")).asInteger() != 0)
        return;
    SettingsPickers::ensureEdit(ds);
    ds.fieldByName(QStringLiteral("GENF_INT")).setAsInteger(7);
}

void FakturySettingsPage::ComboBoxPredloha1NactiSeznam()
{
    obecne_->ComboBoxPredloha1NactiSeznam(ctx.dm ? ctx.dm->paths().DataFolderPath(core::ProgramPaths::Predlohy) : QString());
}

}  // namespace shell
