#include "skladsettingspage.h"

#include "actionlistbox.h"
#include "auxpagetools.h"
#include "cfgcontrolbindings.h"
#include "dbcodecombo.h"
#include "dbradiogroup.h"
#include "stocksettingsrules.h"

#include "ucteka/core/userrights.h"
#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/mainhost.h"
#include "ucteka/shell/shellcontext.h"

#include "common/rounding.h"
#include "db/dataset.h"
#include "db/field.h"
#include "db/locktable.h"
#include "ui/cfgbinders.h"
#include "ui/controlerrors.h"
#include "ui/dbcheckbox.h"
#include "ui/dbedit.h"
#include "ui/dbeditnum.h"
#include "ui/editnum.h"
#include "ui/iuserdialogs.h"
#include "ui/pickerfield.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextStream>
#include <QVBoxLayout>

namespace shell {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Codes of the stock codebooks in the "&Zoznamy" list (shared with the other lists).
struct Zoznam {
    const char* text;
    int code;
    const char* form;
    bool editDown;
};
const Zoznam kZoznamy[] = {
    {"Druhy skladových pohybov", 0, "TCSkDruPoForm", false},
    {"Sklady", 4, "TCSkladyForm", true},
    {"Kódy skladov", 11, "TCSkladKodForm", true},
    {"Katalógové skupiny tovarov", 1, "TCKatKarForm", false},
    {"Skupiny skladových kariet", 5, "TCSkKarSkupForm", true},
    {"Doplnkové skupiny kariet", 12, "TcDopSkupForm", true},
    {"Umiestnenie v sklade - pozícía", 9, "TCSkKarPozForm", true},
    {"Typy položiek", 6, "TCTypyPolForm", true},
    {"Jednotkové MJ", 10, "TCMJPrevForm", true},
    {"Recyklačné poplatky", 7, "TCRecyklForm", true},
    {"Spotrebná daň", 8, "TCSpDanForm", true},
    {"Merné jednotky", 2, "TCMJForm", false},
    {"Platobné karty", 3, "TCPlKarForm", true},
    {"Kurzy", 16, "TCKurzyForm", true}};
const Zoznam kSkupBal{"Skupinové balenie", 35, "TcSkupBalForm", true};

const char* const kFiscalMissing =
    "Nenašiel sa inštalačný balík knižníc fiškálneho modulu.\n"
    "Nainštalujte ho z inštalačného média programu alebo ho získajte u dodávateľa programu.";

QRadioButton* radio(QButtonGroup* group, QGroupBox* box, const QString& text, int id, const char* name = nullptr)
{
    auto* b = new QRadioButton(text, box);
    if (name)
        b->setObjectName(QString::fromLatin1(name));
    group->addButton(b, id);
    box->layout()->addWidget(b);
    return b;
}

QGroupBox* radioBox(const QString& title, const char* name, QWidget* parent, QButtonGroup*& group)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QString::fromLatin1(name));
    new QVBoxLayout(g);
    group = new QButtonGroup(g);
    return g;
}

QCheckBox* plainCheck(const QString& text, const char* name, QWidget* parent)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

}  // namespace

SkladSettingsPage::Hooks& SkladSettingsPage::hooks()
{
    static Hooks h;
    return h;
}

QString SkladSettingsPage::caption() const
{
    return s("Sklad");
}

SkladSettingsPage::SkladSettingsPage(SettingsContext& context, QWidget* parent) : SettingsPage(context, parent)
{
    setObjectName(QStringLiteral("pSklad"));
    auto* v = new QVBoxLayout(this);
    pgcSklad_ = new QTabWidget(this);
    pgcSklad_->setObjectName(QStringLiteral("pgcSklad"));
    pgcSklad_->addTab(buildObecne(), s("Obecné"));
    pgcSklad_->addTab(buildCenotvorba(), s("Cenotvorba"));
    v->addWidget(pgcSklad_);
}

// --- building --------------------------------------------------------------------------------

QWidget* SkladSettingsPage::buildObecne()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsObecne"));
    auto* h = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    auto* lZoz = new QLabel(s("&Zoznamy"), page);
    left->addWidget(lZoz);
    lbZoznamy_ = new ActionListBox(page);
    lbZoznamy_->setObjectName(QStringLiteral("lbZoznamy"));
    lZoz->setBuddy(lbZoznamy_);
    left->addWidget(lbZoznamy_);
    lbZoznamyIntrLabel_ = new QLabel(s("Zoznamy intrastatu"), page);
    left->addWidget(lbZoznamyIntrLabel_);
    lbZoznamyIntr_ = new ActionListBox(page);
    lbZoznamyIntr_->setObjectName(QStringLiteral("lbZoznamyIntr"));
    left->addWidget(lbZoznamyIntr_);
    auto* lCis = new QLabel(s("Čí&selné rady"), page);
    left->addWidget(lCis);
    lbCisRady_ = new ActionListBox(page);
    lbCisRady_->setObjectName(QStringLiteral("lbCisRady"));
    lCis->setBuddy(lbCisRady_);
    left->addWidget(lbCisRady_);
    h->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* fPar = new QFormLayout;
    cbParametre_ = new QComboBox(page);
    cbParametre_->setObjectName(QStringLiteral("cbParametre"));
    fPar->addRow(s("&Parametre "), cbParametre_);
    right->addLayout(fPar);
    PageControl3_ = new QStackedWidget(page);
    PageControl3_->setObjectName(QStringLiteral("PageControl3"));
    const std::pair<int, QWidget*> sections[] = {
        {sPohyby, sectionPohyby()},   {sPrepojenie, sectionPrepojenie()}, {sFiskal, sectionFiskal()},
        {sStatUrad, sectionStatUrad()}, {sZlozena, sectionZlozena()},    {sZakladne, sectionZakladne()},
        {sDalsie, sectionDalsie()},   {sSpravca, sectionSpravca()},       {sDodOdb, sectionDodOdb()},
        {sFifo, sectionFifo()}};
    for (const auto& [code, w] : sections) {
        w->setProperty("sectionCode", code);
        PageControl3_->addWidget(w);
    }
    right->addWidget(PageControl3_, 1);
    h->addLayout(right, 1);
    connect(cbParametre_, &QComboBox::currentIndexChanged, this, [this] { ParametreChange(); });
    return page;
}

QWidget* SkladSettingsPage::sectionPohyby()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("pPohyby"));
    auto* g = new QGridLayout(w);
    auto* c1 = new QVBoxLayout;
    chDoMinusu_ = AuxPageTools::check(QStringLiteral("chDoMinusu"), s("Povoliť &výdaj do mínusu"), ctx.FirNast,
                                      QStringLiteral("S_DOMINUSU"), w);
    c1->addWidget(chDoMinusu_);
    c1->addWidget(AuxPageTools::check(QStringLiteral("chRezerva"), s("&Upozorniť na rezerváciu"), ctx.FirNast,
                                      QStringLiteral("S_REZERVA"), w));
    c1->addWidget(AuxPageTools::check(QStringLiteral("chDoMinima"), s("Upoz. na prechod pod &minimum"), ctx.FirNast,
                                      QStringLiteral("S_DOMINIMA"), w));
    c1->addWidget(AuxPageTools::check(QStringLiteral("chDoMaxima"), s("Upoz. na prechod nad ma&ximum"), ctx.FirNast,
                                      QStringLiteral("S_DOMAXIMA"), w));
    gbZmenaCeny_ = radioBox(s("Pri zmene ceny v príjemke"), "gbZmenaCeny", w, rgZmenaCeny_);
    radio(rgZmenaCeny_, gbZmenaCeny_, s("Položiť otázku"), 0);
    radio(rgZmenaCeny_, gbZmenaCeny_, s("Vytvoriť novú kartu"), 1);
    radio(rgZmenaCeny_, gbZmenaCeny_, s("Automaticky spriemerovať cenu"), 2);
    c1->addWidget(gbZmenaCeny_);
    gbPrepCien_ = radioBox(s("Prepočítať predajné ceny"), "gbPrepCien", w, rgPrepCien_);
    radio(rgPrepCien_, gbPrepCien_, s("ÁNO"), 1);
    radio(rgPrepCien_, gbPrepCien_, s("NIE"), 0);
    c1->addWidget(gbPrepCien_);
    QGroupBox* gDup = radioBox(s("Pri zadaní rovnakej karty v pohybe"), "gbDupKar", w, rgDupKar_);
    radio(rgDupKar_, gDup, s("Položiť otázku"), 0);
    radio(rgDupKar_, gDup, s("Ponechať duplicitu"), 1);
    radio(rgDupKar_, gDup, s("Pripočítať k existujúcej karte"), 2);
    c1->addWidget(gDup);
    g->addLayout(c1, 0, 0);

    auto* c2 = new QVBoxLayout;
    c2->addWidget(AuxPageTools::check(QStringLiteral("chDruhPoh"), s("Zadať v pohybe Druh pohybu"), ctx.NastSklad,
                                      QStringLiteral("S_DRUHPOH"), w));
    c2->addWidget(AuxPageTools::check(QStringLiteral("chEditCmj"), s("Meniť cenu MJ vo výdajke"), ctx.NastSklad,
                                      QStringLiteral("S_EDITCMJ"), w));
    auto* gZisk = new QGroupBox(s("Informácia o očakávanom zisku v %"), w);
    auto* fZisk = new QFormLayout(gZisk);
    fZisk->addRow(s("- prepočet podľa :"),
                  AuxPageTools::positions(QStringLiteral("cbRabCeny"), ctx.NastSklad, QStringLiteral("RABCENY"),
                                          {s("Ceny 1"), s("Ceny 2"), s("Ceny 3"), s("Ceny 4"), s("Ceny 5"),
                                           s("Skladovej ceny")},
                                          gZisk));
    fZisk->addRow(AuxPageTools::check(QStringLiteral("chZobrRab"), s("Zobraziť pre položky príjemky"), ctx.NastSklad,
                                      QStringLiteral("ZOBRRAB"), gZisk));
    chZobrRabV_ = plainCheck(s("Zobraziť pre položky výdajky"), "chZobrRabV", gZisk);
    fZisk->addRow(chZobrRabV_);
    c2->addWidget(gZisk);
    c2->addWidget(AuxPageTools::check(QStringLiteral("chPrenOzn"), s("Hromadný prenos ozn. kariet "), ctx.NastUziv,
                                      QStringLiteral("PRENOZN"), w));
    gbZauctovanie_ = new QGroupBox(s("Zaúčtovanie do účtovného denníka"), w);
    gbZauctovanie_->setObjectName(QStringLiteral("gbZauctovanie"));
    auto* fZauct = new QFormLayout(gbZauctovanie_);
    auto* cbSklZauct = new DbCodeCombo(gbZauctovanie_);
    cbSklZauct->setObjectName(QStringLiteral("cbSklZauct"));
    for (int n : {2, 1, 0})
        cbSklZauct->addCode(QString::number(n), n);
    cbSklZauct->setDataSource(ctx.FirNast);
    cbSklZauct->setDataField(QStringLiteral("SKLZAUCT"));
    fZauct->addRow(s("Poč&et zápisov do účt. den."), cbSklZauct);
    c2->addWidget(gbZauctovanie_);
    auto* fRez = new QFormLayout;
    fRez->addRow(s("Rezervovať MJ (rozprac. pohyb)"),
                 AuxPageTools::positions(QStringLiteral("cbRezervMJ"), ctx.NastSklad, QStringLiteral("REZERVMJ"),
                                         {s("položiť otázku"), s("rezervovať"), s("nerezervovať")}, w));
    c2->addLayout(fRez);
    rgImportPodla_ = new DbRadioGroup(s("Import položiek pohybu podľa"), w);
    rgImportPodla_->setObjectName(QStringLiteral("rgImportPodla"));
    rgImportPodla_->addCode(s("Čisla karty"), 1);
    rgImportPodla_->addCode(s("EAN kódu"), 0);
    rgImportPodla_->setDataSource(ctx.NastSklad);
    rgImportPodla_->setDataField(QStringLiteral("IMCSV_CIS"));
    rgImportPodla_->onUserChange = [this] { ImportPodlaClick(); };
    c2->addWidget(rgImportPodla_);
    chPrepCenuDruh_ = plainCheck(s("Zmeniť cenu podľa druhu pohybu"), "chPrepCenuDruh", w);
    c2->addWidget(chPrepCenuDruh_);
    auto* gVyr = new QGroupBox(s("Skladový pohyb z objednávky "), w);
    auto* vVyr = new QVBoxLayout(gVyr);
    chVyrCis_ = plainCheck(s("Ponúkať výrobné čísla"), "chVyrCis", gVyr);
    vVyr->addWidget(chVyrCis_);
    c2->addWidget(gVyr);
    g->addLayout(c2, 0, 1);

    connect(chDoMinusu_, &QCheckBox::clicked, this, [this] { DoMinusuClick(); });
    connect(rgZmenaCeny_, &QButtonGroup::idClicked, this, [this] { ZmenaCenyClick(); });
    return w;
}

