#include "mainform.h"

#include "agendacatalog.h"
#include "formregistry.h"
#include "mainclosing.h"
#include "mainwindowrules.h"
#include "mainwindowtools.h"
#include "mesalonast.h"
#include "programmodules.h"
#include "programversion.h"
#include "shellcontext.h"

#include "ucteka/core/programpaths.h"
#include "ucteka/core/userrights.h"
#include "ucteka/data/dm.h"
#include "ucteka/data/firmlist.h"
#include "ucteka/data/firmopening.h"
#include "ucteka/shell/agendaicons.h"
#include "ucteka/shell/dialogs/calculatorwindows.h"
#include "ucteka/shell/dialogs/dphcalcform.h"
#include "ucteka/shell/dialogs/eurocalcform.h"
#include "ucteka/shell/dialogs/newsform.h"
#include "ucteka/shell/dialogs/oapform.h"
#include "ucteka/shell/dialogs/uzivpravform.h"
#include "ucteka/shell/firmyform.h"
#include "ucteka/shell/forms/childform.h"
#include "ucteka/shell/settings/nastavform.h"

#include "db/dberror.h"
#include "ui/dbgrid.h"
#include "ui/fegxoutlookbar.h"
#include "ui/gxoutlookitem.h"
#include "ui/gxoutlookitems.h"
#include "ui/iuserdialogs.h"
#include "ui/keyrouter.h"
#include "ui/screenfit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace shell {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The settings items of the "&Nastavenie" menu: object name, caption, rights key, page.
struct SettingsItem {
    const char* name;
    const char* caption;
    const char* rightsKey;
    const char* page;
    bool visible;
};
const SettingsItem kSettingsItems[] = {
    {"ProgramNastMI", "Program", "NAST_PRG", "pProgram", true},
    {"PenDeNastMI", "Penažný denník", "NAST_D", "pPenDe", true},
    {"UcDeNastMI", "Účtovný denník", "NAST_D", "pUcDe", true},
    {"FakturyNastMI", "Pohľadávky, záväzky, faktúry", "NAST_PZF", "pFaktury", true},
    {"PomKnihyNastMI", "Pomocné knihy", "NAST_PKN", "pPomocneKnihy", true},
    {"KnJazdNastMI", "Kniha jázd", "NAST_KJ", "pKnJazd", true},
    {"SkladNastMI", "Sklad", "NAST_SKL", "pSklad", true},
    {"AdresyNastMI", "Adresy", "NAST_AD", "pAdres", true},
    {"VystupyNastMI", "Výstupy", "", "pVystupy", true},
    {"FirmaNastMI", "Firma", "NAST_FIR", "pFirma", true},
    {"OstHeslaNastMI", "Ostatné heslá", "", "pPristup", false},
    {"PristupNastMI", "Prístupové práva", "", "pPristup", true},
    {"ExpImpNastMI", "Export / Import", "NAST_EI", "pExportImport", true},
};

}  // namespace

TMainForm::TMainForm(ProgramModules& modules, QWidget* parent)
    : QMainWindow(parent), m_(modules), switcher_(agendaWindows())
{
    setObjectName(QStringLiteral("MainForm"));
    FormCreate();
}

TMainForm::~TMainForm()
{
    ShellContext& c = shellContext();
    if (c.main == this)
        c.main = nullptr;
}

// --- creation ---------------------------------------------------------------------------------

void TMainForm::FormCreate()
{
    data::TDM::SetSlovakFormatSettings();
    shellContext().main = this;
    bSpustAgendu = false;
    move(0, 0);
    resize(1024, 700);
    setMinimumSize(670, 582);
    ui::fitToScreen(this);   // a screen smaller than the designed size (or a large scale)

    Titul = QStringLiteral("Zelk ") + QApplication::applicationDisplayName();
    setWindowTitle(Titul);
    QDir::setCurrent(m_.paths.programFolder());

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    Splitter1 = new QSplitter(Qt::Horizontal, central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    Panel1 = new QWidget(Splitter1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* barLayout = new QVBoxLayout(Panel1);
    barLayout->setContentsMargins(0, 0, 0, 0);
    OutlookBar = new ui::TFEGXOutlookBar(Panel1);
    OutlookBar->setObjectName(QStringLiteral("OutlookBar"));
    barLayout->addWidget(OutlookBar);
    Panel1->setAutoFillBackground(true);
    QPalette barPalette = Panel1->palette();
    barPalette.setColor(QPalette::Window, QColor(0x97, 0xA6, 0xC0));   // 12625559 in blue-green-red order
    Panel1->setPalette(barPalette);
    Panel1->setMinimumWidth(150);
    Panel5 = new QWidget(central);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setFixedWidth(20);
    Panel5->hide();
    Panel7 = new QWidget(Splitter1);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    Panel7->setAutoFillBackground(true);
    QPalette workPalette = Panel7->palette();
    workPalette.setColor(QPalette::Window, QColor(0xD9, 0xDF, 0xE9));  // 15327193 in blue-green-red order
    Panel7->setPalette(workPalette);
    auto* workLayout = new QVBoxLayout(Panel7);
    workLayout->setContentsMargins(0, 0, 0, 0);
    Splitter1->setStretchFactor(1, 1);
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] { applyPanelFlags(); });
    row->addWidget(Panel5);
    row->addWidget(Splitter1, 1);
    setCentralWidget(central);

    buildMenus();
    buildAgendaBar();
    buildStatusBar();
    buildDeveloperBar();
    AktualizujMainMenuAPanelAgiend();

    const StartupOptions& o = shellContext().options;
    const bool toolBar = (o.developerMode || o.testMode) && !o.toolBarHidden;
    Panel2->setVisible(toolBar);
    if (QAction* a = action(QStringLiteral("PanelNastrojovMI")))
        a->setChecked(toolBar);

    const QString help = QDir(m_.paths.programFolder()).filePath(QStringLiteral("Ucteka.chm"));
    MAPHelpFile = QFileInfo::exists(help) ? help : QString();

    // Faults of the VAT-rate check reach the window as a posted message.
    m_.dm->vat.setFaultPoster([this](int fault, double value) {
        QMetaObject::invokeMethod(this, [this, fault, value] { WMSadzbyDPH(fault, int(value)); }, Qt::QueuedConnection);
    });
    m_.dm->hooks.NastavTypProgramu = [this] { NastavTypProgramu(); };
    wireFirmOpening();
    m_.upgradeOldFolders = [this] {
        QVariantMap args{{QStringLiteral("DoUpgrAdresare"), true}};
        FormRegistry::instance().showModal(QStringLiteral("TUdrzbaForm"), m_.dm->dialogs(), args);
    };
    calculators_ = std::make_unique<CalculatorWindows>(*m_.dm, this);
    // Enter moves to the next field in data entry while an agenda is open and the user wants it.
    keys_ = new ui::KeyRouter(this);
    keys_->setEnterAsTab(true);
    keys_->setEnterCondition([this] { return StavOkien() > 0 && m_.dm->EnterIsTab; });
    keys_->install();
    qApp->installEventFilter(this);
}

