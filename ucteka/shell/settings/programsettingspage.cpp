#include "programsettingspage.h"

#include "cfgcontrolbindings.h"

#include "ucteka/core/installationkey.h"
#include "ucteka/core/programpaths.h"
#include "ucteka/data/dm.h"
#include "ucteka/shell/dialogs/backuppasswordcoder.h"
#include "ucteka/shell/dialogs/edisettingform.h"
#include "ucteka/shell/dialogs/nastdphform.h"
#include "ucteka/shell/dialogs/seldirpathform.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/mainhost.h"
#include "ucteka/shell/shellcontext.h"

#include "common/datecfgitem.h"
#include "common/rounding.h"
#include "db/table.h"
#include "ui/cfgbinders.h"
#include "ui/dbcheckbox.h"
#include "ui/dbcombobox.h"
#include "ui/dbedit.h"
#include "ui/dbeditnum.h"
#include "ui/editnum.h"
#include "ui/formsetup.h"
#include "ui/iuserdialogs.h"
#include "ui/windowhelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace shell {

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

ui::DbCheckBox* dbCheck(QWidget* parent, const char* name, const char* caption, db::DataSource* src,
                        const char* field)
{
    auto* c = named(new ui::DbCheckBox(s(caption), parent), name);
    c->setDataSource(src);
    c->setDataField(QLatin1String(field));
    return c;
}

ui::DbEdit* dbEdit(QWidget* parent, const char* name, db::DataSource* src, const char* field)
{
    auto* e = named(new ui::DbEdit(parent), name);
    e->setDataSource(src);
    e->setDataField(QLatin1String(field));
    return e;
}

ui::TDBEditNum* dbNum(QWidget* parent, const char* name, db::DataSource* src, const char* field, int len, int dec)
{
    auto* e = named(new ui::TDBEditNum(parent), name);
    e->setMaxLen(len);
    e->setMaxDecim(dec);
    e->setDataSource(src);
    e->setDataField(QLatin1String(field));
    return e;
}