QWidget* SkladSettingsPage::sectionPrepojenie()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("pPrepojenie"));
    auto* g = new QGridLayout(w);
    auto* gKarta = new QGroupBox(s("Preberanie skladovej karty - prenos : "), w);
    auto* fKarta = new QFormLayout(gKarta);
    const QStringList ceny{s("Skladová"), s("Cena 1"), s("Cena 2"), s("Cena 3"), s("Cena 4"), s("Cena 5")};
    fKarta->addRow(s("- čísla &karty do obj."),
                   AuxPageTools::positions(QStringLiteral("cbPrenCisKar"), ctx.NastSklad, QStringLiteral("PRENCISKAR"),
                                           {s("položiť otázku"), s("automaticky"), s("neprenášať")}, gKarta));
    fKarta->addRow(s("- ceny (OP a FV)"), AuxPageTools::positions(QStringLiteral("cbPrenCenu"), ctx.NastSklad,
                                                                   QStringLiteral("PRENCENU"), ceny, gKarta));
    fKarta->addRow(s("- ceny (OV a FP)"), AuxPageTools::positions(QStringLiteral("cbPrenCenu2"), ctx.NastSklad,
                                                                   QStringLiteral("PRENCENU2"), ceny, gKarta));
    fKarta->addRow(s("- hmotnosť"), AuxPageTools::positions(QStringLiteral("cbPrenHmotn"), ctx.NastSklad,
                                                             QStringLiteral("PRENHMOTN"), {s("netto"), s("brutto")}, gKarta));
    fKarta->addRow(s("- výber podľa"),
                   AuxPageTools::positions(QStringLiteral("cbVyberKar"), ctx.NastSklad, QStringLiteral("VYBER_KAR"),
                                           {QString(), s("Číslo"), s("Názov"), s("EAN Kód"), s("Kód")}, gKarta));
    fKarta->addRow(AuxPageTools::check(QStringLiteral("chFoPrenOzn"), s("hromadný prenos označ. kariet"), ctx.NastUziv,
                                       QStringLiteral("FO_PRENOZN"), gKarta));
    g->addWidget(gKarta, 0, 0);

    auto* gPoh = new QGroupBox(s("Preberanie pohybu do faktúry"), w);
    auto* vPoh = new QVBoxLayout(gPoh);
    vPoh->addWidget(AuxPageTools::check(QStringLiteral("chIbaSumy"), s("p&renášať iba celkové ceny"), ctx.FirNast,
                                        QStringLiteral("S_IBASUMY"), gPoh));
    g->addWidget(gPoh, 1, 0);

    auto* gCis = new QGroupBox(s("Prenos čísla pohybu do faktúry"), w);
    auto* fCis = new QFormLayout(gCis);
    const QStringList cisPoh{s("Neprenášať"), s("Prenášať"), s("Prenášať aj dátum"), s("Prenášať aj dátum a čísl.obj.")};
    fCis->addRow(s("- jednorázový presun"), AuxPageTools::positions(QStringLiteral("cbCisPoh"), ctx.NastUziv,
                                                                     QStringLiteral("CISPOH"), cisPoh, gCis));
    fCis->addRow(s("- pre zhrňujúcu faktúru"), AuxPageTools::positions(QStringLiteral("cbCisPohZhr"), ctx.NastUziv,
                                                                        QStringLiteral("CISPOHZHR"), cisPoh, gCis));
    fCis->addRow(s("Prenášať výrobné čísla"),
                 AuxPageTools::positions(QStringLiteral("cbPrenVyrCis"), ctx.NastSklad, QStringLiteral("PRENVYRCIS"),
                                         {s("Neprenášať"), s("Prenášať"), s("Prenášať názov a dátum"),
                                          s("Prenášať dátum a názov")},
                                         gCis));
    chZluKar_ = plainCheck(s("z&lúčiť rovnaké karty"), "chZluKar", gCis);
    fCis->addRow(chZluKar_);
    fCis->addRow(AuxPageTools::check(QStringLiteral("chCisDoFak"), s("zápis č. faktúry do pohybu aj pri vytvorení pohybu"),
                                     ctx.NastUziv, QStringLiteral("CISDOFAK"), gCis));
    g->addWidget(gCis, 2, 0);

    const QStringList udaje{QString(), s("Číslo"), s("Názov"), s("EAN Kód"), s("Poznámka"), s("Kód"), s("Kód col.sadz.")};
    auto zapis = [&](const QString& title, const char* prefix, QComboBox** boxes, QCheckBox** nr) {
        auto* gz = new QGroupBox(title, w);
        auto* gl = new QGridLayout(gz);
        for (int i = 0; i < 3; ++i) {
            gl->addWidget(new QLabel(QStringLiteral("%1.").arg(i + 1), gz), i, 0);
            boxes[i] = new QComboBox(gz);
            boxes[i]->setObjectName(QStringLiteral("cb%1%2").arg(QString::fromLatin1(prefix)).arg(i + 1));
            boxes[i]->addItems(udaje);
            gl->addWidget(boxes[i], i, 1);
            if (i > 0) {
                nr[i - 1] = plainCheck(s("na nový riadok"), nullptr, gz);
                nr[i - 1]->setObjectName(QStringLiteral("ch%1NR%2").arg(QString::fromLatin1(prefix)).arg(i));
                gl->addWidget(nr[i - 1], i, 2);
            }
        }
        return gz;
    };
    g->addWidget(zapis(s("Zápis údajov z karty do OP a FV"), "OpFv", cbOpFv_, chOpFvNR_), 0, 1);
    g->addWidget(zapis(s("Zápis údajov z karty do OV a FP"), "OvFp", cbOvFp_, chOvFpNR_), 1, 1, 2, 1);
    return w;
}

QWidget* SkladSettingsPage::sectionFiskal()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("pFiskal"));
    auto* v = new QVBoxLayout(w);
    auto* f = new QFormLayout;
    cbTypModulu_ = new QComboBox(w);
    cbTypModulu_->setObjectName(QStringLiteral("cbTypModulu"));
    lbTypModulu_ = new QLabel(s("&Typ modulu"), w);
    lbTypModulu_->setBuddy(cbTypModulu_);
    btnDalsieFT_ = new QPushButton(s("Ďalšie nastavenia  >>"), w);
    btnDalsieFT_->setObjectName(QStringLiteral("btnDalsieFT"));
    auto* hTyp = new QHBoxLayout;
    hTyp->addWidget(cbTypModulu_, 1);
    hTyp->addWidget(btnDalsieFT_);
    f->addRow(lbTypModulu_, hTyp);
    v->addLayout(f);
    gbDisplej_ = new QGroupBox(s("&Externý displej"), w);
    gbDisplej_->setObjectName(QStringLiteral("gbDisplej"));
    auto* vDisp = new QVBoxLayout(gbDisplej_);
    auto* btnDisp = new QPushButton(s("Ďalšie nastavenia  >>"), gbDisplej_);
    btnDisp->setObjectName(QStringLiteral("btnDisplej"));
    vDisp->addWidget(btnDisp);
    v->addWidget(gbDisplej_);
    gbLimit_ = new QGroupBox(s("Limity pre úhradu (vrátane)"), w);
    gbLimit_->setObjectName(QStringLiteral("gbLimit"));
    auto* hLim = new QHBoxLayout(gbLimit_);
    edLimit_ = new ui::TEditNum(gbLimit_);
    edLimit_->setObjectName(QStringLiteral("edEkasaLimit"));
    cbLimit_ = new QComboBox(gbLimit_);
    cbLimit_->setObjectName(QStringLiteral("cbEkasaLimit"));
    cbLimit_->addItems({s("Bez kontroly limitov"), s("Upozorniť na prekročenie limitu"), s("Nepovoliť prekročenie limitu")});
    hLim->addWidget(edLimit_);
    hLim->addWidget(cbLimit_, 1);
    v->addWidget(gbLimit_);
    lbFiskalChyba_ = new QLabel(QStringLiteral("<span style=\"color:red; font-weight:bold\">!</span> ") +
                                    s(kFiscalMissing).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")),
                                w);
    lbFiskalChyba_->setObjectName(QStringLiteral("lbFiskalChyba"));
    lbFiskalChyba_->setTextFormat(Qt::RichText);
    lbFiskalChyba_->setWordWrap(true);
    lbFiskalChyba_->setVisible(false);
    v->addWidget(lbFiskalChyba_);
    v->addStretch(1);
    connect(cbTypModulu_, &QComboBox::activated, this, [this] { TypModuluChange(true); });
    connect(btnDalsieFT_, &QPushButton::clicked, this, [this] { DalsieNastavenieFTClick(); });
    connect(btnDisp, &QPushButton::clicked, this, [this] { DisplejClick(); });
    return w;
}