void TMainForm::wireFirmOpening()
{
    data::FirmOpening::Hooks& h = m_.opening->hooks();
    h.showFirmList = [this] {
        TFirmyForm::Hooks fh;
        fh.developerMode = [] { return shellContext().developerMode(); };
        fh.rebuildMenus = [this] { AktualizujMainMenuAPanelAgiend(); };
        fh.country = shellContext().options.country;
        TFirmyForm form(*m_.firms, m_.paths, m_.dm->dialogs(), fh, this);
        form.setFirmOperationsForStart(m_.dm->AktFirma <= 0);
        return form.exec() == QDialog::Accepted;
    };
    h.hideSplash = [this] {
        if (splash)
            splash->hide();
    };
    h.hourglass = [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    };
    h.startAgendaAllowed = [this](bool allowed) { bSpustAgendu = allowed; };
    h.firmOpened = [this] {
        m_.syncRights();
        NastavTypProgramu();
        AktualizujMainStatusBar();
        EdiInitial();
        MesaloInicial();
        // The opening has checked the VAT rates already; its faults are posted here.
        Napln_SL_DPH();
    };
}

void TMainForm::shareShortcut(const QString& owner, const QString& alsoShownOn, const QKeySequence& key)
{
    QAction* o = action(owner);
    QAction* shown = action(alsoShownOn);
    if (o)
        o->setShortcut(key);
    if (!shown)
        return;
    // A menu shows the text after a tab as the item's key.
    const QString caption = shown->text().section(QLatin1Char('\t'), 0, 0);
    shown->setText(key.isEmpty() ? caption : caption + QLatin1Char('\t') + key.toString(QKeySequence::NativeText));
}

QAction* TMainForm::addAction(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                              std::function<void()> handler)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    if (!key.isEmpty())
        a->setShortcut(key);
    connect(a, &QAction::triggered, this, [handler] { handler(); });
    if (menu)
        menu->addAction(a);
    actions_[name] = a;
    return a;
}