QString commaNumber(double v, int decimals)
{
    return QString::number(v, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

bool sameRate(double a, double b)
{
    return qAbs(a - b) < 0.00005;
}

}  // namespace

ProgramSettingsPage::ProgramSettingsPage(SettingsContext& context, QWidget* parent) : SettingsPage(context, parent)
{
    setObjectName(QStringLiteral("pProgram"));
    auto* grid = new QGridLayout(this);

    // Ovládanie
    auto* gbOvladanie = named(new QGroupBox(s("Ovládanie"), this), "gbOvladanie");
    {
        auto* l = new QVBoxLayout(gbOvladanie);
        cbQExit = dbCheck(gbOvladanie, "cbQExit", "&Potvrdenie pri ukončení", ctx.FirPrPr, "QEXIT");
        cbEnterIsTab = dbCheck(gbOvladanie, "cbEnterIsTab", "Enter &je Tab", ctx.FirPrPr, "ENTERISTAB");
        cbAutoZal = dbCheck(gbOvladanie, "cbAutoZal", "Automatické &zálohovanie", ctx.FirNast, "AUTOZAL");
        cbAutoZal->setToolTip(s("pred spustením hromadnej operácie - ročný prevod, prečíslovanie, ..."));
        cbAutoZalEnd = dbCheck(gbOvladanie, "cbAutoZalEnd", "Zálohovať dá&ta pred ukončením", ctx.FirNast, "AUTOZALEND");
        cbAutoZalEnd->setToolTip(s("pri ukončení programu posledným užívateľom"));
        cbUlozForm = dbCheck(gbOvladanie, "cbUlozForm", "Uložiť nastavenie prvkov", ctx.NastUziv, "ULOZ_FORM");
        btnKam = named(new QPushButton(s("k&am"), gbOvladanie), "btnKam");
        btnKam->setToolTip(s("Uložiť kam ..."));
        auto* zal = new QHBoxLayout;
        zal->addWidget(cbAutoZal);
        zal->addWidget(btnKam);
        l->addWidget(cbQExit);
        l->addWidget(cbEnterIsTab);
        l->addLayout(zal);
        l->addWidget(cbAutoZalEnd);
        l->addWidget(cbUlozForm);
        connect(btnKam, &QPushButton::clicked, this, &ProgramSettingsPage::KamClick);
    }

    // Zápis dátumu do dokladov
    auto* gbDatum = named(new QGroupBox(s("Zápis dátumu do dokladov"), this), "gbDatum");
    {
        auto* l = new QGridLayout(gbDatum);
        edUctObd1 = dbEdit(gbDatum, "edUctObd1", ctx.FirNast, "UCT_OBD_1");
        edUctObd2 = dbEdit(gbDatum, "edUctObd2", ctx.FirNast, "UCT_OBD_2");
        dtpUctDatum = named(new QDateEdit(gbDatum), "dtpUctDatum");
        dtpUctDatum->setCalendarPopup(true);
        dtpUctDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edKontDatum = dbEdit(gbDatum, "edKontDatum", ctx.FirNast, "KONTDATUM");
        edKontDatum2 = dbEdit(gbDatum, "edKontDatum2", ctx.FirNast, "KONTDATUM2");
        cbNastUctDatum = named(new QCheckBox(s("- nastaviť podľa účt. obdobia"), gbDatum), "cbNastUctDatum");
        int r = 0;
        const auto row = [&](const char* caption, QWidget* w) {
            auto* lbl = new QLabel(s(caption), gbDatum);
            lbl->setBuddy(w);
            l->addWidget(lbl, r, 0);
            l->addWidget(w, r++, 1);
        };
        row("Účtovné obdobie od", edUctObd1);
        row("Účtovné obdobie do", edUctObd2);
        row("Účtovný dátum", dtpUctDatum);
        l->addWidget(cbNastUctDatum, r++, 1);
        row("&Kontrolný dátum od", edKontDatum);
        row("Kontrolný dátum do", edKontDatum2);
        for (ui::DbEdit* e : {edUctObd1, edUctObd2, edKontDatum, edKontDatum2})
            connect(e, &QLineEdit::editingFinished, this, [e] { ui::ClearEmptyDateEdit(e); });
        connect(edUctObd2, &QLineEdit::editingFinished, this, &ProgramSettingsPage::UctObd2Exit);
        connect(edKontDatum2, &QLineEdit::editingFinished, this, &ProgramSettingsPage::KontDatum2Exit);
        connect(dtpUctDatum, &QDateEdit::editingFinished, this, &ProgramSettingsPage::UctDatumExit);
    }

    // Prepočet do EURO meny
    gbEuro = named(new QGroupBox(s("Prepočet do EURO meny"), this), "gbEuro");
    {
        auto* l = new QGridLayout(gbEuro);
        cbInfoEuro = dbCheck(gbEuro, "cbInfoEuro", "zobraz. celkové čiastky v €", ctx.FirNast, "INFOEURO");
        lblKurzEur = named(new QLabel(s("Kurz € pre účtovný dátum"), gbEuro), "lblKurzEur");
        edKurzEur = named(new ui::TEditNum(gbEuro), "edKurzEur");
        edKurzEur->setMaxDecim(4);
        edKurzEur->setReadOnly(true);
        edKurzEur->installEventFilter(this);
        btnKurzEur = named(new QPushButton(QStringLiteral("..."), gbEuro), "btnKurzEur");
        lblKonvKurz = named(new QLabel(gbEuro), "lblKonvKurz");
        l->addWidget(cbInfoEuro, 0, 0, 1, 3);
        l->addWidget(lblKurzEur, 1, 0);
        l->addWidget(edKurzEur, 1, 1);
        l->addWidget(btnKurzEur, 1, 2);
        l->addWidget(lblKonvKurz, 2, 0, 1, 3);
        connect(btnKurzEur, &QPushButton::clicked, this, &ProgramSettingsPage::KurzEurPick);
        connect(cbInfoEuro, &QCheckBox::clicked, this, &ProgramSettingsPage::refreshEuro);
    }

    // Bankové účty, Nahlasovacia povinnosť
    auto* gbBanky = named(new QGroupBox(s("Bankové účty"), this), "gbBanky");
    {
        auto* l = new QVBoxLayout(gbBanky);
        cbNenormUct = dbCheck(gbBanky, "cbNenormUct", "Zápis v nenormalizovanom tvare", ctx.FirNast, "NENORM_UCT");
        l->addWidget(cbNenormUct);
    }
    gbNahlPovin = named(new QGroupBox(s("Nahlasovacia povinnosť"), this), "gbNahlPovin");
    {
        auto* l = new QHBoxLayout(gbNahlPovin);
        edNahlPovin = dbNum(gbNahlPovin, "edNahlPovin", ctx.FirNast, "NAHL_POVIN", 12, 2);
        auto* lbl = new QLabel(s("Od s&umy"), gbNahlPovin);
        lbl->setBuddy(edNahlPovin);
        lblNahlMena = named(new QLabel(gbNahlPovin), "lblNahlMena");
        l->addWidget(lbl);
        l->addWidget(edNahlPovin);
        l->addWidget(lblNahlMena);
    }

    // DPH
    gbDPH = named(new QGroupBox(s("DPH"), this), "gbDPH");
    {
        auto* l = new QGridLayout(gbDPH);
        cbPlatcaDPH = dbCheck(gbDPH, "cbPlatcaDPH", "Platca &DPH", ctx.FirNast, "PLATICDPH");
        lblSadzby = named(new QLabel(s("Sadzby DPH :"), gbDPH), "lblSadzby");
        edSadzba1 = dbNum(gbDPH, "DbEditNum1", ctx.FirNast, "SADZBADPH1", 6, 2);
        edSadzba1->setReadOnly(true);
        lblSadzba1Dve = named(new QLabel(gbDPH), "lblSadzba1Dve");
        lblSadzba1Dve->hide();
        edSadzba2 = dbNum(gbDPH, "edSadzba2", ctx.FirNast, "SADZBADPH2", 6, 2);
        edSadzba2->setReadOnly(true);
        btnNastavDPH = named(new QPushButton(s("Na&staviť"), gbDPH), "btnNastavDPH");
        lblZaokDPH = named(new QLabel(s("Z&aokrúhliť DPH na:"), gbDPH), "lblZaokDPH");
        cmbZaokDPH = named(new ui::DbComboBox(gbDPH), "cmbZaokDPH");
        lblZaokDPH->setBuddy(cmbZaokDPH);
        lblSpZaokDPH = named(new QLabel(s("Spôso&b zaokr."), gbDPH), "lblSpZaokDPH");
        cmbSpZaokDPH = named(new ui::DbComboBox(gbDPH), "cmbSpZaokDPH");
        lblSpZaokDPH->setBuddy(cmbSpZaokDPH);
        cbKoefDPH = dbCheck(gbDPH, "cbKoefDPH", "Použiť ko&eficient DPH", ctx.FirNast, "KOEFDPH");
        cbNegVratDPH = dbCheck(gbDPH, "cbNegVratDPH", "&Vrac. DPH pocitat s opac. znam.", ctx.FirNast, "NEGVRATDPH");
        cbZaokZakl = dbCheck(gbDPH, "cbZaokZakl", "Zaokr.základ", ctx.FirNast, "ZAOK_ZAKL");
        cbZaokZakl->setToolTip(s("zaokr.základu pred výpočtom celkovej DPH"));
        cbPoUhrade = named(new QCheckBox(s("Režim platcu DPH - po úhrade"), gbDPH), "cbPoUhrade");
        cbPoUhrade->setToolTip(s("podľa §68d zákona 222/2004 Z.z."));
        cbPlatcaEU = named(new QCheckBox(s("Platca DPH v &inom štáte EU"), gbDPH), "cbPlatcaEU");
        cbPlatcaEU->installEventFilter(this);
        btnPlatcaEU = named(new QPushButton(QStringLiteral("..."), gbDPH), "btnPlatcaEU");
        cbMoss = named(new QCheckBox(s("Platca DPH - systé&m OSS/MOSS"), gbDPH), "cbMoss");
        cbZmenaSadzby = named(new QCheckBox(s("Povoliť zmenu sadzby DPH "), gbDPH), "cbZmenaSadzby");
        cbZmenaSadzby->setToolTip(s("v položke skladovej výdajky"));
        l->addWidget(cbPlatcaDPH, 0, 0, 1, 2);
        l->addWidget(lblSadzby, 1, 0);
        l->addWidget(btnNastavDPH, 1, 1);
        l->addWidget(new QLabel(s("- znížená :"), gbDPH), 2, 0);
        auto* zniz = new QHBoxLayout;
        zniz->addWidget(edSadzba1);
        zniz->addWidget(lblSadzba1Dve);
        l->addLayout(zniz, 2, 1);
        l->addWidget(new QLabel(s("- základná :"), gbDPH), 3, 0);
        l->addWidget(edSadzba2, 3, 1);
        l->addWidget(lblZaokDPH, 4, 0);
        l->addWidget(cmbZaokDPH, 4, 1);
        l->addWidget(lblSpZaokDPH, 5, 0);
        l->addWidget(cmbSpZaokDPH, 5, 1);
        // The stock-issue rate box takes the coefficient's place in the Slovak variant.
        l->addWidget(cbKoefDPH, 6, 0, 1, 2);
        l->addWidget(cbZmenaSadzby, 6, 0, 1, 2);
        l->addWidget(cbNegVratDPH, 7, 0, 1, 2);
        l->addWidget(cbZaokZakl, 8, 0, 1, 2);
        l->addWidget(cbPoUhrade, 9, 0, 1, 2);
        auto* eu = new QHBoxLayout;
        eu->addWidget(cbPlatcaEU);
        eu->addWidget(btnPlatcaEU);
        l->addLayout(eu, 10, 0, 1, 2);
        l->addWidget(cbMoss, 11, 0, 1, 2);
        connect(cbPlatcaDPH, &QCheckBox::clicked, this, &ProgramSettingsPage::PlatcaDPHClick);
        connect(cbKoefDPH, &QCheckBox::clicked, this, &ProgramSettingsPage::KoefDPHClick);
        connect(cbNegVratDPH, &QCheckBox::clicked, this, &ProgramSettingsPage::KoefDPHClick);
        connect(cbPoUhrade, &QCheckBox::clicked, this, &ProgramSettingsPage::PoUhradeClick);
        connect(btnNastavDPH, &QPushButton::clicked, this, &ProgramSettingsPage::NastavDPHClick);
        connect(btnPlatcaEU, &QPushButton::clicked, this, &ProgramSettingsPage::PlatcaEUClick);
    }

    // Informácie o stave dát
    auto* gbStav = named(new QGroupBox(s("Informácie o stave dát"), this), "gbStav");
    {
        auto* l = new QGridLayout(gbStav);
        edDefMena = dbEdit(gbStav, "edDefMena", ctx.NastPrg, "DEFMENA");
        edDefMena->setReadOnly(true);
        edDefMena->installEventFilter(this);
        edDatZalohy = dbEdit(gbStav, "edDatZalohy", ctx.NastPrg, "DATZALOHY");
        edDatZalohy->setReadOnly(true);
        lblDniOdZal = named(new QLabel(gbStav), "lblDniOdZal");
        edDniOdZal = dbNum(gbStav, "edDniOdZal", ctx.NastPrg, "DNIODZAL", 3, 0);
        edDniOdZal->setToolTip(s("upozornenie na potrebu vytvorenia zálohy dát"));
        cbTestZalohy = dbCheck(gbStav, "cbTestZalohy", "Kontrolovať vytvorenie zálohy dát", ctx.NastPrg, "TESTZALOHY");
        l->addWidget(new QLabel(s("Dáta aktuálnej firmy sú v mene"), gbStav), 0, 0);
        l->addWidget(edDefMena, 0, 1);
        l->addWidget(new QLabel(s("Posledná záloha dňa"), gbStav), 1, 0);
        l->addWidget(edDatZalohy, 1, 1);
        l->addWidget(new QLabel(s("Počet dní od poslednej zálohy"), gbStav), 2, 0);
        l->addWidget(lblDniOdZal, 2, 1);
        l->addWidget(new QLabel(s(" - perióda upozornenia v dňoch"), gbStav), 3, 0);
        l->addWidget(edDniOdZal, 3, 1);
        l->addWidget(cbTestZalohy, 4, 0, 1, 2);
        connect(cbTestZalohy, &QCheckBox::clicked, this, &ProgramSettingsPage::TestZalohyClick);
    }

    // EDI komunikácia
    gbEdi = named(new QGroupBox(s("EDI komunikácia"), this), "gbEdi");
    {
        auto* l = new QHBoxLayout(gbEdi);
        cbPouzEdi = dbCheck(gbEdi, "cbPouzEdi", "Používať Edifact", ctx.FirNast, "POUZ_EDI");
        btnEdiNastav = named(new QPushButton(s("Nastavenie"), gbEdi), "btnEdiNastav");
        l->addWidget(cbPouzEdi);
        l->addWidget(btnEdiNastav);
        connect(cbPouzEdi, &QCheckBox::clicked, this, &ProgramSettingsPage::PouzEdiClick);
        connect(btnEdiNastav, &QPushButton::clicked, this, [this] {
            QPointer<TEdiSettingForm> form = new TEdiSettingForm(window());
            ui::SetupFormControls(form);
            form->exec();
            ui::FormRelease(form);
        });
    }

    // Podfarbenie aktívneho záznamu, Zálohovanie dát
    auto* gbFarba = named(new QGroupBox(s("Podfarbenie aktívneho záznamu"), this), "gbFarba");
    {
        auto* l = new QVBoxLayout(gbFarba);
        cbFarbaTextu = named(new QCheckBox(s("zmeniť farbu písma podľa podkladu"), gbFarba), "cbFarbaTextu");
        l->addWidget(cbFarbaTextu);
    }
    auto* gbZalohovanie = named(new QGroupBox(s("Zálohovanie dát "), this), "gbZalohovanie");
    {
        auto* l = new QGridLayout(gbZalohovanie);
        cmbKodovanie = named(new QComboBox(gbZalohovanie), "cmbKodovanie");
        cmbKodovanie->addItems({s("bez hesla"), s("položiť otázku"), s("automaticky s heslom")});
        btnHesloZal = named(new QPushButton(s("Nastavenie hesla"), gbZalohovanie), "btnHesloZal");
        l->addWidget(new QLabel(s("zakódovanie zálohy"), gbZalohovanie), 0, 0);
        l->addWidget(cmbKodovanie, 0, 1);
        l->addWidget(btnHesloZal, 1, 1);
        connect(btnHesloZal, &QPushButton::clicked, this, &ProgramSettingsPage::HesloZalClick);
        // Where the key of the stored passwords lies and what it does not protect against.
        const QString key = core::InstallationKey::filePath(ctx.dm->paths().DataFolderPath(core::ProgramPaths::DataSpol));
        lblKlucHesiel = named(new QLabel(s("Heslá v nastaveniach sú zašifrované kľúčom tejto inštalácie v súbore %1. "
                                           "Kľúč ich chráni v zálohách a exportoch firmy, nie pred tým, kto môže "
                                           "čítať celú inštaláciu.")
                                             .arg(QDir::toNativeSeparators(key)),
                                         gbZalohovanie),
                              "lblKlucHesiel");
        lblKlucHesiel->setWordWrap(true);
        l->addWidget(lblKlucHesiel, 2, 0, 1, 2);
    }

    btnEuro = named(new QPushButton(s("Prechod na &EURO menu"), this), "btnEuro");
    btnEuro->hide();
    connect(btnEuro, &QPushButton::clicked, this, &ProgramSettingsPage::EuroBtnClick);

    auto* left = new QVBoxLayout;
    left->addWidget(gbOvladanie);
    left->addWidget(gbDatum);
    left->addWidget(gbEuro);
    left->addWidget(gbBanky);
    left->addWidget(gbNahlPovin);
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(gbDPH);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(btnEuro);
    right->addWidget(gbStav);
    right->addWidget(gbEdi);
    right->addWidget(gbFarba);
    right->addWidget(gbZalohovanie);
    right->addStretch();
    grid->addLayout(left, 0, 0);
    grid->addLayout(middle, 0, 1);
    grid->addLayout(right, 0, 2);
}

// --- helpers ----------------------------------------------------------------------------------

QString ProgramSettingsPage::nastPrg(const char* field) const
{
    db::Table& t = ctx.dm->NastPrg;
    return t.active() && !t.isEmpty() ? t[QLatin1String(field)].asString().trimmed() : QString();
}

QDate ProgramSettingsPage::nastPrgDate(const char* field) const
{
    db::Table& t = ctx.dm->NastPrg;
    return t.active() && !t.isEmpty() ? t[QLatin1String(field)].asDate() : QDate();
}

bool ProgramSettingsPage::firNastBool(const char* field) const
{
    db::Table& t = ctx.dm->FirNast;
    return t.active() && !t.isEmpty() && t[QLatin1String(field)].asBoolean();
}

double ProgramSettingsPage::firNastFloat(const char* field) const
{
    db::Table& t = ctx.dm->FirNast;
    return t.active() && !t.isEmpty() ? t[QLatin1String(field)].asFloat() : 0.0;
}

bool ProgramSettingsPage::oldCurrencyData() const
{
    return nastPrg("DEFMENA") == nastPrg("OLDMENA");
}

void ProgramSettingsPage::showHomeCurrency()
{
    lblNahlMena->setText(common::HomeCurrencyCode(false));
}

QDate ProgramSettingsPage::workingDate() const
{
    return dtpUctDatum->date();
}

void ProgramSettingsPage::focusWorkingDate()
{
    dtpUctDatum->setFocus();
}

QString ProgramSettingsPage::reducedRatesText(bool czech, double basic, double reduced, const QDate& d)
{
    if (!czech) {
        if (sameRate(basic, 23) && sameRate(reduced, 19) && d >= QDate(2025, 1, 1))
            return QStringLiteral("19 | 5");
        if (sameRate(basic, 19) && sameRate(reduced, 10) && d >= QDate(2010, 5, 1) && d <= QDate(2010, 12, 31))
            return QStringLiteral("10 | 6");
    } else if (sameRate(basic, 21) && sameRate(reduced, 10) && d >= QDate(2015, 1, 1) && d <= QDate(2023, 12, 31)) {
        return QStringLiteral("15 | 10");
    }
    return QString();
}

// --- the window's steps ---------------------------------------------------------------------

void ProgramSettingsPage::createStep()
{
    creating_ = true;
    const bool czech = ctx.dm->isCzech();
    showHomeCurrency();
    // The 0,50 step exists only while the data are kept in the old currency.
    cmbZaokDPH->clear();
    cmbZaokDPH->addItems({s("0,01"), s("0,10")});
    if (oldCurrencyData())
        cmbZaokDPH->addItem(s("0,50"));
    cmbZaokDPH->addItem(s("1,00"));
    cmbZaokDPH->setDataSource(ctx.FirNast);
    cmbZaokDPH->setDataField(QStringLiteral("ZAOKDPH"));
    cmbSpZaokDPH->clear();
    cmbSpZaokDPH->addItems({s("prirodzene"), s("nadol"), s("nahor")});
    cmbSpZaokDPH->setDataSource(ctx.FirNast);
    cmbSpZaokDPH->setDataField(QStringLiteral("SPZAOKDPH"));
    gbEuro->setVisible(!czech);
    creating_ = false;
}

void ProgramSettingsPage::showStep()
{
    dtpUctDatum->setDate(ctx.dm->UctovnyDatum);
    const QDate lastBackup = nastPrgDate("DATZALOHY");
    lblDniOdZal->setText(lastBackup.isValid() ? QString::number(lastBackup.daysTo(QDate::currentDate())) : QString());
    edDniOdZal->setEnabled(cbTestZalohy->isChecked());
    btnEdiNastav->setEnabled(cbPouzEdi->isChecked());
    ctx.dm->AktInfoKurzEUR = ctx.dm->currencies.VratInfoKurzKoefEURA(
        ctx.dm->UctovnyDatum.toString(common::TDateCfgItem::shortDateFormat()));
    PlatcaDPHClick();
    refreshReducedRates();
    refreshEuro();
}

CfgControlBindings ProgramSettingsPage::cfgBindings()
{
    auto& cfg = ctx.dm->cfg;
    CfgControlBindings b;
    // The payer-after-payment question belongs to a user's click, not to loading.
    b.check(cfg.cfgNastUctDatum, cbNastUctDatum)
        .check(cfg.cfgBPlatcaDPH_po_uhr, cbPoUhrade, false)
        .check(cfg.cfgBPlatcaDPH_EU, cbPlatcaEU)
        .check(cfg.cfgBPlatcaDPH_MOSS, cbMoss)
        .check(cfg.cfgBZmenaSadzbyDPH_SV, cbZmenaSadzby)
        .check(cfg.cfgBColorSelectedText, cbFarbaTextu)
        .comboIndex(cfg.cfgKodovanieZalohyVUR, cmbKodovanie);
    return b;
}

void ProgramSettingsPage::loadItems()
{
    cfgBindings().load();
}

void ProgramSettingsPage::storeItems()
{
    cfgBindings().store();
}

void ProgramSettingsPage::enterPage()
{
    const bool admin = ctx.shell && ctx.shell->administrator();
    const bool czech = ctx.dm->isCzech();
    edUctObd1->setReadOnly(!admin);
    edUctObd2->setReadOnly(!admin);
    cbInfoEuro->setEnabled(admin);
    cbInfoEuro->setToolTip(admin ? QString() : s(AdminOnlyHint));
    cbAutoZal->setEnabled(admin);
    cbAutoZalEnd->setEnabled(admin);
    btnKam->setEnabled(admin);
    cbTestZalohy->setEnabled(admin);
    cbPlatcaDPH->setEnabled(admin);
    cbPlatcaEU->setEnabled(admin);
    btnPlatcaEU->setEnabled(admin);
    gbEdi->setVisible(true);
    gbEuro->setVisible(!czech);
    PlatcaDPHClick();
    refreshEuro();
}

// --- handlers ---------------------------------------------------------------------------------

void ProgramSettingsPage::PlatcaDPHClick()
{
    const bool admin = ctx.shell && ctx.shell->administrator();
    const bool czech = ctx.dm->isCzech();
    btnNastavDPH->setEnabled(admin);
    cbZmenaSadzby->setVisible(!czech);
    for (QWidget* w : {static_cast<QWidget*>(lblZaokDPH), static_cast<QWidget*>(cmbZaokDPH),
                       static_cast<QWidget*>(lblSpZaokDPH), static_cast<QWidget*>(cmbSpZaokDPH),
                       static_cast<QWidget*>(cbKoefDPH), static_cast<QWidget*>(cbNegVratDPH)})
        w->setVisible(czech);
    cbPoUhrade->setVisible(!czech);

    const bool payer = cbPlatcaDPH->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(cmbZaokDPH), static_cast<QWidget*>(lblSadzby),
                       static_cast<QWidget*>(cbKoefDPH), static_cast<QWidget*>(cbNegVratDPH),
                       static_cast<QWidget*>(cbPoUhrade), static_cast<QWidget*>(cbMoss)})
        w->setEnabled(payer);
    cbZaokZakl->setEnabled(payer && admin);
    cbZmenaSadzby->setEnabled(payer && admin);
    cbMoss->setEnabled(payer && admin);
    if (!payer && ctx.dm->cfg.cfgBPlatcaDPH_MOSS && ctx.dm->cfg.cfgBPlatcaDPH_MOSS->Value()) {
        // Written at once: a firm that is no VAT payer is no OSS payer either.
        ctx.dm->cfg.cfgBPlatcaDPH_MOSS->setValue(false);
        cbMoss->setChecked(false);
    }
}