QWidget* SkladSettingsPage::sectionStatUrad()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("pStatUrad"));
    auto* v = new QVBoxLayout(w);
    chIntrastat_ = AuxPageTools::check(QStringLiteral("chIntrastat"), s("zadávať údaje pre INTRASTAT"), ctx.FirNast,
                                       QStringLiteral("INTRASTAT"), w);
    v->addWidget(chIntrastat_);
    auto* f = new QFormLayout;
    auto amount = [&](const char* name, const char* fieldName, const char* label, bool simple) {
        auto* e = AuxPageTools::number(QString::fromLatin1(name), ctx.FirNast, QString::fromLatin1(fieldName), 2, 14, w);
        auto* l = new QLabel(s(label), w);
        f->addRow(l, e);
        intrastatPart_ << e << l;
        if (simple)
            simplified_ << e << l;
    };
    amount("edIsIn1", "IS_IN1", "Prah oslobodenia - pre prijatie", false);
    amount("edIsOut1", "IS_OUT1", "- odoslanie", false);
    amount("edIsIn2", "IS_IN2", "Prah zjednoduš.- pre prijatie", true);
    amount("edIsOut2", "IS_OUT2", "- odoslanie", true);
    cbIntrTyp_ = new DbCodeCombo(w);
    cbIntrTyp_->setObjectName(QStringLiteral("cbIntrastTypF"));
    cbIntrTyp_->view()->setMinimumWidth(200);
    auto* lTyp = new QLabel(s("Povinnosť odovzdávať hlásenie :"), w);
    f->addRow(lTyp, cbIntrTyp_);
    intrastatPart_ << cbIntrTyp_ << lTyp;
    edIntrId_ = AuxPageTools::edit(QStringLiteral("edIntrId"), ctx.NastSklad, QStringLiteral("INTR_ID"), w);
    lbIntrId_ = new QLabel(s("ID colnej stanice"), w);
    f->addRow(lbIntrId_, edIntrId_);
    edIntrKod_ = AuxPageTools::edit(QStringLiteral("edIntrKod"), ctx.NastSklad, QStringLiteral("INTR_KOD"), w);
    lbIntrKod_ = new QLabel(s("Kód firmy"), w);
    f->addRow(lbIntrKod_, edIntrKod_);
    intrastatPart_ << edIntrId_ << lbIntrId_ << edIntrKod_ << lbIntrKod_;
    edIntrCesta_ = AuxPageTools::edit(QStringLiteral("edIntrCesta"), ctx.NastCest, QStringLiteral("INTRASTAT"), w);
    edIntrCesta_->setReadOnly(true);
    pkIntrCesta_ = new ui::PickerField(edIntrCesta_, w);
    pkIntrCesta_->onPick = [this] {
        IntrastatCestaClick();
        return true;
    };
    auto* lCesta = new QLabel(s("Cesta k dátam"), w);
    f->addRow(lCesta, pkIntrCesta_);
    intrastatPart_ << pkIntrCesta_ << lCesta;
    chKumul_ = AuxPageTools::check(QStringLiteral("chIsKumul"), s("Kumulovanie riadkov hlásenia"), ctx.NastSklad,
                                   QStringLiteral("IS_KUMUL"), w);
    f->addRow(chKumul_);
    intrastatPart_ << chKumul_;
    v->addLayout(f);

    auto* gAlk = new QGroupBox(w);
    auto* fAlk = new QFormLayout(gAlk);
    chAlkohol_ = AuxPageTools::check(QStringLiteral("chAlkHlas"), s("Hlásenie o liehu"), ctx.FirNast,
                                     QStringLiteral("ALKHLAS"), gAlk);
    fAlk->addRow(chAlkohol_);
    edColUrad_ = AuxPageTools::edit(QStringLiteral("edColUrad"), ctx.FirNast, QStringLiteral("COLURAD"), gAlk);
    fAlk->addRow(s("Colný úrad"), edColUrad_);
    cbTypPovol_ = AuxPageTools::positions(QStringLiteral("cbTypPovol"), ctx.FirNast, QStringLiteral("TYPPOVOL"),
                                          {QString(), s("Predaj"), s("Distribúcia")}, gAlk);
    lbTypPovol_ = new QLabel(s("Typ povolenia"), gAlk);
    fAlk->addRow(lbTypPovol_, cbTypPovol_);
    edCisPovol_ = AuxPageTools::edit(QStringLiteral("edCisPovol"), ctx.FirNast, QStringLiteral("CISPOVOL"), gAlk);
    lbCisPovol_ = new QLabel(s("Číslo povolenia"), gAlk);
    lbCisPovol_->setObjectName(QStringLiteral("lbCisPovol"));
    fAlk->addRow(lbCisPovol_, edCisPovol_);
    cbTypSbl_ = AuxPageTools::positions(QStringLiteral("cbTypSbl"), ctx.NastSklad, QStringLiteral("TYP_SBL"),
                                        {s("evidovať aj otvorené SBL"), s("odpísať celé SBL po spotrebe"),
                                         s("odpísať celé SBL po otvorení")},
                                        gAlk);
    lbTypSbl_ = new QLabel(s("Spôsob hlásenia stavu zásob SBL"), gAlk);
    fAlk->addRow(lbTypSbl_, cbTypSbl_);
    v->addWidget(gAlk);
    v->addStretch(1);

    connect(chIntrastat_, &QCheckBox::clicked, this, [this] { IntrastatClick(); });
    connect(chAlkohol_, &QCheckBox::clicked, this, [this] { AlkoholClick(); });
    cbTypPovol_->onUserChange = [this] { TypPovolChange(); };
    return w;
}

QWidget* SkladSettingsPage::sectionZlozena()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("pZlozena"));
    auto* g = new QGridLayout(w);
    QGroupBox* gPoh = radioBox(s("Spôsob preberania do skladového výdaja"), "gbMultiPohyb", w, rgMultiPohyb_);
    radio(rgMultiPohyb_, gPoh, s("Iba vybranú kartu"), 0, "rbMultiVybrana");
    radio(rgMultiPohyb_, gPoh, s("Iba jej položky"), 1, "rbMultiPolozky");
    radio(rgMultiPohyb_, gPoh, s("Všetko"), 2, "rbMultiVsetko");
    g->addWidget(gPoh, 0, 0);
    gbMultiPol_ = radioBox(s("Účtovnými položkami budú"), "gbMultiPol", w, rgMultiPol_);
    radio(rgMultiPol_, gbMultiPol_, s("Vybraná karta"), 0, "rbPolKarta");
    radio(rgMultiPol_, gbMultiPol_, s("Jej položky"), 1, "rbPolPolozky");
    g->addWidget(gbMultiPol_, 1, 0);
    g->addWidget(AuxPageTools::check(QStringLiteral("chMultiOtaz"), s("Potvrdiť spôsob preberania zloženej karty"),
                                     ctx.NastSklad, QStringLiteral("MULTIOTAZ"), w),
                 2, 0);
    chRozklad_ = AuxPageTools::check(QStringLiteral("chRozklad"), s("Rozpočítať cenu zloženej karty na položky"),
                                     ctx.NastSklad, QStringLiteral("ROZKLAD"), w);
    g->addWidget(chRozklad_, 3, 0);
    auto* fSp = new QFormLayout;
    cbMultiKartaSP_ = new QComboBox(w);
    cbMultiKartaSP_->setObjectName(QStringLiteral("cbMultiKartaSP"));
    cbMultiKartaSP_->addItems({s("Použiť nastavenie skladového výdaja"), s("Potvrdiť spôsob preberania zloženej karty")});
    fSp->addRow(s("Spôsob preberania do skladového príjmu"), cbMultiKartaSP_);
    g->addLayout(fSp, 4, 0, 1, 2);

    QGroupBox* gPohF = radioBox(s("Preberanie do objednávky a faktúry"), "gbMultiPohybF", w, rgMultiPohybF_);
    radio(rgMultiPohybF_, gPohF, s("Iba vybranú kartu"), 0);
    radio(rgMultiPohybF_, gPohF, s("Iba jej položky"), 1);
    radio(rgMultiPohybF_, gPohF, s("Všetko"), 2, "rbMultiVsetkoF");
    g->addWidget(gPohF, 0, 1);
    gbMultiPolF_ = radioBox(s("Účtovnými položkami budú"), "gbMultiPolF", w, rgMultiPolF_);
    radio(rgMultiPolF_, gbMultiPolF_, s("Vybraná karta"), 0);
    radio(rgMultiPolF_, gbMultiPolF_, s("Jej položky"), 1, "rbPolPolozkyF");
    g->addWidget(gbMultiPolF_, 1, 1);
    chRozCenuF_ = plainCheck(s("Rozpočítať cenu zloženej karty na položky"), "chRozCenuF", w);
    chRozCenuF_->setVisible(false);
    g->addWidget(chRozCenuF_, 3, 1);
    g->setRowStretch(5, 1);

    connect(rgMultiPohyb_, &QButtonGroup::idClicked, this, [this](int id) { MultiPohybClick(id); });
    connect(rgMultiPol_, &QButtonGroup::idClicked, this, [this](int id) { MultiPolClick(id); });
    connect(rgMultiPohybF_, &QButtonGroup::idClicked, this, [this] { MultiPohybFClick(); });
    connect(rgMultiPolF_, &QButtonGroup::idClicked, this, [this] { MultiPohybFClick(); });
    return w;
}