void TMainForm::buildMenus()
{
    QMenuBar* bar = menuBar();
    auto newMenu = [this, bar](const QString& name, const QString& caption, QMenu* parent = nullptr) {
        QMenu* m = parent ? parent->addMenu(caption) : bar->addMenu(caption);
        m->setObjectName(name);
        menus_[name] = m;
        return m;
    };
    auto opener = [this](TTypAgendy a) { return [this, a] { openAgenda(a); }; };

    QMenu* program = newMenu(QStringLiteral("ProgramMenu"), u8("&Program"));
    addAction(program, QStringLiteral("VyberFirmuMI"), u8("&Voľba a definícia firiem"), {}, [this] { VyberFirmuMIClick(); });
    addAction(program, QStringLiteral("NastavenieProgMI"), u8("&Nastavenie"), {},
              [this] { openSettings(shellContext().developerMode() ? QString() : QStringLiteral("pProgram"), QString()); });
    addAction(program, QStringLiteral("ZmenaUzivMI"), u8("Prihlásiť sa ako iný &užívateľ"), {},
              [this] { ZmenaUzivMIClick(); });
    addAction(program, QStringLiteral("NastUzivPrav1MI"), u8("Nastavenie uživateľov a práv"), {},
              [this] { NastUzivPrav2MIClick(); });
    addAction(program, QStringLiteral("TrendoMI"), u8("&Analýza"), {}, [this] { TrendoMIClick(); });
    addAction(program, QStringLiteral("KalkulackaMI"), u8("&Kalkulačka"), QKeySequence(Qt::Key_F8),
              [this] { outsideTools().startCalculator(); });
    addAction(program, QStringLiteral("DPHKalkulackaMI"), u8("&DPH kalkulačka"), QKeySequence(Qt::CTRL | Qt::Key_F8),
              [this] { calculators_->showDphCalc(); });
    addAction(program, QStringLiteral("EUROKalkulackaMI"), u8("&EURO kalkulačka"), QKeySequence(Qt::SHIFT | Qt::Key_F8),
              [this] { calculators_->showEuroCalc(); });
    addAction(program, QStringLiteral("MincovkaMI"), u8("&Mincovka - súpiska platidiel"), QKeySequence(Qt::Key_F9),
              [this] { FormRegistry::instance().showModal(QStringLiteral("TVycetkaForm"), m_.dm->dialogs()); });
    program->addSeparator();
    addAction(program, QStringLiteral("FileExitMI"), u8("Koniec"), {}, [this] { close(); });

    QMenu* agendy = newMenu(QStringLiteral("AgendyMenu"), u8("A&gendy"));
    addAction(agendy, QStringLiteral("miAgendaDPH"), u8("DPH priznania"), {}, opener(agDPH));
    addAction(agendy, QStringLiteral("PenDeMI"), u8("Peňažný denník"), {}, opener(agPD));
    addAction(agendy, QStringLiteral("UcDeMI"), u8("Účtovný denník"), {}, opener(agUD));
    QMenu* fakt = newMenu(QStringLiteral("FakturyMenu"), u8("Faktúry, pohľ., záv."), agendy);
    addAction(fakt, QStringLiteral("FakVyMI"), u8("Faktúry vydané"), {}, opener(agFV));
    addAction(fakt, QStringLiteral("FakPrMI"), u8("Faktúry prijaté"), {}, opener(agFP));
    addAction(fakt, QStringLiteral("GenFaMI"), u8("Generátor faktúr"), {}, opener(agGenFa));
    fakt->addSeparator();
    addAction(fakt, QStringLiteral("OsPohMI"), u8("Ostatné pohľadávky"), {}, opener(agPH));
    addAction(fakt, QStringLiteral("OsZavMI"), u8("Ostatné záväzky"), {}, opener(agZV));
    fakt->addSeparator();
    addAction(fakt, QStringLiteral("BanVypMI"), u8("Bankové výpisy"), {}, opener(agBV));
    addAction(fakt, QStringLiteral("BanPrikMI"), u8("Príkazy na úhradu"), {}, opener(agBP));
    addAction(fakt, QStringLiteral("ZapoctyMI"), u8("Zápočty"), {}, opener(agZapoc));
    addAction(agendy, QStringLiteral("KnihaJazdMI"), u8("Kniha jázd"), {}, opener(agKJ));
    addAction(agendy, QStringLiteral("TankPHMMI"), u8("Čerpanie PHM"), {}, opener(agKT));
    QMenu* pom = newMenu(QStringLiteral("PomocneKnihyMenu"), u8("Pomocné knihy"), agendy);
    addAction(pom, QStringLiteral("KnPoklMI"), u8("Pokladničná kniha"), {}, opener(agPokl));
    addAction(pom, QStringLiteral("ObjPrMI"), u8("Objednávky prijaté"), {}, opener(agOP));
    addAction(pom, QStringLiteral("ObjVyMI"), u8("Objednávky vydané"), {}, opener(agOV));
    addAction(pom, QStringLiteral("ZakazkyMI"), u8("Zákazky"), {}, opener(agZK));
    addAction(pom, QStringLiteral("HNIMMI"), u8("Majetok"), {}, opener(agMV));
    addAction(pom, QStringLiteral("DHNIMMI"), u8("Drobný majetok"), {}, opener(agMD));
    addAction(pom, QStringLiteral("CeninyMI"), u8("Ceniny"), {}, opener(agCE));
    addAction(pom, QStringLiteral("JazdyMI"), u8("Kniha jázd"), {}, opener(agKJ));
    addAction(pom, QStringLiteral("TankMI"), u8("Čerpanie PHM"), {}, opener(agKT));
    addAction(pom, QStringLiteral("NepenOpMI"), u8("Nepeňažné operácie"), {}, opener(agNpOp));
    QMenu* sklad = newMenu(QStringLiteral("SkladMenu"), u8("Sklad"), agendy);
    addAction(sklad, QStringLiteral("PohybyMI"), u8("Pohyby"), {}, opener(agSP));
    addAction(sklad, QStringLiteral("KartyMI"), u8("Karty"), {}, opener(agSK));
    addAction(agendy, QStringLiteral("KnihaZakaziekMI"), u8("Zákazky"), {}, opener(agZK));
    addAction(agendy, QStringLiteral("AdresyMI"), u8("Adresy"), {}, opener(agAD));

    addAction(nullptr, QStringLiteral("Trendo0MI"), u8("Ana&lýza"), {}, [this] { TrendoMIClick(); });
    bar->addAction(action(QStringLiteral("Trendo0MI")));
    addAction(nullptr, QStringLiteral("UdrzbaOldMI"), u8("Údržba &dát"), {},
              [this] { FormRegistry::instance().showModal(QStringLiteral("TUdrzbaForm"), m_.dm->dialogs()); });
    bar->addAction(action(QStringLiteral("UdrzbaOldMI")));

    QMenu* data = newMenu(QStringLiteral("DataMenu"), u8("&Dáta"));
    addAction(data, QStringLiteral("OpravaIndexovMI"), u8("Oprava indexov"), {},
              [this] { FormRegistry::instance().showModal(QStringLiteral("TUdrzbaForm"), m_.dm->dialogs()); });
    data->menuAction()->setVisible(false);

    QMenu* nast = newMenu(QStringLiteral("NastavenieMenu"), u8("&Nastavenie"));
    for (const SettingsItem& s : kSettingsItems) {
        QAction* a = addAction(nast, QString::fromLatin1(s.name), u8(s.caption), {}, [this, s] {
            openSettings(QString::fromLatin1(s.page), QString::fromLatin1(s.rightsKey));
        });
        a->setVisible(s.visible);
    }
    addAction(nast, QStringLiteral("NastUzivPrav2MI"), u8("Nastavenie uživateľov a práv"), {},
              [this] { NastUzivPrav2MIClick(); });
    addAction(nast, QStringLiteral("miRozhrania"), u8("Rozhrania"), {},
              [this] { openSettings(QStringLiteral("tsAdapters"), QStringLiteral("NAST_API")); });
    addAction(nast, QStringLiteral("FirmyNastMI"), u8("&Voľba a definícia firiem"), {}, [this] { VyberFirmuMIClick(); });

    QMenu* okno = newMenu(QStringLiteral("OknoMenu"), u8("Okno"));
    QAction* nazov = addAction(okno, QStringLiteral("NazovOknaMI"), u8("Názov okna"), {}, [this] {
        panelNazov_ = !panelNazov_;
        storeUserFlag("PANELNAZOV", panelNazov_);
        action(QStringLiteral("NazovOknaMI"))->setChecked(panelNazov_);
        FormResize1();
    });
    nazov->setCheckable(true);
    QAction* agend = addAction(okno, QStringLiteral("PanelAgendaMI"), u8("Panel Agenda"), {}, [this] {
        panelAgend_ = !panelAgend_;
        storeUserFlag("PANELAGEND", panelAgend_);
        applyPanelFlags();
    });
    agend->setCheckable(true);
    QAction* nastroje = addAction(okno, QStringLiteral("PanelNastrojovMI"), u8("Panel nástrojov"), {},
                                  [this] { Panel2->setVisible(!Panel2->isVisible()); });
    nastroje->setCheckable(true);
    nastroje->setVisible(false);

    QMenu* mesalo = newMenu(QStringLiteral("MesaloMenu"), QStringLiteral("Mesalo"));
    addAction(mesalo, QStringLiteral("actMslStart"), u8("Štart"), {}, [this] { actMslStartExecute(); });
    addAction(mesalo, QStringLiteral("actMslStop"), u8("Stop"), {}, [this] { actMslStopExecute(); });
    QMenu* mslExport = newMenu(QStringLiteral("MslExportMenu"), QStringLiteral("Export"), mesalo);
    addAction(mslExport, QStringLiteral("actMslKarty"), u8("Skladové karty"), {}, [] {});
    addAction(mslExport, QStringLiteral("actMslZakaznici"), u8("Zoznam zákazníkov"), {}, [] {});
    mslExport->menuAction()->setVisible(false);
    action(QStringLiteral("actMslStop"))->setVisible(false);
    mesalo->menuAction()->setVisible(false);

    addAction(nullptr, QStringLiteral("eKasaMI"), u8("eKasa"), {}, opener(agEKasa));
    bar->addAction(action(QStringLiteral("eKasaMI")));
    addAction(nullptr, QStringLiteral("miEET"), u8("EET"), {},
              [this] { FormRegistry::instance().showModal(QStringLiteral("TfrmEET"), m_.dm->dialogs()); });
    bar->addAction(action(QStringLiteral("miEET")));

    QMenu* help = newMenu(QStringLiteral("PomocMenu"), u8("Pomo&c"));
    addAction(help, QStringLiteral("OkamzitaPomocMI"), u8("Nápoveda - okamžitá pomo&c"), QKeySequence(Qt::Key_F1),
              [this] { OkamzitaPomocMIClick(); });
    addAction(help, QStringLiteral("TemyMI"), u8("Nápoveda - obsah (&témy)"), {}, [this] { OkamzitaPomocMIClick(); });
    addAction(help, QStringLiteral("ManualMI"), u8("&Manuál"), QKeySequence(Qt::CTRL | Qt::Key_F1),
              [this] { ManualMIClick(false); });
    addAction(help, QStringLiteral("Manual_s_prikladmiMI"), u8("Manuál &s príkladmi"), {}, [this] { ManualMIClick(true); });
    addAction(help, QStringLiteral("NovinkyMI"), u8("&Novinky"), {}, [this] { NovinkyMIClick(); });
    QMenu* remote = newMenu(QStringLiteral("VzdialenaPomocMenu"), u8("Vzdialená pomoc"), help);
    addAction(remote, QStringLiteral("acRAdirectly"), u8("Priame pripojenie"), {}, [this] {
        m_.dm->dialogs().MsgInfo(QString::fromUtf8(FormRegistry::NotAvailableText));
    });
    addAction(remote, QStringLiteral("acRAonline"), u8("Informácie na internete"), {}, [this] { openMakersPage(); });
    addAction(help, QStringLiteral("ZelknaInterneteMI"), u8("Zelk na internete"), {}, [this] { openMakersPage(); });
    addAction(help, QStringLiteral("AktualizciaProgrMI"), u8("&Aktualizácia programu"), {}, [this] {
        m_.dm->dialogs().MsgInfo(QString::fromUtf8(FormRegistry::NotAvailableText));
    });
    addAction(help, QStringLiteral("OtvorExplorer"), u8("&Preskúmať priečinok aplikácie"), {},
              [this] { outsideTools().openProgramFolder(m_.paths.programFolder()); });
    addAction(help, QStringLiteral("OaplikaciiMI"), u8("&O programe"), {}, [this] { OaplikaciiMIClick(); });

    addAction(nullptr, QStringLiteral("KoniecMI"), u8("&Koniec"), {}, [this] { close(); });
    bar->addAction(action(QStringLiteral("KoniecMI")));
    // The exchange-folder adapters and their actions; hidden until an adapter exists.
    QMenu* adapters = newMenu(QStringLiteral("mmiRozhrania"), u8("Rozhrania"));
    adapters->menuAction()->setVisible(false);
    // The firm choice is on the Program and the Settings menu, with one key.
    shareShortcut(QStringLiteral("VyberFirmuMI"), QStringLiteral("FirmyNastMI"), QKeySequence(Qt::CTRL | Qt::Key_F));
}