void ProgramSettingsPage::KoefDPHClick()
{
    if (creating_ || !ctx.dm->isCzech() || !data::SaveOrCancel::isEditing(ctx.dm->FirNast))
        return;
    const QDate limit(2019, 4, 1);
    const QDate from = ctx.dm->FirNast[QStringLiteral("UCT_OBD_1")].asDate();
    const QDate to = ctx.dm->FirNast[QStringLiteral("UCT_OBD_2")].asDate();
    if (cbKoefDPH->isChecked()) {
        for (const QDate& d : {from, to})
            if (d.isValid() && d >= limit)
                ctx.dialogs->MsgWarning(s("Pre správny výpočet DPH by mal byť koeficient po 1.4.2019 vypnutý !"));
    } else if (from.isValid() && to.isValid() && from < limit && to < limit) {
        ctx.dialogs->MsgWarning(s("Pre správny výpočet DPH by mal byť koeficient do 31.3.2019 zapnutý !"));
    }
}

void ProgramSettingsPage::PoUhradeClick()
{
    if (creating_ || ctx.loading || ctx.dm->isCzech() || settingPoUhrade_)
        return;
    const bool on = cbPoUhrade->isChecked();
    const QString question =
        on ? s("Chcete NAOZAJ zapnúť režim vstupu dokladov do výpočtu DPH až po úhrade ?")
           : s("Prajete sa vrátiť do štandardného režimu vstupu dokladov do výpočtu DPH ?");
    if (ctx.dialogs->MessageDlgEx(question, ui::MsgDlgType::Warning, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No})
        != ui::ModalResult::Yes) {
        settingPoUhrade_ = true;
        QSignalBlocker block(cbPoUhrade);
        cbPoUhrade->setChecked(!on);
        settingPoUhrade_ = false;
    }
}