QWidget* SkladSettingsPage::sectionZakladne()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("pZakladne"));
    auto* v = new QVBoxLayout(w);
    auto* f = new QFormLayout;
    cbSpolCis_ = AuxPageTools::positions(QStringLiteral("cbSpolCis"), ctx.NastSklad, QStringLiteral("SPOLCIS"),
                                         {s("Spoločné pre sklady"), s("Zvlášť pre každý sklad")}, w);
    cbSpolCis_->onUserChange = [this] { CislovanieChange(); };
    f->addRow(s("Číslovanie kariet"), cbSpolCis_);
    edHlSklad_ = AuxPageTools::edit(QStringLiteral("edHlSklad"), ctx.NastSklad, QStringLiteral("HLSKLAD"), w);
    edHlSklad_->setReadOnly(true);
    auto* pkHlSklad = new ui::PickerField(edHlSklad_, w);
    pkHlSklad->setObjectName(QStringLiteral("pkHlSklad"));
    pkHlSklad->onPick = [this] {
        HlSkladPick();
        return true;
    };
    auto* lHl = new QLabel(s("Preferovaný sklad"), w);
    f->addRow(lHl, pkHlSklad);
    auto* cbOtv = AuxPageTools::positions(QStringLiteral("cbOtvSklad"), ctx.NastSklad, QStringLiteral("OTVSKLAD"),
                                          {s("Posledne otvorený"), s("Preferovaný")}, w);
    auto* lOtv = new QLabel(s("Otvárať sklad"), w);
    f->addRow(lOtv, cbOtv);
    auto* cbPoh = AuxPageTools::positions(QStringLiteral("cbPohSklad"), ctx.NastSklad, QStringLiteral("POHSKLAD"),
                                          {s("Všetky sklady"), s("Preferovaný")}, w);
    auto* lPoh = new QLabel(s("Pridávať pohyb na"), w);
    f->addRow(lPoh, cbPoh);
    preferred_ = {lHl, pkHlSklad, lOtv, cbOtv, lPoh, cbPoh};
    v->addLayout(f);

    auto* gKod = new QGroupBox(s("Čiarový kód"), w);
    auto* fKod = new QFormLayout(gKod);
    auto* cbKod = new DbCodeCombo(gKod);
    cbKod->setObjectName(QStringLiteral("cbSKod"));
    cbKod->addCode(s("Nepoužiť"), 0);
    cbKod->addCode(s("EAN 13"), 1);
    cbKod->setDataSource(ctx.FirNast);
    cbKod->setDataField(QStringLiteral("S_KOD"));
    fKod->addRow(s("Kontro&la kódu"), cbKod);
    cbEanPrefix_ = new QComboBox(gKod);
    cbEanPrefix_->setObjectName(QStringLiteral("cbEanPrefix"));
    cbEanPrefix_->addItems({s("858 - Slovensko"), s("859 - Česko")});
    fKod->addRow(s("Prefix krajiny"), cbEanPrefix_);
    v->addWidget(gKod);

    gbMetoda_ = radioBox(s("Metóda skladu"), "gbMetoda", w, rgMetoda_);
    radio(rgMetoda_, gbMetoda_, s("Metóda Priemerovania"), 0, "rbPriemer");
    radio(rgMetoda_, gbMetoda_, s("Metóda FIFO"), 1, "rbFifo");
    v->addWidget(gbMetoda_);

    auto* gHl = new QGroupBox(s("Hľadanie v kódoch"), w);
    auto* vHl = new QVBoxLayout(gHl);
    chEanStrict_ = plainCheck(s("striktné hľadanie"), "chEanStrict", gHl);
    chEanStrict_->setToolTip(s("Vyhľadáva len rovnaké EAN kódy, nie podobné"));
    chEanEx_ = plainCheck(s("vyhľadávať v baleniach"), "chEanEx", gHl);
    chSearchFld_ = plainCheck(s("rýchle vyhľadávanie v poli kód"), "chSearchFld", gHl);
    vHl->addWidget(chEanStrict_);
    vHl->addWidget(chEanEx_);
    vHl->addWidget(chSearchFld_);
    v->addWidget(gHl);
    auto* fCit = new QFormLayout;
    cbCitacka_ = new QComboBox(w);
    cbCitacka_->setObjectName(QStringLiteral("cbSkCitacka"));
    cbCitacka_->addItems({s("Nastavenie  čítačky čiarových kódov : Kód + Enter (sufix)"),
                          s("Nastavenie  čítačky čiarových kódov : Tab (prefix) + Kód + Enter (suffix)")});
    fCit->addRow(s("Spôsob použitia čítačky čiarových kódov "), cbCitacka_);
    v->addLayout(fCit);
    v->addStretch(1);
    connect(rgMetoda_, &QButtonGroup::idClicked, this, [this](int id) { MetodaClick(id); });
    return w;
}

QWidget* SkladSettingsPage::sectionFifo()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("pFifo"));
    auto* v = new QVBoxLayout(w);
    auto* g = new QGroupBox(s("FIFO sklad - nastavenie parametrov"), w);
    auto* f = new QFormLayout(g);
    cbFCenaSV_ = new DbCodeCombo(g);
    cbFCenaSV_->setObjectName(QStringLiteral("cbFCenaSV"));
    cbFCenaSV_->setDataSource(ctx.NastSklad);
    cbFCenaSV_->setDataField(QStringLiteral("F_CENASV"));
    f->addRow(s("Preberanie ceny do výdajky"), cbFCenaSV_);
    v->addWidget(g);
    v->addStretch(1);
    return w;
}

QWidget* SkladSettingsPage::sectionSpravca()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("pSpravca"));
    auto* v = new QVBoxLayout(w);
    auto* g = new QGroupBox(s("Administrátorské nastavenia skladu"), w);
    auto* f = new QFormLayout(g);
    chZakPodCen_ = AuxPageTools::check(QStringLiteral("chZakPodCen"), s("Neupozorňovať pri predaji pod skladovú cenu"),
                                       ctx.NastSklad, QStringLiteral("ZAKPODCEN"), g);
    f->addRow(chZakPodCen_);
    chEditPoh_ = plainCheck(s("Povoliť editáciu / mazanie pohybov"), "chEditPoh", g);
    chEditPohTlac_ = plainCheck(s("Povoliť pre vytlačený pohyb"), "chEditPohTlac", g);
    chEditPohUct_ = plainCheck(s("Povoliť pre zaúčtovaný / prevzatý do faktúry / fiškálny pohyb"), "chEditPohUct", g);
    f->addRow(chEditPoh_);
    f->addRow(chEditPohTlac_);
    f->addRow(chEditPohUct_);
    cbDesMiest_ = new QComboBox(g);
    cbDesMiest_->setObjectName(QStringLiteral("cbSKDesMiest"));
    cbDesMiest_->addItems({QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});
    cbDesMiest_->setToolTip(s("Nastavenie môže meniť len správca"));
    f->addRow(s("Počet desatinných miest v sklade"), cbDesMiest_);
    chMenitSkladCenu_ = plainCheck(s("Povoliť editáciu skladovej ceny"), "chMenitSkladCenu", g);
    f->addRow(chMenitSkladCenu_);
    v->addWidget(g);
    v->addStretch(1);
    connect(chEditPoh_, &QCheckBox::toggled, this, [this] { EditPohClick(); });
    connect(chEditPohTlac_, &QCheckBox::toggled, this, [this] { EditPohTlacClick(); });
    connect(chMenitSkladCenu_, &QCheckBox::clicked, this, [this] { MenitSkladCenuClick(); });
    connect(cbDesMiest_, &QComboBox::activated, this, [this] { DesMiestChange(); });
    return w;
}

QWidget* SkladSettingsPage::sectionDodOdb()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("pDodOdb"));
    auto* v = new QVBoxLayout(w);
    auto* gPoh = new QGroupBox(s("Pohyby"), w);
    auto* vPoh = new QVBoxLayout(gPoh);
    chDodOdb_[0] = plainCheck(s("Automaticky vytvoriť Dod./Odber. pri príj./výdaj."), "chSKAutoInsOD", gPoh);
    chDodOdb_[1] = plainCheck(s("Použiť odberateľské ceny pri výdajke"), "chSKOdbCeny", gPoh);
    chDodOdb_[2] = plainCheck(s("Použiť dodávateľské ceny pri príjemke"), "chSKDodCeny", gPoh);
    for (int i = 0; i < 3; ++i)
        vPoh->addWidget(chDodOdb_[i]);
    v->addWidget(gPoh);
    auto* gObj = new QGroupBox(s("Objednávky"), w);
    auto* vObj = new QVBoxLayout(gObj);
    chDodOdb_[3] = plainCheck(s("Použiť dodávateľské ceny pri objednávke"), "chSKObjDodCeny", gObj);
    chDodOdb_[4] = plainCheck(s("Použiť odberateľské ceny pri objednávke"), "chSKObjOdbCeny", gObj);
    vObj->addWidget(chDodOdb_[3]);
    vObj->addWidget(chDodOdb_[4]);
    v->addWidget(gObj);
    v->addStretch(1);
    return w;
}

QWidget* SkladSettingsPage::sectionDalsie()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("pDalsie"));
    auto* v = new QVBoxLayout(w);
    chDalsie_[0] = plainCheck(s("Použiť triedenie v položkách pohybu"), "chSortablePol", w);
    chDalsie_[1] = plainCheck(s("Konvertovať názov obrázku v detaile karty "), "chNazovObrKonv", w);
    chDalsie_[1]->setToolTip(s("aj pri dĺžke názvu do 40 znakov"));
    chDalsie_[2] = plainCheck(s("Zobraziť stĺpec Recyklačný poplatok v zozname skladových kariet"), "chZobrazRecykl", w);
    for (QCheckBox* c : chDalsie_)
        v->addWidget(c);
    v->addStretch(1);
    return w;
}