void TMainForm::buildAgendaBar()
{
    struct Item {
        const char* caption;
        TTypAgendy agenda;
        bool visible;
    };
    const std::vector<std::pair<const char*, std::vector<Item>>> groups = {
        {"Denník / Adresy",
         {{"DPH", agDPH, true}, {"Účtovný denník", agUD, true}, {"Peňažný denník", agPD, true},
          {"Pokladničná kniha", agPokl, true}, {"Bankové výpisy", agBV, true}, {"Príkazy na úhradu", agBP, true},
          {"Kniha jázd", agKJ, false}, {"Adresy", agAD, true}}},
        {"Faktúry, pohľ., záv.",
         {{"Faktúry vydané", agFV, true}, {"Faktúry prijaté", agFP, true}, {"Generátor faktúr", agGenFa, true},
          {"Ostatné pohľadávky", agPH, true}, {"Ostatné záväzky", agZV, true}, {"Zápočty", agZapoc, true},
          {"Bankové výpisy", agBV, true}, {"Príkazy na úhradu", agBP, true}, {"Adresy", agAD, true}}},
        {"Pomocné knihy",
         {{"Objednávky prijaté", agOP, true}, {"Objednávky vydané", agOV, true}, {"Zákazky", agZK, true},
          {"Pokladničná kniha", agPokl, true}, {"Majetok", agMV, true}, {"Drobný majetok", agMD, true},
          {"Ceniny", agCE, true}, {"Kniha jázd", agKJ, true}, {"Čerpanie PHM", agKT, true},
          {"Nepeňažné operácie", agNpOp, false}, {"Adresy", agAD, true}}},
        {"Sklad", {{"Karty", agSK, true}, {"Pohyby", agSP, true}, {"Zákazky", agZK, false}, {"Adresy", agAD, true}}},
    };
    QList<QIcon> images;
    QHash<int, int> imageOf;   // agenda -> index in images
    for (const auto& [caption, items] : groups) {
        ui::TGXOutlookItems& g = OutlookBar->Add();
        g.setCaption(u8(caption));
        for (const Item& it : items) {
            ui::TGXOutlookItem& item = g.Add();
            item.setCaption(u8(it.caption));
            item.setVisible(it.visible);
            item.Tag = int(it.agenda);
            const TTypAgendy agenda = it.agenda;
            item.OnClick = [this, agenda] { openAgenda(agenda); };
            if (!imageOf.contains(int(agenda))) {
                imageOf.insert(int(agenda), int(images.size()));
                images << AgendaIcons::icon(agenda);
            }
            item.setImageIndex(imageOf.value(int(agenda)));
        }
    }
    OutlookBar->setImages(images, QSize(32, 32));
    // The caption belongs to the entry as much as its icon: a click on it opens the agenda.
    OutlookBar->model().OnItemTextClick = [](ui::TGXOutlookItem& item) {
        if (item.Enabled())
            item.Click();
    };
}

void TMainForm::buildStatusBar()
{
    const int widths[8] = {120, 0, 110, 200, 220, 0, 0, 70};
    for (int i = 0; i < 8; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("MainStatusBarPanel%1").arg(i));
        l->setFixedWidth(widths[i]);
        l->setVisible(widths[i] > 0);
        statusPanels[i] = l;
        statusBar()->addWidget(l);
    }
    statusBar()->setObjectName(QStringLiteral("MainStatusBar"));
    statusPanels[5]->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    statusPanels[6]->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    statusPanels[5]->installEventFilter(this);
    statusPanels[6]->installEventFilter(this);
}

void TMainForm::buildDeveloperBar()
{
    Panel2 = addToolBar(QStringLiteral("Panel2"));
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto add = [this](const QString& name, const QString& hint, std::function<void()> handler, bool checkable = false) {
        QAction* a = Panel2->addAction(hint);
        a->setObjectName(name);
        a->setToolTip(hint);
        a->setCheckable(checkable);
        connect(a, &QAction::triggered, this, [handler] { handler(); });
        actions_[name] = a;
        return a;
    };
    auto sized = [this](int w, int h) { return [this, w, h] { resize(w, h); }; };
    add(QStringLiteral("btnNazovOkna"), u8("Názov okna"), [this] { action(QStringLiteral("NazovOknaMI"))->trigger(); });
    add(QStringLiteral("btnPanelAgenda"), u8("Panel Agenda"), [this] { action(QStringLiteral("PanelAgendaMI"))->trigger(); });
    add(QStringLiteral("btnPanelNastrojov"), u8("Panel nástrojov"),
        [this] { action(QStringLiteral("PanelNastrojovMI"))->trigger(); });
    add(QStringLiteral("btnDataSet"), u8("Povodna velkost (iba pre ladenie)"), [this] {
        if (StavOkien() > 0)
            return;
        QString name;
        if (!m_.dm->dialogs().InputMaskedText(u8("Zobrazenie DataSet-u"), u8("Zadaj meno tabulky : "), name, QString(), 0))
            return;
        if (shellContext().testMode() && m_.dm->AktFirma > 0)
            showDataSet(name.trimmed());
    });
    add(QStringLiteral("btn640"), u8("640x480 (iba pre ladenie)"), sized(640, 480));
    add(QStringLiteral("btn800"), u8("800x600 (iba pre ladenie)"), sized(800, 600));
    add(QStringLiteral("btn1024"), u8("1024x768 (iba pre ladenie)"), sized(1024, 768));
    add(QStringLiteral("btnCountry"), u8("SK <---> CZ"), [this] {
        StartupOptions& o = shellContext().options;
        o.country = o.czech() ? common::CountryVariant::Slovak : common::CountryVariant::Czech;
        AktualizujMainMenuAPanelAgiend();
        AktualizujMainStatusBar();
        if (m_.dm->AktFirma > 0) {
            m_.dm->ZatvorVsetkyDbf();
            m_.dm->OtvorNezatvaracieDbf();
        }
        Napln_SL_DPH();
    }, true);
    add(QStringLiteral("btnProgramType"), u8("JU <---> PU"), [this] {
        m_.dm->setAccountingMode(!shellContext().singleEntry(), true);
        if (m_.dm->AktFirma > 0) {
            m_.dm->ZatvorVsetkyDbf();
            m_.dm->OtvorNezatvaracieDbf();
        }
    }, true);
    add(QStringLiteral("btnPrava"), u8("Práva"), [this] {
        if (m_.dm->AktFirma <= 0 || !m_.dm->cfg.cfgPravo)
            return;
        m_.dm->cfg.cfgPravo->setValue(!m_.dm->cfg.cfgPravo->Value());
        m_.dm->cfg.setRightsInForce(m_.dm->cfg.cfgPravo->Value() && shellContext().developerMode());
        m_.syncRights();
        EnableDisableNastPravUziv();
    }, true);
    add(QStringLiteral("btnLadenie"), u8("Ladenie"), [this] {
        shellContext().options.developerMode = !shellContext().options.developerMode;
        AktualizujMainMenuAPanelAgiend();
    }, true);
    add(QStringLiteral("btnTest"), u8("TEST"), [this] {
        shellContext().options.testMode = !shellContext().options.testMode;
        AktualizujMainMenuAPanelAgiend();
    }, true);
}