void ProgramSettingsPage::NastavDPHClick()
{
    db::Table& firNast = ctx.dm->FirNast;
    const double zakl = firNastFloat("SADZBADPH2");
    const double zniz = firNastFloat("SADZBADPH1");
    QPointer<TNastDPHForm> form = new TNastDPHForm(ctx.dm->isCzech(), workingDate(), window());
    ui::SetupFormControls(form);
    form->AktDPHZakl = common::Currency::FromDouble(zakl);
    form->AktDPHZniz = common::Currency::FromDouble(zniz);
    const bool ok = form->exec() == QDialog::Accepted;
    const double novaZakl = form ? form->NovaDPHZakl.ToDouble() : zakl;
    const double novaZniz = form ? form->NovaDPHZniz.ToDouble() : zniz;
    ui::FormRelease(form);
    if (!ok || (sameRate(novaZakl, zakl) && sameRate(novaZniz, zniz)))
        return;
    if (!data::SaveOrCancel::isEditing(firNast))
        firNast.edit();
    firNast[QStringLiteral("SADZBADPH2")].setAsFloat(novaZakl);
    if (sameRate(novaZniz, 0))
        firNast[QStringLiteral("SADZBADPH1")].clear();
    else
        firNast[QStringLiteral("SADZBADPH1")].setAsFloat(novaZniz);
    refreshReducedRates();
}

