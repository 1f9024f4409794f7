#include "fakturyobecnepage.h"

#include "settingscodebooks.h"
#include "settingslistbox.h"
#include "settingspage.h"
#include "settingspickers.h"

#include "ucteka/core/programpaths.h"
#include "ucteka/data/dm.h"
#include "ucteka/shell/shellcontext.h"

#include "common/rounding.h"
#include "ui/cfgbinders.h"
#include "ui/dbcheckbox.h"
#include "ui/dbcombobox.h"
#include "ui/dbeditnum.h"
#include "ui/iuserdialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace shell {

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

ui::TDBEditNum* dbNum(QWidget* parent, const QString& name, db::DataSource* source, const QString& field, int decimals)
{
    auto* e = new ui::TDBEditNum(parent);
    e->setObjectName(name);
    e->setMaxDecim(decimals);
    e->setDataSource(source);
    e->setDataField(field);
    return e;
}

ui::DbCheckBox* dbCheck(QWidget* parent, const QString& name, const QString& text, db::DataSource* source,
                        const QString& field)
{
    auto* c = new ui::DbCheckBox(text, parent);
    c->setObjectName(name);
    c->setDataSource(source);
    c->setDataField(field);
    return c;
}

// The title of a report template: its first line starting "I,0," from the sixth character
// up to the one before the last, else its file name.
QString templateTitle(const QString& path, const QString& fileName)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fileName;
    QStringDecoder decode("windows-1250");
    while (!f.atEnd()) {
        QString line = decode.isValid() ? decode(f.readLine()) : QString::fromLatin1(f.readLine());
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QStringLiteral("I,0,")))
            return line.mid(5, qMax(0, line.size() - 6));
    }
    return fileName;
}

}  // namespace