QWidget* SkladSettingsPage::buildCenotvorba()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsCenotvorba"));
    auto* g = new QGridLayout(page);

    auto* gMarze = new QGroupBox(s("Marže"), page);
    auto* fMarze = new QFormLayout(gMarze);
    for (int i = 0; i < 5; ++i) {
        edRabat_[i] = AuxPageTools::number(QStringLiteral("edRabat%1").arg(i + 1), ctx.FirNast,
                                           QStringLiteral("S_RABAT%1").arg(i + 1), 3, 10, gMarze);
        fMarze->addRow(s("Pre cenu &%1").arg(i + 1), edRabat_[i]);
    }
    fMarze->addRow(AuxPageTools::check(QStringLiteral("chNemenCenu"), s("Fixovať ceny s nezadanou maržou"), ctx.NastSklad,
                                       QStringLiteral("NEMENCENU"), gMarze));
    g->addWidget(gMarze, 0, 0);

    auto* gZaok = new QGroupBox(s("Zaokrúhľovanie"), page);
    auto* gl = new QGridLayout(gZaok);
    const QStringList sposob{s("prirodzene"), s("nadol"), s("nahor")};
    auto row = [&](int r, const QString& label, DbCodeCombo*& box, const char* name, db::DataSource* src,
                   const char* fieldName, const char* modeName, const char* modeField) {
        box = new DbCodeCombo(gZaok);
        box->setObjectName(QString::fromLatin1(name));
        box->setDataSource(src);
        box->setDataField(QString::fromLatin1(fieldName));
        auto* l = new QLabel(label, gZaok);
        l->setBuddy(box);
        gl->addWidget(l, r, 0);
        gl->addWidget(box, r, 1);
        gl->addWidget(new QLabel(s("Spôsob zaokr."), gZaok), r, 2);
        gl->addWidget(AuxPageTools::positions(QString::fromLatin1(modeName), ctx.NastSklad, QString::fromLatin1(modeField),
                                              sposob, gZaok),
                      r, 3);
    };
    row(0, s("&Celková cena výdajky na"), cbZaokVy_, "cbZaokVy", ctx.FirNast, "S_ZAOKVY", "cbSkZaokVy", "SKZAOKVY");
    row(1, s("Sklad. cena karty s &DPH na"), cbZaokSDph_, "cbZaokSDph", ctx.FirNast, "S_ZAOKSDPH", "cbSkZaokSDph",
        "SKZAOKSDPH");
    row(2, s("P&redajné ceny karty s DPH"), cbZaokCien_, "cbZaokCien", ctx.FirNast, "S_ZAOKCIEN", "cbSkZaokCien",
        "SKZAOKCIEN");
    row(3, s("Predajné ceny karty &bez DPH"), cbZaokCien2_, "cbZaokCien2", ctx.NastSklad, "ZAOKCIEN2", "cbSZaokCien2",
        "SZAOKCIEN2");
    cbPredvDesMiest_ = new DbCodeCombo(gZaok);
    cbPredvDesMiest_->setObjectName(QStringLiteral("cbPredvDesMiest"));
    cbPredvDesMiest_->setDataSource(ctx.NastSklad);
    cbPredvDesMiest_->setDataField(QStringLiteral("SKDESMIEST"));
    cbPredvDesMiest_->onUserChange = [this] { PredvDesMiestChange(); };
    gl->addWidget(new QLabel(s("Predvolený poč. des. miest"), gZaok), 4, 0);
    gl->addWidget(cbPredvDesMiest_, 4, 1);
    g->addWidget(gZaok, 0, 1);

    auto* gUpr = new QGroupBox(s("Úprava predajnej ceny bez DPH podľa ce&ny s DPH"), page);
    auto* vUpr = new QVBoxLayout(gUpr);
    for (int i = 1; i <= 5; ++i)
        vUpr->addWidget(AuxPageTools::check(QStringLiteral("chUpravCenu%1").arg(i), s("Cena %1").arg(i), ctx.NastSklad,
                                            i == 1 ? QStringLiteral("UPRAVCENU") : QStringLiteral("UPRAVCENU%1").arg(i),
                                            gUpr));
    g->addWidget(gUpr, 1, 0);

    auto* gOdch = new QGroupBox(s("Povolené odc&hýlky predajných cien"), page);
    auto* fOdch = new QFormLayout(gOdch);
    for (int i = 1; i <= 5; ++i) {
        auto* h = new QHBoxLayout;
        h->addWidget(AuxPageTools::number(QStringLiteral("edOdchyl%1").arg(i), ctx.NastSklad,
                                          QStringLiteral("ODCHYL%1").arg(i), 2, 7, gOdch));
        h->addWidget(new QLabel(QStringLiteral("+/- %"), gOdch));
        fOdch->addRow(s("Pre cenu %1").arg(i), h);
    }
    g->addWidget(gOdch, 1, 1);

    auto* gPopis = new QGroupBox(s("Označenie predajných cien"), page);
    gPopis->setObjectName(QStringLiteral("gbPopisCien"));
    auto* fPopis = new QFormLayout(gPopis);
    for (int i = 0; i < 5; ++i) {
        edPopisCena_[i] = new QLineEdit(gPopis);
        edPopisCena_[i]->setObjectName(QStringLiteral("edPopisSkCena%1").arg(i + 1));
        fPopis->addRow(QStringLiteral("%1.").arg(i + 1), edPopisCena_[i]);
    }
    g->addWidget(gPopis, 2, 0, 1, 2);
    return page;
}

// --- state helpers ---------------------------------------------------------------------------

bool SkladSettingsPage::fifo() const
{
    const db::Field* f = AuxPageTools::field(ctx.NastSklad, QStringLiteral("FIFO"));
    return f && f->asBoolean();
}

bool SkladSettingsPage::mayChange() const
{
    return AuxPageTools::administrator(ctx) || AuxPageTools::noMainPassword(ctx);
}

bool SkladSettingsPage::oldCurrency() const
{
    return !common::IsNewCurrencyHome();
}

int SkladSettingsPage::storedInt(const char* fieldName) const
{
    const db::Field* f = AuxPageTools::field(ctx.NastSklad, QString::fromLatin1(fieldName));
    return f ? int(f->asInteger()) : 0;
}

void SkladSettingsPage::setRadio(QButtonGroup* group, int id)
{
    settingGroup_ = true;
    if (QAbstractButton* b = group->button(id)) {
        b->setChecked(true);
    } else if (group->checkedButton()) {
        group->setExclusive(false);
        group->checkedButton()->setChecked(false);
        group->setExclusive(true);
    }
    settingGroup_ = false;
}

// --- window steps ----------------------------------------------------------------------------

void SkladSettingsPage::buildZoznamy()
{
    lbZoznamy_->clearActions();
    std::vector<Zoznam> items(std::begin(kZoznamy), std::end(kZoznamy));
    const db::Field* alk = AuxPageTools::field(ctx.FirNast, QStringLiteral("ALKHLAS"));
    if (alk && alk->asBoolean())
        items.push_back(kSkupBal);
    for (const Zoznam& z : items) {
        const int code = z.code;
        lbZoznamy_->addAction(s(z.text), [this, code] { ZoznamyDblClick(code); });
    }
}

void SkladSettingsPage::createStep()
{
    const bool czech = AuxPageTools::czech(ctx);
    buildZoznamy();

    lbZoznamyIntr_->clearActions();
    std::vector<std::pair<const char*, const char*>> intr{{"Colný sadzobník", "TCColSadzForm"},
                                                          {"Dodacie podmienky", "TCDodPodmForm"},
                                                          {"Dodatkové merné jednotky", "TCDodMJForm"},
                                                          {"Druh dopravy", "TCDruhDoprForm"},
                                                          {"Druh obchodu", "TCTransakForm"},
                                                          {"Kraje", "TCRegionForm"}};
    if (czech)
        intr.push_back({"Kurzy colnice", "TCKurzCelForm"});
    intr.push_back({"Štáty", "TCStatForm"});
    if (czech)
        intr.push_back({"Zvláštne pohyby", "TCZvlPohForm"});
    for (const auto& [text, form] : intr) {
        const QString cls = QString::fromLatin1(form);
        lbZoznamyIntr_->addAction(s(text), [this, cls] { AuxPageTools::openCodebook(ctx, cls, true); });
    }

    lbCisRady_->clearActions();
    const int width = AuxPageTools::declaredWidth(ctx, QStringLiteral("Skpoh.DBF"), QStringLiteral("SCISLO"), 14) - 4;
    for (const auto& [text, agenda] : {std::pair{"Skladové príjemky", "SP"}, std::pair{"Výdaje zo skladu", "SV"}}) {
        const QString a = QString::fromLatin1(agenda);
        lbCisRady_->addAction(s(text), [this, a, width] {
            // The series of receipts and issues are filtered by the current warehouse.
            if (ctx.ShowCisRady)
                ctx.ShowCisRady(a, width, QString());
        });
    }

    gbZauctovanie_->setVisible(!AuxPageTools::singleEntry(ctx));

    // Country dependent parts.
    lbIntrId_->setVisible(czech);
    edIntrId_->setVisible(czech);
    chKumul_->setVisible(czech);
    lbIntrKod_->setText(czech ? s("Kód firmy") : s("Organiz.\nzložka"));
    gbLimit_->setVisible(!czech);
    const db::Field* obd = AuxPageTools::field(ctx.FirNast, QStringLiteral("UCT_OBD_1"));
    const QDate periodStart = obd ? obd->asDate() : QDate();
    const bool fullOnly = StockSettingsRules::fullReportOnly(!czech, periodStart);
    for (QWidget* w : simplified_)
        w->setVisible(!fullOnly);
    cbIntrTyp_->setDataSource(nullptr);
    cbIntrTyp_->clearCodes();
    for (const auto& c : StockSettingsRules::intrastatDuty(!czech, periodStart))
        cbIntrTyp_->addCode(c.text, c.code);
    cbIntrTyp_->setDataSource(ctx.FirNast);
    cbIntrTyp_->setDataField(QStringLiteral("INTRASTYPF"));

    // Fiscal module types, the stored type selected and its handler run without a sender.
    cbTypModulu_->clear();
    if (hooks().fillFiscalModuleTypes)
        hooks().fillFiscalModuleTypes(cbTypModulu_, czech ? 7 : 0x7FFF9);
    const int stored = ctx.dm && ctx.dm->cfg.cfgFTTyp ? ctx.dm->cfg.cfgFTTyp->Value() : -1;
    cbTypModulu_->setCurrentIndex(cbTypModulu_->findData(stored));
    TypModuluChange(false);

    // Rounding lists follow the stored default decimals.
    fillPredvDesMiest(ctx.dm && ctx.dm->cfg.cfgSKDesMiest ? ctx.dm->cfg.cfgSKDesMiest->Value() : 6);
    fillRoundingLists(storedInt("SKDESMIEST"));

    // Non-configuration choices: written on close whatever button closes the window.
    setRadio(rgZmenaCeny_, storedInt("SKROBCO"));
    const db::Field* prep = AuxPageTools::field(ctx.NastSklad, QStringLiteral("PREPCIEN"));
    setRadio(rgPrepCien_, prep && prep->asBoolean() ? 1 : 0);
    setRadio(rgDupKar_, storedInt("DUPKARVPOH"));
    gbPrepCien_->setEnabled(rgZmenaCeny_->checkedId() == 2);
    const db::Field* ean = AuxPageTools::field(ctx.NastSklad, QStringLiteral("EANPREFX"));
    const QString prefix = ean ? ean->asString().trimmed() : QString();
    int ei = 0;
    for (int i = 0; i < cbEanPrefix_->count(); ++i)
        if (StockSettingsRules::eanPrefix(cbEanPrefix_->itemText(i)) == prefix)
            ei = i;
    cbEanPrefix_->setCurrentIndex(ei);
    ctx.stockMethodAtOpen = fifo() ? 1 : 0;
    setRadio(rgMetoda_, ctx.stockMethodAtOpen);

    // Composite cards follow the stored choices.
    setRadio(rgMultiPohyb_, storedInt("MULTIPOHYB"));
    setRadio(rgMultiPol_, storedInt("MULTIPOL"));
    applyComposite(true);
    fillSections();
}