void ProgramSettingsPage::refreshReducedRates()
{
    const QString two = reducedRatesText(ctx.dm->isCzech(), firNastFloat("SADZBADPH2"), firNastFloat("SADZBADPH1"),
                                         workingDate());
    lblSadzba1Dve->setText(two);
    lblSadzba1Dve->setVisible(!two.isEmpty());
    edSadzba1->setVisible(two.isEmpty());
}

void ProgramSettingsPage::HesloZalClick()
{
    auto* item = ctx.dm->cfg.cfgKodZalohyVUR;
    if (!item)
        return;
    const QString password = BackupPasswordCoder::GetPassword(*ctx.dialogs);
    if (!password.isEmpty()) {
        cmbKodovanie->setCurrentIndex(2);
        // Written at once, coded; the plain password goes no further.
        BackupPasswordCoder::store(*item, password);
    } else {
        cmbKodovanie->setCurrentIndex(1);
    }
}

void ProgramSettingsPage::EuroBtnClick()
{
    if (nastPrg("DEFMENA") == nastPrg("NEWMENA")) {
        QVariantMap args{{QStringLiteral("report"), true}};
        FormRegistry::instance().showModal(QStringLiteral("TEuroForm"), *ctx.dialogs, args);
        return;
    }
    if (ctx.shell && ctx.shell->main && ctx.shell->main->StavOkien() > 0) {
        ctx.dialogs->MsgInfo(s("Pred spustením prechodu na menu EURO je nutné zatvoriť agendy !"));
        return;
    }
    const ui::MsgDlgButtons ync{ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No, ui::MsgDlgBtn::Cancel};
    if (ctx.dialogs->MessageDlgEx(s("Prechod na novú menu EURO je nevratná operácia, pri ktorej dochádza ku kompletnému "
                                    "prekódovaniu dát !\r\n\r\nPrerušiť túto operáciu ?"),
                                  ui::MsgDlgType::Warning, ync)
            != ui::ModalResult::No
        || ctx.dialogs->MessageDlgEx(s("Prechod na novú menu EURO spúšťajte len v prípade, že:\r\n\r\n1. máte "
                                       "odzálohované dáta\r\n\r\n2. v multiverzii programu spúšťate prechod na € v "
                                       "KÓPII ROKU (firmy)\r\n\r\nPrerušiť túto operáciu ?"),
                                     ui::MsgDlgType::Warning, ync)
               != ui::ModalResult::No) {
        ctx.dialogs->MsgInfo(s("Prechod na novú menu EURO nebol spustený !"));
        return;
    }
    const QDate validFrom = nastPrgDate("PLATNOSTOD");
    const QDate periodFrom = ctx.dm->FirNast[QStringLiteral("UCT_OBD_1")].asDate();
    if (validFrom.isValid() && periodFrom.isValid() && validFrom > periodFrom.addDays(365)) {
        ctx.dialogs->MsgError(s("Chybne nastavený začiatok účtovného obdobia !"));
        return;
    }
    db::LockTable& lock = ctx.dm->FirLoc;
    if (!lock.isOpen() || !lock.tryLock(db::LockKind::Write)) {
        ctx.dialogs->ShowDataLocked();
        return;
    }
    QVariantMap args;
    try {
        FormRegistry::instance().showModal(QStringLiteral("TEuroForm"), *ctx.dialogs, args);
    } catch (...) {
        lock.tryUnlock(db::LockKind::Write);
        throw;
    }
    lock.tryUnlock(db::LockKind::Write);
    refreshEuro();
    showHomeCurrency();
}