FakturyObecnePage::FakturyObecnePage(SettingsContext& context, QWidget* parent) : QWidget(parent), ctx(context)
{
    setObjectName(QStringLiteral("tsFakObecne"));

    lbZoznamy_ = new SettingsListBox(this);
    lbZoznamy_->setObjectName(QStringLiteral("lbZoznamy"));
    const struct {
        const char* text;
        int code;
    } codebooks[] = {
        {"Formy úhrad", SettingsCodebooks::FormyUhrad},
        {"Konštantné symboly", SettingsCodebooks::KonstSymboly},
        {"Kurzy", SettingsCodebooks::Kurzy},
        {"Platobné karty", SettingsCodebooks::PlatobneKarty},
        {"Preddef. položky faktúr a objednávok", SettingsCodebooks::PolozkyFaktur},
        {"Spôsoby dopravy", SettingsCodebooks::SposobyDopravy},
        {"Stále platby", SettingsCodebooks::StalePlatby},
        {"Strediská", SettingsCodebooks::Strediska},
        {"Typy stredísk", SettingsCodebooks::TypyStredisk},
        {"Typy plnenia", SettingsCodebooks::TypyPlnenia},
        {"Typy položiek", SettingsCodebooks::TypyPoloziek},
        {"Typy ostat. pohladávok a záväzkov", SettingsCodebooks::TypyPZ},
        {"Nominály", SettingsCodebooks::Nominaly},
        {"Sadzby DPH v štátoch EU", SettingsCodebooks::SadzbyDphEU},
        {"Kódy CS pre prenos DP", SettingsCodebooks::KodyCS},
    };
    for (const auto& c : codebooks)
        lbZoznamy_->addCoded(u(c.text), c.code);
    lbZoznamy_->onOpen = [this](QListWidgetItem* item) { lbZoznamyDblClick(item); };

    lbCislRady_ = new SettingsListBox(this);
    lbCislRady_->setObjectName(QStringLiteral("lbCislRady"));
    const struct {
        const char* text;
        const char* agenda;
    } series[] = {
        {"Predfaktúry vydané", "FVX"},  {"Faktúry vydané", "FV"},        {"Predfaktúry prijaté", "PVX"},
        {"Faktúry prijaté", "FP"},      {"Ostatné pohľadávky", "PH"},   {"Ostatné záväzky", "ZV"},
        {"Zápočty", "ZP"},              {"Faktúry vydané - úhrada cez FM", "FMU"},
    };
    for (const auto& s : series)
        lbCislRady_->addCoded(u(s.text), QString::fromLatin1(s.agenda), CisloWidth);
    lbCislRady_->onOpen = [this](QListWidgetItem* item) { lbCislRadyDblClick(item); };

    // Posting dates (double-entry firm).
    gbFPDatZauct_ = new QGroupBox(u("Dát. zaúčt. prij. faktúr a ost. záv."), this);
    gbFPDatZauct_->setObjectName(QStringLiteral("gbFPDatZauct"));
    cbFPDatZauct_ = new QComboBox(gbFPDatZauct_);
    cbFPDatZauct_->setObjectName(QStringLiteral("cbFPDatZauct"));
    cbFPDatZauct_->addItems({u("dátum zaradenia"), u("dátum odpočítania dane"), u("dátum daň.povin. (ak existuje)"),
                             u("skorší z dátumov")});
    (new QVBoxLayout(gbFPDatZauct_))->addWidget(cbFPDatZauct_);

    gbFDatZauc_ = new QGroupBox(u("Dát. zaúčt. vyd. faktúr a ost. pohľ."), this);
    gbFDatZauc_->setObjectName(QStringLiteral("gbFDatZauc"));
    cbFDatZauc_ = dbCombo(QStringLiteral("cbF_DAT_ZAUC"),
                          {u("dátum vystavenia"), u("dátum daňovej povinnosti"), u("skorší z dátumov")},
                          QStringLiteral("F_DAT_ZAUC"));
    (new QVBoxLayout(gbFDatZauc_))->addWidget(cbFDatZauc_);

    // Rounding of the issued invoice's total.
    auto* zaok = new QGroupBox(u("Zaok. celkovej ceny vydanej faktúry"), this);
    zaok->setObjectName(QStringLiteral("gbZaokCelk"));
    cbZaokCelk_ = new ui::DbComboBox(zaok);
    cbZaokCelk_->setObjectName(QStringLiteral("cbZAOKCELK"));
    auto* cbSpZaok = dbCombo(QStringLiteral("cbSPZAOKCELK"), {u("prirodzene"), u("nadol"), u("nahor")},
                             QStringLiteral("SPZAOKCELK"));
    cbSpRozpust_ = new ui::DbComboBox(zaok);
    cbSpRozpust_->setObjectName(QStringLiteral("cbSP_ROZPUST"));
    auto* zaokForm = new QFormLayout(zaok);
    auto* lZaok = new QLabel(u("Z&aokrúhliť na:"), zaok);
    lZaok->setBuddy(cbZaokCelk_);
    zaokForm->addRow(lZaok, cbZaokCelk_);
    auto* lSp = new QLabel(u("S&pôsob zaokr."), zaok);
    lSp->setBuddy(cbSpZaok);
    zaokForm->addRow(lSp, cbSpZaok);
    zaokForm->addRow(u("Rozdiel do"), cbSpRozpust_);

    // Item prices.
    auto* ceny = new QGroupBox(u("Ceny v položkách faktúr"), this);
    ceny->setObjectName(QStringLiteral("gbCeny"));
    auto* cenyForm = new QFormLayout(ceny);
    cenyForm->addRow(dbCheck(ceny, QStringLiteral("cbCENYSDPH"), u("Zadávanie čiastok s &DPH"), ctx.FirNast,
                             QStringLiteral("CENYSDPH")));
    cenyForm->addRow(u("Počet desatinných miest"),
                     dbCombo(QStringLiteral("cbPOLPOCDES"), {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                                            QStringLiteral("5"), QStringLiteral("6")},
                             QStringLiteral("POLPOCDES")));

    // Foreign currency.
    auto* mena = new QGroupBox(u("Zahraničná mena"), this);
    mena->setObjectName(QStringLiteral("gbZahrMena"));
    cbKurzDateOld_ = new QCheckBox(u("Ponúkať kurz z predošlého dňa"), mena);
    cbKurzDateOld_->setObjectName(QStringLiteral("cbKurzDateOld"));
    auto* menaL = new QVBoxLayout(mena);
    menaL->addWidget(dbCheck(mena, QStringLiteral("cbFAKTKURZ"), u("&V tuzemských faktúrach"), ctx.FirNast,
                             QStringLiteral("FAKTKURZ")));
    menaL->addWidget(cbKurzDateOld_);

    // Penalties and due days.
    auto* penale = new QGroupBox(u("Penalizačné faktúry"), this);
    penale->setObjectName(QStringLiteral("gbPenale"));
    auto* penForm = new QFormLayout(penale);
    auto* edPenale = dbNum(penale, QStringLiteral("edPENALE"), ctx.FirNast, QStringLiteral("PENALE"), 4);
    auto* lPen = new QLabel(u("P&enále za deň v %"), penale);
    lPen->setBuddy(edPenale);
    penForm->addRow(lPen, edPenale);
    auto* edMinPenale = dbNum(penale, QStringLiteral("edMINPENALE"), ctx.FirNast, QStringLiteral("MINPENALE"), 2);
    lblMinPenale_ = new QLabel(u("&Minimálne penále v %s "), penale);
    lblMinPenale_->setObjectName(QStringLiteral("lblMinPenale"));
    lblMinPenale_->setBuddy(edMinPenale);
    penForm->addRow(lblMinPenale_, edMinPenale);

    auto* splat = new QGroupBox(u("Splatnosť"), this);
    splat->setObjectName(QStringLiteral("gbSplatnost"));
    auto* splForm = new QFormLayout(splat);
    auto* edSplat = dbNum(splat, QStringLiteral("edSPLATFAK"), ctx.FirNast, QStringLiteral("SPLATFAK"), 0);
    auto* lSpl = new QLabel(u("Doba &splatnosti v dňoch"), splat);
    lSpl->setBuddy(edSplat);
    splForm->addRow(lSpl, edSplat);

    // Standing payments.
    auto* stale = new QGroupBox(u("Stále platby"), this);
    stale->setObjectName(QStringLiteral("gbStalePlatby"));
    auto* staleForm = new QFormLayout(stale);
    staleForm->addRow(u("Predstih pre zaradenie (dni)"),
                      dbNum(stale, QStringLiteral("edSPPREDSTIH"), ctx.HBcfg, QStringLiteral("SPPREDSTIH"), 0));
    staleForm->addRow(u("Upozorniť na potrebu zaradenia"),
                      dbCombo(QStringLiteral("cbSPUPOZORN"),
                              {u("Neupozorňovať"), u("Pri prvom spustení faktúr"), u("Pri každom spustení faktúr")},
                              QStringLiteral("SPUPOZORN"), true));

    // Issued invoice made from a pro-forma invoice (administrator).
    auto* zPred = new QGroupBox(u("Vydaná faktúra z predfaktúry"), this);
    zPred->setObjectName(QStringLiteral("gbZPredfaktury"));
    cbFDodList_ = dbCombo(QStringLiteral("cbF_DOD_LIST"),
                          {u("číslo faktúry"), u("z predfaktúry"), u("číslo predfaktúry"), u("prázdne")},
                          QStringLiteral("F_DOD_LIST"));
    cbFDatVyst_ = dbCombo(QStringLiteral("cbF_DAT_VYST"), {u("programový dátum"), u("dátum úhrady"), u("dátum z predfaktúry")},
                          QStringLiteral("F_DAT_VYST"));
    cbFDatZdpl_ = dbCombo(QStringLiteral("cbF_DAT_ZDPL"), {u("programový dátum"), u("dátum úhrady")},
                          QStringLiteral("F_DAT_ZDPL"));
    auto* zPredForm = new QFormLayout(zPred);
    zPredForm->addRow(u("Číslo dod. listu"), cbFDodList_);
    zPredForm->addRow(u("Dátum vystavenia"), cbFDatVyst_);
    zPredForm->addRow(u("Dátum daňovej povinnosti"), cbFDatZdpl_);

    // Confirmation printed after an invoice: kept for stored settings, never shown.
    gbPotvrd_ = new QGroupBox(u("Vytlač oznámenie po tlači faktúry"), this);
    gbPotvrd_->setObjectName(QStringLiteral("gbPotvrd"));
    ComboBoxPredloha1_ = new QComboBox(gbPotvrd_);
    ComboBoxPredloha1_->setObjectName(QStringLiteral("ComboBoxPredloha1"));
    (new QVBoxLayout(gbPotvrd_))->addWidget(ComboBoxPredloha1_);
    gbPotvrd_->setVisible(false);
    connect(ComboBoxPredloha1_, qOverload<int>(&QComboBox::activated), this, [this] { ComboBoxPredloha1Change(); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(SettingsListBox::labelled(u("&Zoznamy"), lbZoznamy_, this), 0, 0, 3, 1);
    grid->addWidget(SettingsListBox::labelled(u("Číselné &rady"), lbCislRady_, this), 3, 0, 3, 1);
    grid->addWidget(gbFPDatZauct_, 0, 1);
    grid->addWidget(gbFDatZauc_, 1, 1);
    grid->addWidget(zaok, 2, 1);
    grid->addWidget(ceny, 3, 1);
    grid->addWidget(mena, 4, 1);
    grid->addWidget(penale, 0, 2);
    grid->addWidget(splat, 1, 2);
    grid->addWidget(stale, 2, 2);
    grid->addWidget(zPred, 3, 2, 2, 1);
    grid->addWidget(gbPotvrd_, 5, 2);
}

ui::DbComboBox* FakturyObecnePage::dbCombo(const QString& name, const QStringList& items, const QString& field, bool hbcfg)
{
    auto* box = new ui::DbComboBox(this);
    box->setObjectName(name);
    box->addItems(items);
    box->setDataSource(hbcfg ? ctx.HBcfg : ctx.FirNast);
    box->setDataField(field);
    return box;
}

QStringList FakturyObecnePage::zaokCelkTexts(bool czech, bool newCurrency)
{
    QStringList t{QStringLiteral("0,01")};
    if (!czech && newCurrency)
        t << QStringLiteral("0,05");
    t << QStringLiteral("0,10");
    if (!newCurrency)
        t << QStringLiteral("0,50");
    t << QStringLiteral("1,00");
    return t;
}

void FakturyObecnePage::createStep()
{
    const bool czech = ctx.dm && ctx.dm->isCzech();
    const bool doubleEntry = !shellContext().singleEntry();

    // The lists come first; binding afterwards lets the field's value select its text.
    cbZaokCelk_->setDataSource(nullptr);
    cbZaokCelk_->clear();
    cbZaokCelk_->addItems(zaokCelkTexts(czech, common::IsNewCurrencyHome()));
    cbZaokCelk_->setDataSource(ctx.FirNast);
    cbZaokCelk_->setDataField(QStringLiteral("ZAOKCELK"));

    cbSpRozpust_->setDataSource(nullptr);
    cbSpRozpust_->clear();
    cbSpRozpust_->addItems({u("mimo DPH"), u("základ a DPH")});
    if (czech)
        cbSpRozpust_->addItem(u("základ a DPH+koef."));
    cbSpRozpust_->setDataSource(ctx.FirNast);
    cbSpRozpust_->setDataField(QStringLiteral("SP_ROZPUST"));

    lblMinPenale_->setText(u("&Minimálne penále v %1 ").arg(common::HomeCurrencyCode(false)));

    gbFPDatZauct_->setVisible(doubleEntry);
    gbFDatZauc_->setVisible(doubleEntry);
    // The window reads this item at creation and writes it back when closed with OK.
    if (ctx.dm && ctx.dm->cfg.cfgFPDatZauct)
        ui::SetComboBoxIndex(*ctx.dm->cfg.cfgFPDatZauct, cbFPDatZauct_);

    ComboBoxPredloha1NactiSeznam(ctx.dm ? ctx.dm->paths().DataFolderPath(core::ProgramPaths::Predlohy) : QString());
}

void FakturyObecnePage::showStep()
{
    // The defaults of invoices made from pro-forma invoices and the posting date of issued
    // ones are the administrator's to change.
    const bool admin = shellContext().administrator();
    for (QWidget* w : {static_cast<QWidget*>(cbFDodList_), static_cast<QWidget*>(cbFDatVyst_),
                       static_cast<QWidget*>(cbFDatZdpl_), static_cast<QWidget*>(cbFDatZauc_)})
        w->setEnabled(admin);
}

void FakturyObecnePage::loadItems()
{
    if (ctx.dm && ctx.dm->cfg.cfgKurzDateOld)
        ui::SetCheckBox(*ctx.dm->cfg.cfgKurzDateOld, cbKurzDateOld_, true);
}

void FakturyObecnePage::storeItems()
{
    if (!ctx.dm)
        return;
    if (ctx.dm->cfg.cfgKurzDateOld)
        ui::GetCheckBox(*ctx.dm->cfg.cfgKurzDateOld, cbKurzDateOld_);
    if (ctx.dm->cfg.cfgFPDatZauct && !gbFPDatZauct_->isHidden())
        ui::GetComboBoxIndex(*ctx.dm->cfg.cfgFPDatZauct, cbFPDatZauct_);
}

void FakturyObecnePage::ComboBoxPredloha1NactiSeznam(const QString& folder)
{
    ComboBoxPredloha1_->clear();
    predlohaFiles_.clear();
    ComboBoxPredloha1_->addItem(u("Netlačiť žiadne- oznámenie"));
    predlohaFiles_ << QString();
    if (!folder.isEmpty()) {
        const QDir dir(folder);
        const QStringList files =
            dir.entryList({QStringLiteral("*.zur"), QStringLiteral("*.ZUR"), QStringLiteral("*.Zur")}, QDir::Files, QDir::Name);
        for (const QString& name : files) {
            if (name.toUpper().contains(QStringLiteral("99.ZUR")) || predlohaFiles_.contains(name))
                continue;
            ComboBoxPredloha1_->addItem(templateTitle(dir.filePath(name), name));
            predlohaFiles_ << name;
        }
    }
    QString stored;
    if (ctx.FirNast && ctx.FirNast->dataSet() && ctx.FirNast->dataSet()->active())
        stored = ctx.FirNast->dataSet()->fieldByName(QStringLiteral("AUTOPOTVRD")).asString().trimmed().toLower();
    int index = 0;
    for (int i = 1; i < predlohaFiles_.size(); ++i)
        if (predlohaFiles_.at(i).toLower() == stored)
            index = i;
    ComboBoxPredloha1_->setCurrentIndex(index);
}

void FakturyObecnePage::ComboBoxPredloha1Change()
{
    if (!ctx.FirNast || !ctx.FirNast->dataSet() || !ctx.FirNast->dataSet()->active())
        return;
    const int i = ComboBoxPredloha1_->currentIndex();
    db::Dataset& ds = *ctx.FirNast->dataSet();
    SettingsPickers::ensureEdit(ds);
    ds.fieldByName(QStringLiteral("AUTOPOTVRD")).setAsString(i > 0 ? predlohaFiles_.at(i) : QString());
}

void FakturyObecnePage::lbZoznamyDblClick(QListWidgetItem* item)
{
    if (item && ctx.dialogs)
        SettingsCodebooks::open(SettingsListBox::code(item), *ctx.dialogs);
}

void FakturyObecnePage::lbCislRadyDblClick(QListWidgetItem* item)
{
    SettingsListBox::openNumberSeries(ctx, item);
}

}  // namespace shell