void SkladSettingsPage::fillSections()
{
    const bool double_ = !AuxPageTools::singleEntry(ctx);
    const std::pair<int, const char*> all[] = {
        {sPohyby, "Pohyby na sklade"},
        {sPrepojenie, "Prepojenie na faktúry a objednávky"},
        {sFiskal, "Fiškálny modul"},
        {sStatUrad, "Hlásenie pre Štatistický úrad"},
        {sZlozena, "Zložená karta"},
        {sZakladne, "Základné nastavenie modulu sklad + Preferovaný sklad"},
        {sDalsie, "Ďalšie nastavenia"},
        {sSpravca, "Nastavenia skladu (Správca)"},
        {sDodOdb, "Nastavenia dodávateľov a odberateľov"},
        {sFifo, "Nastavenia FIFO"}};
    QSignalBlocker block(cbParametre_);
    cbParametre_->clear();
    for (const auto& [code, text] : all) {
        if (code == sFifo && !fifo())
            continue;
        QString t = s(text);
        if (code == sPohyby && double_)
            t += s(" + Zaúčtovanie do účtovného denníka");
        cbParametre_->addItem(t, code);
    }
    cbParametre_->setCurrentIndex(0);
    showSection(sPohyby);
}

QList<int> SkladSettingsPage::sectionCodes() const
{
    QList<int> l;
    for (int i = 0; i < cbParametre_->count(); ++i)
        l << cbParametre_->itemData(i).toInt();
    return l;
}

void SkladSettingsPage::showSection(int code)
{
    for (int i = 0; i < PageControl3_->count(); ++i)
        if (PageControl3_->widget(i)->property("sectionCode").toInt() == code)
            PageControl3_->setCurrentIndex(i);
}

void SkladSettingsPage::ParametreChange()
{
    if (cbParametre_->currentIndex() >= 0)
        showSection(cbParametre_->currentData().toInt());
}

void SkladSettingsPage::showStep()
{
    fillSections();
    applyFifo();

    // Fiscal libraries: without them the module and display controls give way to a warning.
    const bool known = hooks().fiscalLibrariesKnown && hooks().fiscalLibrariesKnown();
    lbTypModulu_->setVisible(known);
    cbTypModulu_->setVisible(known);
    btnDalsieFT_->setVisible(known);
    gbDisplej_->setVisible(known);
    lbFiskalChyba_->setVisible(!known);

    const db::Field* payer = AuxPageTools::field(ctx.FirNast, QStringLiteral("PLATICDPH"));
    chIntrastat_->setEnabled(payer && payer->asBoolean());
    IntrastatClick();
    AlkoholClick();

    // Separate card numbering cannot be undone; common numbering has no preferred warehouse.
    const int spolcis = storedInt("SPOLCIS");
    cbSpolCis_->setEnabled(spolcis != 1);
    for (QWidget* w : preferred_)
        w->setEnabled(spolcis == 1);
}

void SkladSettingsPage::applyFifo()
{
    const bool f = fifo();
    chDoMinusu_->setEnabled(!f && mayChange());
    gbZmenaCeny_->setEnabled(!f);
    if (f) {
        cbFCenaSV_->setPositions({s("Priemerná z karty"), s("Cena 1"), s("Cena 2"), s("Cena 3"), s("Cena 4"),
                                  s("Cena 5"), s("Posledná predajná")});
    }
}

void SkladSettingsPage::enterPage()
{
    applyFifo();
    chZakPodCen_->setEnabled(mayChange());
    cbDesMiest_->setEnabled(mayChange());
    chMenitSkladCenu_->setEnabled(AuxPageTools::administrator(ctx));
    for (QLineEdit* e : edPopisCena_)
        e->setEnabled(AuxPageTools::administrator(ctx));
    AlkoholClick();
    if (ctx.shell && ctx.shell->testMode() && cbParametre_->count() > 2)
        cbParametre_->setCurrentIndex(2);
}

CfgControlBindings SkladSettingsPage::cfgBindings()
{
    data::FirmConfigItems& c = ctx.dm->cfg;
    CfgControlBindings b;
    b.check(c.cfgZobrRab_V, chZobrRabV_)
        .check(c.cfgSPPrepocetZmenaDruhPoh, chPrepCenuDruh_)
        .check(c.cfgSPVyrCis, chVyrCis_)
        .check(c.cfgNastZluKar, chZluKar_);
    common::TIntegerCfgItem* opfv[] = {c.cfgSK2OpFv1, c.cfgSK2OpFv2, c.cfgSK2OpFv3};
    common::TIntegerCfgItem* ovfp[] = {c.cfgSK2OvFp1, c.cfgSK2OvFp2, c.cfgSK2OvFp3};
    for (int i = 0; i < 3; ++i)
        b.comboIndex(opfv[i], cbOpFv_[i]).comboIndex(ovfp[i], cbOvFp_[i]);
    b.check(c.cfgSK2OpFvNR1, chOpFvNR_[0])
        .check(c.cfgSK2OpFvNR2, chOpFvNR_[1])
        .check(c.cfgSK2OvFpNR1, chOvFpNR_[0])
        .check(c.cfgSK2OvFpNR2, chOvFpNR_[1])
        .comboIndex(c.cfgMultiKartaSP, cbMultiKartaSP_)
        .check(c.cfgRozCenuF, chRozCenuF_)
        .check(c.cfgSkKarEanStrict, chEanStrict_)
        .check(c.cfgSkKarEanEx, chEanEx_)
        .check(c.cfgSpSearchByKod, chSearchFld_)
        .comboIndex(c.cfgSkCitacka, cbCitacka_);
    common::TBooleanCfgItem* dodOdb[] = {c.cfgSKKarAutoInsert, c.cfgSKKarOdbCeny, c.cfgSKKarDodCeny, c.cfgSKObjDodCeny,
                                         c.cfgSKObjOdbCeny};
    for (int i = 0; i < 5; ++i)
        b.check(dodOdb[i], chDodOdb_[i]);
    common::TBooleanCfgItem* dalsie[] = {c.cfgSPSortablePol, c.cfgSKNazovObrKONV, c.cfgSKZobrazRecyklPopl};
    for (int i = 0; i < 3; ++i)
        b.check(dalsie[i], chDalsie_[i]);
    b.combo(c.cfgSKDesMiest, cbDesMiest_).check(c.cfgSKmenitSKLADcenu, chMenitSkladCenu_, false);
    common::TStringCfgItem* popis[] = {c.cfgSkKarCena1popis, c.cfgSkKarCena2popis, c.cfgSkKarCena3popis,
                                       c.cfgSkKarCena4popis, c.cfgSkKarCena5popis};
    for (int i = 0; i < 5; ++i)
        b.edit(popis[i], edPopisCena_[i]);
    return b;
}

void SkladSettingsPage::loadItems()
{
    if (!ctx.dm)
        return;
    data::FirmConfigItems& c = ctx.dm->cfg;
    // The handlers answer clicks only, so the order against the steps below does not matter.
    cfgBindings().load();
    if (c.cfgEkasaLimitValue)
        ui::SetEditNum(*c.cfgEkasaLimitValue, edLimit_, 10);
    if (c.cfgEkasaLimitSetting)
        ui::SetComboBoxIndex(*c.cfgEkasaLimitSetting, cbLimit_);
    if (c.cfgMULTIPOHYBF)
        setRadio(rgMultiPohybF_, c.cfgMULTIPOHYBF->Value());
    if (c.cfgMULTIPOLF)
        setRadio(rgMultiPolF_, c.cfgMULTIPOLF->Value());
    // After the price-split box is loaded: a disabled composite clears it.
    applyCompositeF();

    // Movement edit rights: the dependent boxes are set without their handlers.
    loadingEditRights_ = true;
    const auto r = StockSettingsRules::editRightsOnShow(c.cfgEditPoh ? c.cfgEditPoh->Value() : 1,
                                                        c.cfgEditPohTlac ? c.cfgEditPohTlac->Value() : 0,
                                                        c.cfgEditPohUct ? c.cfgEditPohUct->Value() : -1, mayChange());
    chEditPoh_->setChecked(r.main);
    chEditPoh_->setEnabled(mayChange());
    chEditPohTlac_->setChecked(r.printed);
    chEditPohTlac_->setEnabled(r.printedEnabled);
    chEditPohUct_->setChecked(r.posted);
    chEditPohUct_->setEnabled(r.postedEnabled);
    loadingEditRights_ = false;
}