void ProgramSettingsPage::DefMenaDblClick()
{
    if (ctx.dm->isCzech())
        return;
    const QString defMena = nastPrg("DEFMENA");
    const QString oldMena = nastPrg("OLDMENA");
    const QString newMena = nastPrg("NEWMENA");
    const QDate validFrom = nastPrgDate("PLATNOSTOD");
    const QDate periodFrom = ctx.dm->FirNast[QStringLiteral("UCT_OBD_1")].asDate();
    const bool changedOver = ctx.dm->NastPrg[QStringLiteral("BOLPRECHOD")].asBoolean();
    const bool laterThanPeriod = validFrom.isValid() && periodFrom.isValid() && validFrom > periodFrom;
    QString target;
    if (defMena != oldMena && laterThanPeriod && !changedOver)
        target = oldMena;
    else if (defMena != newMena && !laterThanPeriod && !changedOver)
        target = newMena;
    if (!target.isEmpty()
        && ctx.dialogs->MessageDlgEx(
               s("Nastavenie meny dát na menu %1 je nevratná operácia !\r\n\r\nPrerušiť túto operáciu ?").arg(target),
               ui::MsgDlgType::Warning, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No, ui::MsgDlgBtn::Cancel})
               == ui::ModalResult::No) {
        db::Table& t = ctx.dm->NastPrg;
        if (!data::SaveOrCancel::isEditing(t))
            t.edit();
        t[QStringLiteral("DEFMENA")].setAsString(target);
        t.post();
        btnEuro->show();
    }
    refreshEuro();
    showHomeCurrency();
}