QAction* TMainForm::action(const QString& name) const
{
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* TMainForm::menu(const QString& name) const
{
    const auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

QWidget* TMainForm::agendaWindow(TTypAgendy agenda) const
{
    const auto it = windows_.find(agenda);
    return it == windows_.end() ? nullptr : it->second.data();
}

// --- state ------------------------------------------------------------------------------------

void TMainForm::AktualizujMainMenuAPanelAgiend()
{
    const ShellContext& c = shellContext();
    const MenuVisibility v = MainWindowRules::menuVisibility(c.czech(), c.developerMode(), c.singleEntry());
    for (const QString& name : MainWindowRules::ruledItems()) {
        if (name.startsWith(u"bar")) {
            const int g = name.mid(3, 1).toInt();
            const int i = name.mid(5).toInt();
            if (g < OutlookBar->Count() && i < OutlookBar->Groups(g).Count())
                OutlookBar->Groups(g).Items(i).setVisible(v.isVisible(name));
        } else if (QAction* a = action(name)) {
            a->setVisible(v.isVisible(name));
        }
    }
    if (OutlookBar->Count() > 2)
        OutlookBar->Groups(2).setCaption(u8("Pomocné knihy"));
    EnableDisableNastPravUziv();
}

void TMainForm::EnableDisableNastPravUziv()
{
    const bool rights = shellContext().rightsMode();
    for (const char* name : {"NastUzivPrav1MI", "NastUzivPrav2MI"}) {
        QAction* a = action(QString::fromLatin1(name));
        if (!a)
            continue;
        a->setVisible(rights);
        a->setEnabled(rights && StavOkien() <= 0);
    }
    shareShortcut(QStringLiteral("NastUzivPrav2MI"), QStringLiteral("NastUzivPrav1MI"),
                  rights && StavOkien() <= 0 ? QKeySequence(Qt::CTRL | Qt::Key_U) : QKeySequence());
    if (QAction* b = action(QStringLiteral("btnPrava")))
        b->setChecked(rights);
}

void TMainForm::FormResize1()
{
    const bool none = StavOkien() <= 0;
    for (const char* name : {"UdrzbaOldMI", "TrendoMI", "Trendo0MI", "VyberFirmuMI", "FirmyNastMI", "ZmenaUzivMI"})
        if (QAction* a = action(QString::fromLatin1(name)))
            a->setEnabled(none);
    shareShortcut(QStringLiteral("VyberFirmuMI"), QStringLiteral("FirmyNastMI"),
                  none ? QKeySequence(Qt::CTRL | Qt::Key_F) : QKeySequence());
    const bool noEditor = StavOkien() < 2;
    OutlookBar->setEnabled(noEditor);
    menu(QStringLiteral("AgendyMenu"))->setEnabled(noEditor);
    action(QStringLiteral("FileExitMI"))->setEnabled(noEditor);
    action(QStringLiteral("KoniecMI"))->setEnabled(noEditor);
    EnableDisableNastPravUziv();
}

void TMainForm::updateCaption()
{
    const data::TDM& dm = *m_.dm;
    QString t = Titul;
    if (dm.AktFirma > 0) {
        QString name;
        if (m_.firms->locateFirm(dm.AktFirma))
            name = m_.firms->Firmy[QStringLiteral("NAZOV")].asString().trimmed();
        t += QStringLiteral("~%1-%2").arg(dm.AktFirma).arg(name);
        t += QStringLiteral("~Účt.dátum: ") + dm.UctovnyDatum.toString(QStringLiteral("dd.MM.yyyy"));
        if (dm.FirNast.active() && !dm.FirNast.isEmpty())
            t += QStringLiteral("~Účt.obdobie: ")
                 + dm.FirNast[QStringLiteral("UCT_OBD_1")].asDate().toString(QStringLiteral("dd.MM.yyyy")) + u'-'
                 + dm.FirNast[QStringLiteral("UCT_OBD_2")].asDate().toString(QStringLiteral("dd.MM.yyyy"));
    }
    setWindowTitle(t);
}

void TMainForm::NastavTypProgramu()
{
    Titul = QStringLiteral("Zelk ")
            + (shellContext().singleEntry() ? u8("Jednoduché účtovníctvo") : u8("Podvojné účtovníctvo"))
            + QStringLiteral(" + sklad");
    updateCaption();
    AktualizujMainMenuAPanelAgiend();
    if (QAction* b = action(QStringLiteral("btnProgramType")))
        b->setChecked(shellContext().singleEntry());
}

void TMainForm::AktualizujMainStatusBar()
{
    const ShellContext& c = shellContext();
    statusPanels[0]->setText(MainWindowRules::versionPanelText(ProgramVersionText, c.developerMode(), c.czech()));
    const bool devPanel = c.developerMode() && !c.options.toolBarHidden;
    statusPanels[6]->setFixedWidth(devPanel ? 100 : 0);
    statusPanels[6]->setVisible(devPanel);
    data::TDM& dm = *m_.dm;
    const int user = c.userId();
    if (user > 0) {
        QString meno, priezv;
        bool read = true;
        try {
            meno = dm.NastUziv[QStringLiteral("MENO")].asString();
            priezv = dm.NastUziv[QStringLiteral("PRIEZV")].asString();
        } catch (...) {
            read = user == 1;
        }
        if (read)
            statusPanels[4]->setText(MainWindowRules::userPanelText(user, meno, priezv));
        try {
            const db::Field& n = dm.NastUziv[QStringLiteral("PANELNAZOV")];
            const db::Field& a = dm.NastUziv[QStringLiteral("PANELAGEND")];
            panelNazov_ = n.isNull() || n.asBoolean();
            panelAgend_ = a.isNull() || a.asBoolean();
        } catch (...) {
        }
    }
    applyPanelFlags();
    statusBar()->update();
}

void TMainForm::applyPanelFlags()
{
    Panel1->setVisible(panelAgend_);
    Panel5->setVisible(!panelAgend_);
    action(QStringLiteral("PanelAgendaMI"))->setChecked(panelAgend_);
    action(QStringLiteral("NazovOknaMI"))->setChecked(panelNazov_);
    setMinimumWidth(MainWindowRules::minimumWidth(panelAgend_, Panel1->width(), Splitter1->handleWidth(),
                                                  Panel5->width()));
}

void TMainForm::storeUserFlag(const char* field, bool on)
{
    db::Table& u = m_.dm->NastUziv;
    if (!u.active() || u.isEmpty())
        return;
    u.edit();
    u[QString::fromLatin1(field)].setAsBoolean(on);
    u.post();
}

void TMainForm::NastavBounds()
{
    data::TDM& dm = *m_.dm;
    // The stored bounds are checked against the whole desktop (every screen's available area).
    const QList<QRect> areas = ui::availableAreas();
    QRect desktop;
    for (const QRect& a : areas)
        desktop |= a;
    const QSize screen(desktop.right() + 1, desktop.bottom() + 1);
    MainWindowRules::Placement p;
    auto stored = [](const db::Table& t) {
        return MainWindowRules::Stored{t[QStringLiteral("LEFT")].asFloat(), t[QStringLiteral("TOP")].asFloat(),
                                       t[QStringLiteral("WIDTH")].asFloat(), t[QStringLiteral("HEIGHT")].asFloat()};
    };
    if (dm.Aktual_Id_Uziv != 1 && dm.FirPrPr.active() && !dm.FirPrPr.isEmpty()) {
        showNormal();
        p = MainWindowRules::fromUserRecord(stored(dm.FirPrPr));
    } else if (m_.firms->Firmy.active() && m_.firms->locateFirm(dm.AktFirma)) {
        p = MainWindowRules::fromFirmList(stored(m_.firms->Firmy), screen);
    }
    if (p.apply && p.maximised)
        showMaximized();
    else if (p.apply && p.rect.width() > 0 && p.rect.height() > 0)
        placeWindow(p.rect);
    else if (!isMaximized())
        placeWindow(geometry());
    update();
    if (bSpustAgendu && dm.NastUziv.active() && !dm.NastUziv.isEmpty()
        && !dm.NastUziv[QStringLiteral("AGENDALAST")].isNull()) {
        const TTypAgendy last = AgendaCatalog::lastAgendaToReopen(int(dm.NastUziv[QStringLiteral("AGENDALAST")].asInteger()));
        if (last != agNO)
            openAgenda(last);
    }
}

void TMainForm::placeWindow(const QRect& placement)
{
    // The placement is the window's own rectangle; with the decoration round it, it is
    // pulled onto a screen with the title bar below the screen's top. A placement whose
    // frame is on a screen stays exactly as it was.
    const QMargins m = ui::frameMargins(this);
    const QRect placed = ui::placeOnScreen(placement.marginsAdded(m), ui::availableAreas());
    setGeometry(placed.marginsRemoved(m));
}

// --- start-up ---------------------------------------------------------------------------------

void TMainForm::FormShow()
{
    switcher_.StavOkien = 0;
    switcher_.AktivnyForm = agNO;
    const StartupOptions& o = shellContext().options;
    m_.dm->UctovnyDatum = o.date.isValid() && o.date > QDate(1899, 12, 31) ? o.date : QDate::currentDate();

    if (QFileInfo::exists(QDir(m_.paths.programFolder()).filePath(QStringLiteral("news.txt"))))
        Tnewsform::showNews(m_.paths.programFolder(), QStringLiteral("news.txt"), windowTitle(), this);

    m_.prepareSharedFolder();
    if (o.firm > 0 && !m_.firms->locateFirm(o.firm)) {
        // A firm number that names no firm: the list is shown to choose one.
        StartupOptions::reportProblems({QStringLiteral("Firma číslo %1 neexistuje.").arg(o.firm)}, m_.dm->dialogs());
        m_.opening->firOption = 0;
        m_.firms->UmiestniPriStarte(0);
    } else {
        m_.firms->UmiestniPriStarte(o.firm);
    }
    AktualizujMainStatusBar();
    QMetaObject::invokeMethod(this, [this] { WMVyberFirmy(); }, Qt::QueuedConnection);
}

void TMainForm::WMVyberFirmy()
{
    update();
    try {
        m_.chooseFirm(true);
    } catch (...) {
        if (splash)
            splash->deleteLater();
        throw;
    }
    if (splash)
        splash->deleteLater();
    QApplication::restoreOverrideCursor();
    if (m_.opening->bKoncime) {
        close();
        return;
    }
    NastavBounds();
}

bool TMainForm::chooseFirm()
{
    const int before = m_.dm->AktFirma;
    m_.chooseFirm(false);
    return m_.dm->AktFirma != before;
}

// --- openers ----------------------------------------------------------------------------------

bool TMainForm::checkAgendaRight(TTypAgendy agenda)
{
    const AgendaEntry* e = AgendaCatalog::find(agenda);
    if (!e)
        return false;
    if (agenda == agEKasa) {
        const int type = m_.dm->cfg.cfgFTTyp ? int(m_.dm->cfg.cfgFTTyp->Value()) : -1;
        return type >= 59 && type <= 79;
    }
    const bool single = shellContext().singleEntry();
    if (shellContext().rightsMode()) {
        QString code = QString::fromLatin1(e->rightsCode);
        if (agenda == agDPH)
            code = single ? QStringLiteral("PD") : QStringLiteral("UD");
        return code.isEmpty() || m_.rights->HasAgendaRightsEx(agenda, {code}, true);
    }
    TTypAgendy read = e->readRight;
    if (agenda == agDPH)
        read = single ? agPD : agUD;
    return read == agNO || m_.opening->MaPravoCitat2(read);
}

void TMainForm::openAgenda(TTypAgendy agenda)
{
    if (m_.dm->AktFirma <= 0 || !checkAgendaRight(agenda))
        return;
    switcher_.openList(agenda);
}

AgendaSwitcher::Windows TMainForm::agendaWindows()
{
    AgendaSwitcher::Windows w;
    w.exists = [this](TTypAgendy a) { return agendaWindow(a) != nullptr; };
    w.visible = [this](TTypAgendy a) {
        QWidget* win = agendaWindow(a);
        return win && win->isVisible();
    };
    w.create = [this](TTypAgendy a, TTypAgendy parent) {
        if (QWidget* old = agendaWindow(a))
            old->deleteLater();
        windows_.erase(a);
        const AgendaEntry* e = AgendaCatalog::find(a);
        if (!e)
            return false;
        QWidget* win = FormRegistry::instance().createWindow(QString::fromLatin1(e->listClass), m_.dm->dialogs());
        if (!win)
            return false;
        if (auto* child = qobject_cast<TChildForm*>(win)) {
            child->Agenda = a;
            child->NadradenyForm = parent;
        }
        win->setParent(Panel7);
        Panel7->layout()->addWidget(win);
        windows_[a] = win;
        return true;
    };
    w.show = [this](TTypAgendy a) {
        if (QWidget* win = agendaWindow(a))
            win->show();
    };
    w.close = [this](TTypAgendy a) {
        QWidget* win = agendaWindow(a);
        if (auto* child = qobject_cast<TChildForm*>(win))
            child->Close(true);
        else if (win)
            win->close();
    };
    w.release = [this](TTypAgendy a) {
        if (QWidget* win = agendaWindow(a))
            win->deleteLater();
        else
            QApplication::beep();
        windows_.erase(a);
    };
    w.detach = [this](TTypAgendy a) {
        if (QWidget* win = agendaWindow(a))
            win->hide();
    };
    w.attach = [this](TTypAgendy a) {
        if (QWidget* win = agendaWindow(a))
            win->show();
    };
    w.setBolChildForm = [this](TTypAgendy list, TTypAgendy editor) {
        if (auto* child = qobject_cast<TChildForm*>(agendaWindow(list)))
            child->BolChildForm = editor;
    };
    w.formResize1 = [this] { FormResize1(); };
    w.clearExceptions = [this](TTypAgendy a) { m_.rights->ClearAgendaExceptions({a}); };
    w.rightsMode = [] { return shellContext().rightsMode(); };
    return w;
}

void TMainForm::postZrusAgendu(TTypAgendy agenda)
{
    QMetaObject::invokeMethod(this, [this, agenda] { switcher_.ZrusExistChildForm(agenda); }, Qt::QueuedConnection);
}

void TMainForm::postSchovajNadradeny(TTypAgendy parent)
{
    QMetaObject::invokeMethod(this, [this, parent] { switcher_.SchovajNadradenyForm(parent); }, Qt::QueuedConnection);
}

void TMainForm::postZobrazNadradeny(TTypAgendy parent, TTypAgendy editor)
{
    QMetaObject::invokeMethod(
        this, [this, parent, editor] { switcher_.ZobrazNadradenyForm(parent, editor); }, Qt::QueuedConnection);
}

void TMainForm::postZauctuj(TTypAgendy, int)
{
    // Posting into the journals arrives with the journal agendas.
}

void TMainForm::postUhrada(int)
{
    // The payment commands belong to the invoice lists, which arrive with invoicing.
}

// --- settings, users, firm --------------------------------------------------------------------

void TMainForm::openSettings(const QString& page, const QString& rightsKey)
{
    if (m_.dm->AktFirma <= 0)
        return;
    TNastavForm::Open(page, rightsKey);
}

void TMainForm::ZmenaUzivMIClick()
{
    if (StavOkien() > 0 || m_.dm->AktFirma <= 0)
        return;
    ui::IUserDialogs& dialogs = m_.dm->dialogs();
    const QString main = m_.opening->VratHlHesloFirmy(m_.dm->AktFirma);
    if (main.isEmpty() && !shellContext().developerMode()) {
        dialogs.MsgInfo(u8("Nie je nastavené hlavné heslo."));
        return;
    }
    QString typed;
    if (!dialogs.inputPassword(u8("Zmena užívateľa"), u8("Zadajte heslo:"), typed, 10))
        return;
    if (m_.opening->isAdministratorPassword(m_.dm->AktFirma, typed)) {
        m_.dm->Aktual_Id_Uziv = 1;
    } else if (!m_.opening->JeTakeHeslo(m_.dm->AktFirma, typed)) {
        dialogs.MsgError(u8("Nesprávne heslo!"));
        return;
    }
    m_.dm->ZatvorVsetkyDbf();
    m_.dm->OtvorNezatvaracieDbf();
    m_.syncRights();
    AktualizujMainStatusBar();
    NastavBounds();
}

void TMainForm::NastUzivPrav2MIClick()
{
    if (m_.dm->AktFirma <= 0)
        return;
    if (m_.dm->Aktual_Id_Uziv != 1) {
        QString typed;
        if (!m_.dm->dialogs().inputPassword(u8("Hlavné heslo"), u8("Zadajte heslo:"), typed, 12))
            return;
        if (!m_.opening->isAdministratorPassword(m_.dm->AktFirma, typed)) {
            m_.dm->dialogs().MsgError(u8("Nesprávne heslo!"));
            return;
        }
    }
    TUzivPravForm form(this);
    form.exec();
}

void TMainForm::VyberFirmuMIClick()
{
    if (StavOkien() > 0)
        return;
    if (shellContext().rightsMode() && !m_.rights->HasAgendaRightsEx(agNast, {QStringLiteral("NAST_DEFFIR")}, true))
        return;
    if (chooseFirm())
        NastavBounds();
}

// --- tools ------------------------------------------------------------------------------------

void TMainForm::Napln_SL_DPH()
{
    data::TDM& dm = *m_.dm;
    slDph_.clear();
    if (!dm.vat.DphVzor.active())
        return;
    QStringList rates;
    slDph_ = MainWindowTools::vatChoices(dm.vat.DphVzor, dm.UctovnyDatum, &rates);
    dm.vat.SL_aktualne_sadzby_DPH = rates;
}

void TMainForm::WMSadzbyDPH(int fault, int value)
{
    m_.dm->dialogs().MsgError(MainWindowTools::vatWarningText(fault, value));
    if (!MainWindowTools::vatWarningOpensSettings(fault))
        return;
    // Straight to the rates: in the open settings window, else in a new one.
    if (auto* open = qobject_cast<TNastavForm*>(QApplication::activeModalWidget())) {
        open->setActivePage(QStringLiteral("pProgram"));
        if (QWidget* rate = open->findChild<QWidget*>(QStringLiteral("DbEditNum1")))
            rate->setFocus();
        return;
    }
    openSettings(QStringLiteral("pProgram"), QString());
}

void TMainForm::MesaloInicial()
{
    menu(QStringLiteral("MesaloMenu"))->menuAction()->setVisible(false);
    TMesaloNast& msl = TMesaloNast::process();
    if (!msl.MslActive)
        return;
    // Only an absolute folder is made: a path of another system must not become a folder
    // named after it beside the program.
    const QString path = msl.MslPath.trimmed();
    const bool usable = QDir::isAbsolutePath(path) && (QFileInfo(path).isDir() || QDir().mkpath(path));
    if (!usable) {
        msl.MslActive = false;
        m_.dm->dialogs().MsgError(u8("Cesta %1 pre Mesalo neexistuje.\n\r Zmente cestu v nastavení programu.").arg(path));
        return;
    }
    if (msl.MslAutoImport && mesaloImport)
        actMslStartExecute();
    else
        actMslStopExecute();
    menu(QStringLiteral("MesaloMenu"))->menuAction()->setVisible(true);
}

void TMainForm::actMslStartExecute()
{
    TMesaloNast& msl = TMesaloNast::process();
    if (!msl.MslAutoImport) {
        m_.dm->dialogs().MsgInfo(u8("Automatický import výdajok nie je povolený v nastavení programu."));
        return;
    }
    if (!mesaloImport) {
        m_.dm->dialogs().MsgInfo(QString::fromUtf8(FormRegistry::NotAvailableText));
        return;
    }
    delete mesaloWatch_;
    mesaloWatch_ = new QFileSystemWatcher({msl.MslPath.trimmed()}, this);
    connect(mesaloWatch_, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (mesaloImport)
            mesaloImport();
    });
    action(QStringLiteral("actMslStart"))->setVisible(false);
    action(QStringLiteral("actMslStop"))->setVisible(true);
}

void TMainForm::actMslStopExecute()
{
    delete mesaloWatch_;
    mesaloWatch_ = nullptr;
    action(QStringLiteral("actMslStart"))->setVisible(true);
    action(QStringLiteral("actMslStop"))->setVisible(false);
}

void TMainForm::EdiInitial()
{
    data::TDM& dm = *m_.dm;
    const bool uses = dm.FirNast.active() && !dm.FirNast.isEmpty() && dm.FirNast[QStringLiteral("POUZ_EDI")].asBoolean()
                      && dm.cfg.cfgEdiMonitoring && dm.cfg.cfgEdiMonitoring->Value();
    QString folder;
    if (dm.NastCest.active() && !dm.NastCest.isEmpty())
        folder = dm.NastCest[QStringLiteral("EDI")].asString().trimmed();
    ediFolder_ = folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("IN"));
    if (uses && !ediFolder_.isEmpty() && QFileInfo(ediFolder_).isWritable()) {
        statusPanels[5]->setFixedWidth(30);
        statusPanels[5]->show();
        if (!ediOn_) {
            ediWatch_ = new QFileSystemWatcher({ediFolder_}, this);
            connect(ediWatch_, &QFileSystemWatcher::directoryChanged, this,
                    [this] { QTimer::singleShot(250, this, [this] { ediRefresh(); }); });
            ediOn_ = true;
        }
        ediRefresh();
    } else {
        statusPanels[5]->setFixedWidth(0);
        statusPanels[5]->hide();
        if (ediOn_) {
            delete ediWatch_;
            ediWatch_ = nullptr;
            ediOn_ = false;
            ediFiles_.clear();
        }
        statusPanels[5]->clear();
    }
}