void SkladSettingsPage::storeItems()
{
    if (!ctx.dm)
        return;
    data::FirmConfigItems& c = ctx.dm->cfg;
    cfgBindings().store();
    if (!AuxPageTools::czech(ctx)) {
        if (c.cfgEkasaLimitValue)
            ui::GetEditNum(*c.cfgEkasaLimitValue, edLimit_);
        if (c.cfgEkasaLimitSetting)
            ui::GetComboBoxIndex(*c.cfgEkasaLimitSetting, cbLimit_);
    }
    if (c.cfgMULTIPOHYBF && rgMultiPohybF_->checkedId() >= 0)
        c.cfgMULTIPOHYBF->setValue(rgMultiPohybF_->checkedId());
    if (c.cfgMULTIPOLF && rgMultiPolF_->checkedId() >= 0)
        c.cfgMULTIPOLF->setValue(rgMultiPolF_->checkedId());

    const bool may = mayChange();
    if (c.cfgEditPoh)
        c.cfgEditPoh->setValue(chEditPoh_->isChecked() ? 1 : 0);
    if (c.cfgEditPohTlac)
        if (auto v = StockSettingsRules::dependentItem(chEditPohTlac_->isEnabled(), chEditPohTlac_->isChecked(), may))
            c.cfgEditPohTlac->setValue(*v);
    if (c.cfgEditPohUct)
        if (auto v = StockSettingsRules::dependentItem(chEditPohUct_->isEnabled(), chEditPohUct_->isChecked(), may))
            c.cfgEditPohUct->setValue(*v);
}

void SkladSettingsPage::afterClose(bool)
{
    db::Dataset* ds = AuxPageTools::dataset(ctx.NastSklad);
    if (!ds)
        return;
    // The three choices of "Pohyby na sklade" and the EAN prefix are written whichever
    // button closed the window.
    try {
        if (ds->state() != db::DsState::Edit && ds->state() != db::DsState::Insert)
            ds->edit();
        if (rgZmenaCeny_->checkedId() >= 0)
            ds->fieldByName(QStringLiteral("SKROBCO")).setAsInteger(rgZmenaCeny_->checkedId());
        if (rgPrepCien_->checkedId() >= 0)
            ds->fieldByName(QStringLiteral("PREPCIEN")).setAsBoolean(rgPrepCien_->checkedId() == 1);
        if (rgDupKar_->checkedId() >= 0)
            ds->fieldByName(QStringLiteral("DUPKARVPOH")).setAsInteger(rgDupKar_->checkedId());
        ds->fieldByName(QStringLiteral("EANPREFX")).setAsString(StockSettingsRules::eanPrefix(cbEanPrefix_->currentText()));
        ds->post();
    } catch (...) {
        if (ds->state() == db::DsState::Edit)
            ds->cancel();
        ui::ControlErrors::report(std::current_exception());
    }
    if (hooks().settingsChanged)
        hooks().settingsChanged();
}

void SkladSettingsPage::applyRight(int value)
{
    SettingsPage::applyRight(value);
    // Without the right to see stock prices the margins are neither shown nor editable.
    UserRights* rights = ctx.shell ? ctx.shell->rights : nullptr;
    if (value != 0 && ctx.shell && ctx.shell->rightsMode() && rights &&
        !rights->HasAgendaRightsEx(agSKL, {QStringLiteral("SKL_Z_SKLCEN")}, false))
        denyMargins();
}

void SkladSettingsPage::denyMargins()
{
    for (ui::TDBEditNum* e : edRabat_) {
        e->setDataSource(nullptr);
        e->clear();
        e->setReadOnly(true);
        e->setEnabled(false);
    }
}

int SkladSettingsPage::chosenModuleType() const
{
    return cbTypModulu_->currentIndex() < 0 ? -1 : cbTypModulu_->currentData().toInt();
}

// --- handlers --------------------------------------------------------------------------------

void SkladSettingsPage::ZoznamyDblClick(int code)
{
    for (const Zoznam& z : kZoznamy)
        if (z.code == code)
            AuxPageTools::openCodebook(ctx, QString::fromLatin1(z.form), z.editDown);
    if (code == kSkupBal.code)
        AuxPageTools::openCodebook(ctx, QString::fromLatin1(kSkupBal.form), true);
}

void SkladSettingsPage::ZoznamyIntrDblClick(int position)
{
    lbZoznamyIntr_->runItem(position);
}

void SkladSettingsPage::DoMinusuClick()
{
    if (ctx.loading || !chDoMinusu_->isChecked() || !ctx.dialogs)
        return;
    ctx.dialogs->MsgWarning(
        s("POZOR ! Práve ste povolili výdaj do mínusu.\r\nMôže dôjsť k rozdielu medzi celkovou hodnotou skladu a "
          "hodnotou príjmov a výdajov !\r\nNie je vhodné urobiť skôr výdaj ako príjem, pokiaľ sa daným príjmom "
          "zmení skladová cena !"));
}

void SkladSettingsPage::ZmenaCenyClick()
{
    gbPrepCien_->setEnabled(rgZmenaCeny_->checkedId() == 2);
}

void SkladSettingsPage::ImportPodlaClick()
{
    if (rgImportPodla_->code() == 0 && ctx.dialogs)
        ctx.dialogs->MsgWarning(s("Skladové karty môžu obsahovať duplicitné EAN kódy!\r\nV prípade duplicity sa bude "
                                  "importovať vždy prvá nájdená skl. karta!"));
}

void SkladSettingsPage::IntrastatClick()
{
    const bool on = chIntrastat_->isEnabled() && chIntrastat_->isChecked();
    for (QWidget* w : intrastatPart_)
        w->setEnabled(on);
    lbZoznamyIntrLabel_->setVisible(on);
    lbZoznamyIntr_->setVisible(on);
    // The company code and the customs station are the administrator's.
    const bool admin = AuxPageTools::administrator(ctx);
    for (QWidget* w : {static_cast<QWidget*>(edIntrKod_), static_cast<QWidget*>(edIntrId_)})
        w->setEnabled(on && admin);
}

void SkladSettingsPage::IntrastatCestaClick()
{
    if (!ctx.dialogs)
        return;
    const db::Field* f = AuxPageTools::field(ctx.NastCest, QStringLiteral("INTRASTAT"));
    if (!f)
        return;
    QString folder = f->asString().trimmed();
    if (!ctx.dialogs->SelectFolder(folder) || folder.trimmed().isEmpty())
        return;
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    // A path cut to the field's width would name another folder: refuse it instead.
    if (f->size() > 0 && folder.size() > f->size()) {
        ctx.dialogs->MsgError(s("Cesta k adresáru môže mať najviac %1 znakov.").arg(f->size()));
        return;
    }
    if (!QDir().mkpath(folder)) {
        ctx.dialogs->MsgError(s("Nepodarilo sa vytvoriť adresár %1").arg(folder));
        return;
    }
    AuxPageTools::writeNow(ctx.NastCest, QStringLiteral("INTRASTAT"), [&](db::Field& fld) { fld.setAsString(folder); });
}

void SkladSettingsPage::AlkoholClick()
{
    const bool on = chAlkohol_->isChecked();
    const bool admin = AuxPageTools::administrator(ctx);
    lbTypPovol_->setEnabled(on);
    cbTypSbl_->setEnabled(on);
    lbTypSbl_->setEnabled(on);
    edColUrad_->setEnabled(on && admin);
    edCisPovol_->setEnabled(on && admin);
    cbTypPovol_->setEnabled(on && admin);
    TypPovolChange();
}

void SkladSettingsPage::TypPovolChange()
{
    if (!chAlkohol_->isChecked())
        return;
    const int typ = cbTypPovol_->code();
    const bool shown = typ == 1 || typ == 2;
    lbCisPovol_->setVisible(shown);
    edCisPovol_->setVisible(shown);
    lbTypSbl_->setVisible(shown);
    cbTypSbl_->setVisible(shown);
    if (shown)
        lbCisPovol_->setText(typ == 1 ? s("Číslo povolenia") : s("Číslo oprávnenia"));
}

void SkladSettingsPage::applyComposite(bool creation)
{
    const auto c = StockSettingsRules::composite(rgMultiPohyb_->checkedId(), rgMultiPol_->checkedId(), creation);
    gbMultiPol_->setEnabled(c.polEnabled);
    chRozklad_->setEnabled(c.rozkladEnabled);
}

void SkladSettingsPage::MultiPohybClick(int choice)
{
    if (settingGroup_)
        return;
    const auto c = StockSettingsRules::composite(choice, rgMultiPol_->checkedId(), false);
    AuxPageTools::writeNow(ctx.NastSklad, QStringLiteral("MULTIPOHYB"), [&](db::Field& f) {
        f.setAsInteger(choice);
        if (c.rozklad)
            f.dataset().fieldByName(QStringLiteral("ROZKLAD")).setAsBoolean(*c.rozklad);
    });
    applyComposite(false);
}

void SkladSettingsPage::MultiPolClick(int choice)
{
    if (settingGroup_)
        return;
    AuxPageTools::writeNow(ctx.NastSklad, QStringLiteral("MULTIPOL"), [&](db::Field& f) {
        f.setAsInteger(choice);
        if (choice == 0)
            f.dataset().fieldByName(QStringLiteral("ROZKLAD")).setAsBoolean(false);
    });
    applyComposite(false);
}

void SkladSettingsPage::applyCompositeF()
{
    const bool enabled = rgMultiPohybF_->checkedId() == 2 && rgMultiPolF_->checkedId() == 1;
    gbMultiPolF_->setEnabled(rgMultiPohybF_->checkedId() == 2);
    chRozCenuF_->setEnabled(enabled);
    if (!enabled && chRozCenuF_->isChecked())
        chRozCenuF_->setChecked(false);
}

void SkladSettingsPage::MultiPohybFClick()
{
    applyCompositeF();
    // A box that became disabled stores false at once.
    if (!chRozCenuF_->isEnabled() && ctx.dm && ctx.dm->cfg.cfgRozCenuF)
        ctx.dm->cfg.cfgRozCenuF->setValue(false);
}