void ProgramSettingsPage::UctObd2Exit()
{
    const QDate from = ctx.dm->FirNast[QStringLiteral("UCT_OBD_1")].asDate();
    const QDate to = ctx.dm->FirNast[QStringLiteral("UCT_OBD_2")].asDate();
    if (to.isValid() && from.isValid() && to < from) {
        ctx.dialogs->MsgError(s(PeriodError));
        edUctObd1->setFocus();
    }
}

void ProgramSettingsPage::KontDatum2Exit()
{
    const QDate from = ctx.dm->FirNast[QStringLiteral("KONTDATUM")].asDate();
    const QDate to = ctx.dm->FirNast[QStringLiteral("KONTDATUM2")].asDate();
    if (to.isValid() && from.isValid() && to < from) {
        ctx.dialogs->MsgError(s(CheckDateError));
        edKontDatum->setFocus();
    }
}

void ProgramSettingsPage::UctDatumExit()
{
    const QDate d = workingDate();
    ctx.dm->AktInfoKurzEUR =
        ctx.dm->currencies.VratInfoKurzKoefEURA(d.toString(common::TDateCfgItem::shortDateFormat()));
    refreshEuro();
    refreshReducedRates();
    ctx.dm->vat.TestSadzbyDPH(d);
}

void ProgramSettingsPage::TestZalohyClick()
{
    edDniOdZal->setEnabled(cbTestZalohy->isChecked());
}