void TMainForm::ediRefresh()
{
    ediFiles_ = MainWindowTools::ediMessagesIn(ediFolder_);
    statusPanels[5]->setText(ediFiles_.isEmpty() ? QString() : QStringLiteral(" EDI"));
}

void TMainForm::ManualMIClick(bool withExamples)
{
    const QString folder = m_.paths.programFolder();
    const QString file = withExamples ? QDir(folder).filePath(QStringLiteral("Manual_s_prikladmi.pdf"))
                                      : MainWindowTools::manualFile(folder, shellContext().singleEntry());
    outsideTools().openManual(file);
}

void TMainForm::openMakersPage()
{
    outsideTools().openMakersPage();
}

OutsideTools TMainForm::outsideTools()
{
    return OutsideTools(m_.dm->dialogs(), this);
}

void TMainForm::NovinkyMIClick()
{
    const QString folder = m_.paths.programFolder();
    const QString file = QFileInfo::exists(QDir(folder).filePath(QStringLiteral("news.txt"))) ? QStringLiteral("news.txt")
                                                                                              : QStringLiteral("news.rtf");
    Tnewsform::showNews(folder, file, QString(), this);
}

void TMainForm::OaplikaciiMIClick()
{
    TOApForm form(TOApForm::Facts::fromProgram(), this);
    form.exec();
}