void SkladSettingsPage::CislovanieChange()
{
    if (cbSpolCis_->code() != 1 || !ctx.dialogs)
        return;
    const bool keep = ctx.dialogs->MsgAskYesNo(
        s("Chcete zmeniť číslovanie kariet zvlášť pre každý sklad ?\r\nPo tejto zmene nie je možný opätovný prechod na "
          "spoločné číslovanie !\r\nChcete aj napriek tomu ponechať zmenu číslovania kariet ?"));
    if (keep) {
        ctx.dialogs->MsgInfo(s("Prosím nastavte si preferovaný sklad \r\na rozsah kariet pre jednotlivé sklady."));
    } else if (db::Field* f = cbSpolCis_->field()) {
        f->setAsInteger(0);
        cbSpolCis_->reread();
    }
    for (QWidget* w : preferred_)
        w->setEnabled(keep);
}

void SkladSettingsPage::HlSkladPick()
{
    if (!ctx.dialogs)
        return;
    QVariantMap args{{QStringLiteral("choose"), true}, {QStringLiteral("hideEditButtons"), true}};
    if (FormRegistry::instance().showModal(QStringLiteral("TCSkladyForm"), *ctx.dialogs, args) != ui::ModalResult::OK)
        return;
    const int cislo = args.value(QStringLiteral("CISLO")).toInt();
    AuxPageTools::writeNow(ctx.NastSklad, QStringLiteral("HLSKLAD"), [cislo](db::Field& f) { f.setAsInteger(cislo); });
}

void SkladSettingsPage::MetodaClick(int choice)
{
    if (settingGroup_ || !ctx.dialogs || !ctx.dm)
        return;
    const int atOpen = ctx.stockMethodAtOpen;
    if (choice == atOpen)
        return;
    MainHost* main = ctx.shell ? ctx.shell->main : nullptr;
    if (main && main->AktivnyForm() != agNO) {
        ctx.dialogs->MsgInfo(s("Pri tejto zmene je potrebné zavrieť všetky agendy!"));
        setRadio(rgMetoda_, atOpen);
        return;
    }
    const bool toFifo = choice == 1;
    const bool yes = ctx.dialogs->MsgAskYesNo(
        toFifo ? s("Pri prechode na metódu FIFO sklad nemôže obsahovať pohyby, \r\nskladové zásoby s mínusovým počtom "
                   "alebo nulovou cenou!\r\n\r\nChcete zmeniť metódu vedenia skladu na FIFO?")
               : s("Chcete zmeniť metódu vedenia skladu na PRIEMEROVANIE?\r\n\r\nTáto operácia môže zmeniť hodnotu "
                   "skladu a skladovych položiek!"));
    if (!yes) {
        setRadio(rgMetoda_, atOpen);
        return;
    }
    if (!hooks().switchMethod) {
        // The valuation switch belongs to the stock movements, which this program does not hold.
        ctx.dialogs->MsgInfo(QString::fromUtf8(FormRegistry::NotAvailableText));
        setRadio(rgMetoda_, atOpen);
        return;
    }
    if (!ctx.dm->FirLoc.isOpen() || !ctx.dm->FirLoc.tryLock(db::LockKind::Write)) {
        ctx.dialogs->ShowDataLocked();
        setRadio(rgMetoda_, atOpen);
        return;
    }
    QStringList problems;
    bool ok = false;
    settingGroup_ = true;
    try {
        if (hooks().openMovements)
            hooks().openMovements();
        ok = hooks().switchMethod(toFifo, problems);
    } catch (...) {
        ok = false;
        ui::ControlErrors::report(std::current_exception());
    }
    settingGroup_ = false;
    if (ok) {
        setRadio(rgMetoda_, choice);
        AuxPageTools::writeNow(ctx.NastSklad, QStringLiteral("FIFO"), [toFifo](db::Field& f) { f.setAsBoolean(toFifo); });
        ctx.stockMethodAtOpen = choice;
    } else {
        setRadio(rgMetoda_, atOpen);
    }
    gbMetoda_->setFocus();
    try {
        if (hooks().closeMovements)
            hooks().closeMovements();
    } catch (...) {
        ui::ControlErrors::report(std::current_exception());
    }
    ctx.dm->FirLoc.unlock(db::LockKind::Write);
    if (hooks().reopenCards)
        hooks().reopenCards();
    applyFifo();
    fillSections();

    if (!problems.isEmpty()) {
        // The list is kept beside the firm's tables for the bookkeeper to act on.
        const QString folder = QFileInfo(ctx.dm->FirNast.filePath()).absolutePath();
        QFile file(folder + QStringLiteral("/PrechodSKlad.txt"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            QTextStream out(&file);
            for (const QString& line : problems)
                out << line << '\n';
        }
        QVariantMap args{{QStringLiteral("caption"), s("Zmena typu skladu")},
                         {QStringLiteral("label"), s("Zoznam skladových kariet obsahujúcich stav MJ s nulovou cenou")},
                         {QStringLiteral("lines"), problems}};
        FormRegistry::instance().showModal(QStringLiteral("TInPrevD3Form"), *ctx.dialogs, args);
    }
}

void SkladSettingsPage::TypModuluChange(bool byUser)
{
    const int code = chosenModuleType();
    btnDalsieFT_->setEnabled(code != 0 && code != -1);
    if (!byUser || !ctx.dm)
        return;
    // The module type is written at once; FirNast is put into edit so that the window's
    // close sequence sees a change and re-initialises the device.
    if (db::Dataset* ds = AuxPageTools::dataset(ctx.FirNast)) {
        try {
            if (ds->state() != db::DsState::Edit && ds->state() != db::DsState::Insert)
                ds->edit();
        } catch (...) {
            ui::ControlErrors::report(std::current_exception());
        }
    }
    if (ctx.dm->cfg.cfgFTTyp)
        ctx.dm->cfg.cfgFTTyp->setValue(code);
}

void SkladSettingsPage::DalsieNastavenieFTClick()
{
    if (!ctx.dialogs)
        return;
    FormRegistry::instance().showModal(QStringLiteral("TNastFTForm"), *ctx.dialogs);
    if (hooks().resetFiscalDevice)
        hooks().resetFiscalDevice();
}

void SkladSettingsPage::DisplejClick()
{
    if (ctx.dialogs)
        FormRegistry::instance().showModal(QStringLiteral("TDisplejForm"), *ctx.dialogs);
}

void SkladSettingsPage::EditPohClick()
{
    if (ctx.loading || loadingEditRights_)
        return;
    loadingEditRights_ = true;
    const bool on = chEditPoh_->isChecked();
    chEditPohTlac_->setChecked(false);
    chEditPohTlac_->setEnabled(on);
    chEditPohUct_->setChecked(false);
    chEditPohUct_->setEnabled(false);
    loadingEditRights_ = false;
}

void SkladSettingsPage::EditPohTlacClick()
{
    if (ctx.loading || loadingEditRights_)
        return;
    chEditPohUct_->setEnabled(chEditPohTlac_->isChecked());
    chEditPohUct_->setChecked(false);
}

void SkladSettingsPage::MenitSkladCenuClick()
{
    if (!ctx.loading && chMenitSkladCenu_->isChecked() && ctx.dialogs)
        ctx.dialogs->MsgWarning(s("Pre správne oceňovanie skladu, by skladová cena mala byť počítaná automaticky !"));
}

void SkladSettingsPage::fillPredvDesMiest(int n)
{
    cbPredvDesMiest_->clearCodes();
    for (int i = 2; i <= std::max(2, n); ++i)
        cbPredvDesMiest_->addCode(QString::number(i), i);
}

void SkladSettingsPage::DesMiestChange()
{
    const int n = cbDesMiest_->currentText().toInt();
    if (n < 2)
        return;
    fillPredvDesMiest(n);   // its handler runs only on the user's choice
    if (storedInt("SKDESMIEST") > n) {
        AuxPageTools::writeNow(ctx.NastSklad, QStringLiteral("SKDESMIEST"), [n](db::Field& f) { f.setAsInteger(n); });
        cbPredvDesMiest_->reread();
        PredvDesMiestChange();
    }
}

void SkladSettingsPage::fillRoundingLists(int decimals)
{
    const int n = std::clamp(decimals, 2, 6);
    const bool old = oldCurrency();
    const bool slovak = !AuxPageTools::czech(ctx);
    auto fill = [](DbCodeCombo* box, const std::vector<StockSettingsRules::Choice>& list) {
        box->clearCodes();
        for (const auto& c : list)
            box->addCode(c.text, c.code);
    };
    fill(cbZaokSDph_, StockSettingsRules::roundingListA(n, old));
    fill(cbZaokCien_, StockSettingsRules::roundingListB(n, old, slovak));
    fill(cbZaokCien2_, StockSettingsRules::roundingListA(n, old));
    std::vector<StockSettingsRules::Choice> vy{{s("0,01"), 2}, {s("0,10"), 1}};
    if (old)
        vy.push_back({s("0,50"), 9});
    vy.push_back({s("1,00"), 0});
    fill(cbZaokVy_, vy);
}

void SkladSettingsPage::PredvDesMiestChange()
{
    const int n = cbPredvDesMiest_->code();
    if (n < 2)
        return;
    fillRoundingLists(n);
    const std::pair<db::DataSource*, const char*> fields[] = {
        {ctx.FirNast, "S_ZAOKCIEN"}, {ctx.NastSklad, "ZAOKCIEN2"}, {ctx.FirNast, "S_ZAOKSDPH"}};
    for (const auto& [src, name] : fields) {
        db::Dataset* ds = AuxPageTools::dataset(src);
        db::Field* f = ds ? ds->findField(QString::fromLatin1(name)) : nullptr;
        if (!f)
            continue;
        const int code = int(f->asInteger());
        const int lowered = StockSettingsRules::loweredRounding(code, n);
        if (lowered == code)
            continue;
        try {
            if (ds->state() != db::DsState::Edit && ds->state() != db::DsState::Insert)
                ds->edit();
            f->setAsInteger(lowered);
        } catch (...) {
            ui::ControlErrors::report(std::current_exception());
        }
    }
    cbZaokCien_->reread();
    cbZaokCien2_->reread();
    cbZaokSDph_->reread();
}

}  // namespace shell