void ProgramSettingsPage::PouzEdiClick()
{
    btnEdiNastav->setEnabled(cbPouzEdi->isChecked());
}

void ProgramSettingsPage::KurzEurPick()
{
    QVariantMap args{{QStringLiteral("edit"), true}, {QStringLiteral("euroInfo"), true}};
    FormRegistry::instance().showModal(QStringLiteral("TCKurzyForm"), *ctx.dialogs, args);
    UctDatumExit();
}

void ProgramSettingsPage::PlatcaEUClick()
{
    if (!(ctx.shell && ctx.shell->administrator()) || !cbPlatcaEU->isChecked())
        return;
    QVariantMap args{{QStringLiteral("edit"), true}};
    FormRegistry::instance().showModal(QStringLiteral("TCicDPHeuForm"), *ctx.dialogs, args);
}

void ProgramSettingsPage::KamClick()
{
    QPointer<TSelDirPathForm> form = new TSelDirPathForm(window());
    ui::SetupFormControls(form);
    form->exec();
    ui::FormRelease(form);
}

void ProgramSettingsPage::refreshEuro()
{
    if (ctx.dm->isCzech()) {
        gbEuro->hide();
        btnEuro->hide();
        return;
    }
    const QString oldMena = nastPrg("OLDMENA");
    const QString newMena = nastPrg("NEWMENA");
    const bool newHome = nastPrg("DEFMENA") == newMena;
    const QDate d = workingDate();
    const QDate rateFrom = nastPrgDate("KURZDATOD");
    if (newHome || (rateFrom.isValid() && d >= rateFrom)) {
        gbEuro->setTitle(s("Duálne zobrazenie cien"));
        btnEuro->setText(newHome ? s("Správa o konv&erzii na €") : s("Prechod na &EURO menu"));
        cbInfoEuro->setText(s("zobrazovať celkové čiastky v ") + (newHome ? oldMena : newMena));
        const QDate validFrom = nastPrgDate("PLATNOSTOD");
        const bool recent = validFrom.isValid() && d <= validFrom.addDays(365);
        cbInfoEuro->setStyleSheet(recent ? QStringLiteral("color: red") : QString());
        lblKurzEur->setText(s("Konverzný kurz"));
        const double konv = ctx.dm->NastPrg.active() ? ctx.dm->NastPrg[QStringLiteral("KONVKURZ")].asFloat() : 0.0;
        lblKonvKurz->setText(s("1 € = %1 %2").arg(commaNumber(konv, 4), oldMena));
        lblKonvKurz->show();
        edKurzEur->hide();
        btnKurzEur->hide();
    } else {
        gbEuro->setTitle(s("Prepočet do EURO meny"));
        btnEuro->setText(s("Prechod na &EURO menu"));
        cbInfoEuro->setText(s("zobraz. celkové čiastky v €"));
        cbInfoEuro->setStyleSheet(QString());
        lblKurzEur->setText(s("Kurz € pre účtovný dátum"));
        lblKonvKurz->hide();
        edKurzEur->show();
        btnKurzEur->show();
        edKurzEur->setValue(ctx.dm->AktInfoKurzEUR);
        edKurzEur->setEnabled(cbInfoEuro->isChecked());
        btnKurzEur->setEnabled(cbInfoEuro->isChecked());
    }
    btnEuro->setVisible(newHome ? ctx.dm->NastPrg.active() && ctx.dm->NastPrg[QStringLiteral("BOLPRECHOD")].asBoolean()
                                : true);
}

bool ProgramSettingsPage::eventFilter(QObject* watched, QEvent* event)
{
    const bool dbl = event->type() == QEvent::MouseButtonDblClick;
    const bool f4 = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4;
    if (watched == edDefMena && dbl) {
        DefMenaDblClick();
        return true;
    }
    if (watched == edKurzEur && (dbl || f4) && edKurzEur->isEnabled()) {
        KurzEurPick();
        return true;
    }
    if (watched == cbPlatcaEU && f4) {
        PlatcaEUClick();
        return true;
    }
    return SettingsPage::eventFilter(watched, event);
}

}  // namespace shell