void TMainForm::OkamzitaPomocMIClick()
{
    outsideTools().openHelp(MAPHelpFile);
}

void TMainForm::TrendoMIClick()
{
    if (m_.dm->AktFirma <= 0)
        return;
    if (shellContext().rightsMode() ? !m_.rights->HasAgendaRightsEx(agAnl, {QStringLiteral("ANL")}, true)
                                    : !m_.opening->MaPravoCitat2(agAnl))
        return;
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Trendo"));
    if (!QFileInfo::exists(program)) {
        m_.dm->dialogs().MsgInfo(QString::fromUtf8(FormRegistry::NotAvailableText));
        return;
    }
    setEnabled(false);
    QProcess p;
    p.start(program, MainWindowTools::trendoArguments(m_.paths.programFolder(), m_.dm->AktFirma,
                                                      shellContext().singleEntry()));
    while (p.state() != QProcess::NotRunning) {
        QApplication::processEvents(QEventLoop::AllEvents, 100);
        p.waitForFinished(100);
    }
    setEnabled(true);
}

void TMainForm::showDataSet(const QString& tableName)
{
    db::Table* table = m_.dm->NajdiTabulku(tableName);
    if (!table)
        return;
    QDialog viewer(this);
    viewer.setWindowTitle(u8("Zobrazenie DataSet-u") + QStringLiteral(" - ") + tableName);
    auto* layout = new QVBoxLayout(&viewer);
    db::DataSource source(table);
    auto* grid = new ui::DbGrid(&viewer);
    grid->setReadOnly(true);
    grid->setDataSource(&source);
    layout->addWidget(grid);
    viewer.resize(800, 500);
    viewer.exec();
}

// --- keys, events, closing --------------------------------------------------------------------

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched == statusPanels[5] && !ediFiles_.isEmpty()) {
        m_.dm->dialogs().MsgInfo(
            MainWindowTools::ediSummary(MainWindowTools::countEdiFolder(ediFolder_, ediFiles_)));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (shellContext().developerMode())
        if (QAction* b = action(QStringLiteral("btn640")))
            b->setToolTip(QStringLiteral("%1 x %2 : minimum / aktual : %3 x %4 (iba pre ladenie)")
                              .arg(minimumWidth())
                              .arg(minimumHeight())
                              .arg(width())
                              .arg(height()));
}

void TMainForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && StavOkien() <= 0) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    MainClosing::Hooks h;
    h.stavOkien = [this] { return StavOkien(); };
    h.aktivnyForm = [this] { return AktivnyForm(); };
    h.closeAgenda = [this] {
        const TTypAgendy a = AktivnyForm();
        if (QWidget* win = agendaWindow(a)) {
            if (auto* child = qobject_cast<TChildForm*>(win))
                child->Close(false);
            win->deleteLater();
        }
        windows_.erase(a);
        switcher_.StavOkien = 0;
        switcher_.AktivnyForm = agNO;
    };
    h.maximised = [this] { return isMaximized(); };
    h.geometry = [this] { return geometry(); };
    h.backupAtExit = [this] {
        QVariantMap args{{QStringLiteral("automaticBackupAtExit"), true}};
        return FormRegistry::instance().hasModal(QStringLiteral("TUdrzbaForm"))
                   ? FormRegistry::instance().showModal(QStringLiteral("TUdrzbaForm"), m_.dm->dialogs(), args)
                         == ui::ModalResult::OK
                   : true;
    };
    MainClosing closing(*m_.dm, m_.firms.get(), m_.dm->dialogs(), h);
    closing.developerMode = shellContext().developerMode();
    closing.ending = m_.opening->bKoncime;
    if (m_.dm->AktFirma > 0 && !closing.FormCloseQuery()) {
        event->ignore();
        return;
    }
    b_chcem_skoncit = true;
    qApp->removeEventFilter(this);
    event->accept();
}

}  // namespace shell
