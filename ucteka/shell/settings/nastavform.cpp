#include "nastavform.h"

#include "ucteka/core/autobackup.h"

#include "ucteka/shell/settings/adapterssettingspage.h"
#include "ucteka/shell/settings/adresysettingspage.h"
#include "ucteka/shell/settings/exportimportsettingspage.h"
#include "ucteka/shell/settings/fakturysettingspage.h"
#include "ucteka/shell/settings/firmasettingspage.h"
#include "ucteka/shell/settings/knjazdsettingspage.h"
#include "ucteka/shell/settings/pendesettingspage.h"
#include "ucteka/shell/settings/pomocneknihysettingspage.h"
#include "ucteka/shell/settings/pristupsettingspage.h"
#include "ucteka/shell/settings/programsettingspage.h"
#include "ucteka/shell/settings/skladsettingspage.h"
#include "ucteka/shell/settings/ucdesettingspage.h"
#include "ucteka/shell/settings/vystupysettingspage.h"

#include "ucteka/core/userrights.h"
#include "ucteka/data/dm.h"
#include "ucteka/data/firmlist.h"
#include "ucteka/data/firmopening.h"
#include "ucteka/data/passwordcodec.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/mainhost.h"
#include "ucteka/shell/shellcontext.h"

#include "db/table.h"
#include "ui/formsetup.h"
#include "ui/iuserdialogs.h"
#include "ui/screenfit.h"
#include "ui/tabcycling.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QFileInfo>
#include <QVBoxLayout>

#include <functional>

namespace shell {

struct TNastavForm::PageInfo {
    const char* name;
    const char* caption;
    int helpContext;
    const char* rightsKey;   // empty: not governed by a page right
    std::function<SettingsPage*(SettingsContext&, QWidget*)> make;
};

namespace {

template <class Page>
std::function<SettingsPage*(SettingsContext&, QWidget*)> makePage()
{
    return [](SettingsContext& c, QWidget* p) { return new Page(c, p); };
}

}  // namespace

const std::vector<TNastavForm::PageInfo>& TNastavForm::pageTable()
{
    static const std::vector<PageInfo> table{
        {"pProgram", "Program", 203, "NAST_PRG", makePage<ProgramSettingsPage>()},
        {"pPenDe", "Peňažný denník", 3002, "NAST_D", makePage<PenDeSettingsPage>()},
        {"pUcDe", "Účtovný denník", 2002, "NAST_D", makePage<UcDeSettingsPage>()},
        {"pFaktury", "Pohľ., záv., faktúry", 1005, "NAST_PZF", makePage<FakturySettingsPage>()},
        {"pPomocneKnihy", "Pomocné knihy", 1006, "NAST_PKN", makePage<PomocneKnihySettingsPage>()},
        {"pKnJazd", "Kniha jázd", 6004, "NAST_KJ", makePage<KnJazdSettingsPage>()},
        {"pSklad", "Sklad", 5003, "NAST_SKL", makePage<SkladSettingsPage>()},
        {"pAdres", "Adresy", 227, "NAST_AD", makePage<AdresySettingsPage>()},
        {"pVystupy", "Výstup", 270, "NAST_V", makePage<VystupySettingsPage>()},
        {"pPristup", "Prístupové práva", 248, "", makePage<PristupSettingsPage>()},
        {"pFirma", "Firma", 205, "NAST_FIR", makePage<FirmaSettingsPage>()},
        {"pExportImport", "Export/Import", 283, "NAST_EI", makePage<ExportImportSettingsPage>()},
        {"tsAdapters", "Rozhrania", 295, "", makePage<AdaptersSettingsPage>()},
    };
    return table;
}

TNastavForm::TNastavForm(QWidget* parent) : QDialog(parent), closing_(*shellContext().dm, *shellContext().dialogs)
{
    ShellContext& sc = shellContext();
    setObjectName(QStringLiteral("NastavForm"));
    setWindowTitle(QString::fromUtf8(Caption));

    data::TDM& dm = *sc.dm;
    srcFirNast_.setDataSet(&dm.FirNast);
    srcNastPrg_.setDataSet(&dm.NastPrg);
    srcNastUziv_.setDataSet(&dm.NastUziv);
    srcFirPrPr_.setDataSet(&dm.FirPrPr);
    srcHBcfg_.setDataSet(&dm.HBcfg);
    srcNastCest_.setDataSet(&dm.NastCest);
    ctx_.dm = &dm;
    ctx_.dialogs = sc.dialogs;
    ctx_.shell = &sc;
    ctx_.FirNast = &srcFirNast_;
    ctx_.NastPrg = &srcNastPrg_;
    ctx_.NastUziv = &srcNastUziv_;
    ctx_.FirPrPr = &srcFirPrPr_;
    ctx_.HBcfg = &srcHBcfg_;
    ctx_.NastCest = &srcNastCest_;
    // The stock and logbook settings: the firm's own tables when it has them; a firm without
    // them (or with a damaged one) shows those pages unbound.
    auto openSettingsTable = [&dm](db::Table& t, const char* file, db::DataSource& src) -> db::DataSource* {
        t.setDatabase(&dm.Database);
        t.setTableName(QString::fromLatin1(file));
        try {
            if (!QFileInfo::exists(dm.Database.tablePath(t.tableName())))
                return nullptr;
            t.open();
            if (t.isEmpty())
                return nullptr;
        } catch (const std::exception&) {
            return nullptr;
        }
        src.setDataSet(&t);
        return &src;
    };
    ctx_.NastSklad = openSettingsTable(nastSklad_, "sknast.dbf", srcNastSklad_);
    ctx_.NastKnJ = openSettingsTable(nastKnJ_, "NastKnJ.dbf", srcNastKnJ_);
    if (ctx_.NastSklad)
        closing_.NastSklad = &nastSklad_;
    if (ctx_.NastKnJ)
        closing_.NastKnJ = &nastKnJ_;
    ctx_.ShowCisRady = [this](const QString& agenda, int maxWidth, const QString& specifik) {
        ShowCisRady(agenda, maxWidth, specifik);
    };
    ctx_.activatePage = [this](const QString& name) { setActivePage(name); };

    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    PanelBottom = new QWidget(this);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    auto* buttons = new QHBoxLayout(PanelBottom);
    buttons->addStretch();
    OKBtn = new QPushButton(QStringLiteral("&OK"), PanelBottom);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    StornoBtn = new QPushButton(QStringLiteral("Storno"), PanelBottom);
    StornoBtn->setObjectName(QStringLiteral("StornoBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(StornoBtn);
    layout->addWidget(PanelBottom);
    connect(OKBtn, &QPushButton::clicked, this, &TNastavForm::accept);
    connect(StornoBtn, &QPushButton::clicked, this, &TNastavForm::reject);

    addPages();
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (shown_)
            PageControl1Change();
    });
    wireClosing();
    // The masks of the date and IBAN edits of every page.
    ui::SetupFormControls(this);
    FormCreate();
    // Ctrl+Tab steps over the pages hidden for the firm's kind or by rights.
    ui::skipHiddenTabsIn(this);
    // As large as its largest page where the screen allows, no larger than the screen.
    resize(sizeHint());
    ui::fitToScreen(this);
    setFixedSize(size());
}

TNastavForm::~TNastavForm() = default;

void TNastavForm::addPages()
{
    for (const PageInfo& info : pageTable()) {
        SettingsPage* p = info.make(ctx_, PageControl1);
        if (p->objectName().isEmpty())
            p->setObjectName(QLatin1String(info.name));
        pages_.push_back(p);
        // A page taller or wider than the screen allows scrolls rather than pushing the
        // buttons off the screen.
        PageControl1->addTab(new ui::PageScrollArea(p, PageControl1), QString::fromUtf8(info.caption));
        if (auto* prg = qobject_cast<ProgramSettingsPage*>(p))
            program_ = prg;
    }
}

int TNastavForm::tabIndex(const SettingsPage* p) const
{
    for (int i = 0; i < PageControl1->count(); ++i)
        if (const auto* area = qobject_cast<const QScrollArea*>(PageControl1->widget(i)); area && area->widget() == p)
            return i;
    return -1;
}

SettingsPage* TNastavForm::page(const QString& name) const
{
    for (SettingsPage* p : pages_)
        if (p->objectName() == name)
            return p;
    return nullptr;
}

QString TNastavForm::activePageName() const
{
    const auto* area = qobject_cast<const QScrollArea*>(PageControl1->currentWidget());
    return area && area->widget() ? area->widget()->objectName() : QString();
}

bool TNastavForm::pageVisible(const QString& name) const
{
    SettingsPage* p = page(name);
    return p && PageControl1->isTabVisible(tabIndex(p));
}

void TNastavForm::setActivePage(const QString& name)
{
    if (SettingsPage* p = page(name); p && pageVisible(name))
        PageControl1->setCurrentIndex(tabIndex(p));
}

QDate TNastavForm::pickerDate() const
{
    return program_ ? program_->workingDate() : ctx_.dm->UctovnyDatum;
}

bool TNastavForm::Open(const QString& pageName, const QString& rightsKey)
{
    ShellContext& sc = shellContext();
    if (!sc.dm || !sc.dialogs)
        return false;
    if (sc.rightsMode() && !rightsKey.isEmpty() && sc.rights
        && !sc.rights->HasAgendaRightsEx(agNast, {rightsKey}, true))
        return false;
    QWidget* parent = sc.main && sc.main->workPanel() ? sc.main->workPanel()->window() : nullptr;
    TNastavForm form(parent);
    form.setActivePage(pageName.isEmpty() ? QStringLiteral("pProgram") : pageName);
    return form.exec() == QDialog::Accepted;
}

// --- creation and show ------------------------------------------------------------------------

void TNastavForm::FormCreate()
{
    // The cash journal belongs to single-entry firms, the accounting journal to double-entry ones.
    const bool single = ctx_.shell->singleEntry();
    if (SettingsPage* p = page(QStringLiteral("pPenDe")))
        PageControl1->setTabVisible(tabIndex(p), single);
    if (SettingsPage* p = page(QStringLiteral("pUcDe")))
        PageControl1->setTabVisible(tabIndex(p), !single);
    for (SettingsPage* p : pages_)
        p->createStep();
    PageControl1->setCurrentIndex(tabIndex(page(QStringLiteral("pProgram"))));
}

void TNastavForm::fillEmptyFirmDates()
{
    data::TDM& dm = *ctx_.dm;
    db::Table& firNast = dm.FirNast;
    if (!firNast.active() || firNast.isEmpty() || !ctx_.shell->firms)
        return;
    db::Table& firmy = ctx_.shell->firms->Firmy;
    if (!firmy.active())
        return;
    const int year =
        int(firmy.lookup(QStringLiteral("CISLO"), {db::Value(dm.AktFirma)}, QStringLiteral("UCROK")).toInt());
    if (year <= 1900)
        return;
    const std::pair<const char*, QDate> dates[] = {{"UCT_OBD_1", QDate(year, 1, 1)},
                                                   {"KONTDATUM", QDate(year, 1, 1)},
                                                   {"UCT_OBD_2", QDate(year, 12, 31)},
                                                   {"KONTDATUM2", QDate(year, 12, 31)}};
    bool any = false;
    for (const auto& [field, date] : dates)
        any = any || firNast[QLatin1String(field)].isNull();
    if (!any)
        return;
    // Written at once, as the refresh that follows would: they are defaults, not the user's edit.
    const bool wasEditing = data::SaveOrCancel::isEditing(firNast);
    if (!wasEditing)
        firNast.edit();
    for (const auto& [field, date] : dates)
        if (firNast[QLatin1String(field)].isNull())
            firNast[QLatin1String(field)].setAsDate(date);
    firNast.post();
}

void TNastavForm::FormShow()
{
    ctx_.loading = true;
    data::TDM& dm = *ctx_.dm;
    fillEmptyFirmDates();
    // Emptied as they are reported, so the window says it once.
    if (dm.cfg.forgetUnreadableSecrets() > 0)
        ctx_.dialogs->MsgInfo(QString::fromUtf8(SecretsLostText));
    for (db::Table* t : {&dm.FirNast, &dm.NastPrg})
        if (t->active() && !data::SaveOrCancel::isEditing(*t))
            t->refresh();
    for (SettingsPage* p : pages_)
        p->showStep();
    core::CheckBackupAge(&dm.NastPrg, ctx_.shell->developerMode(), QDate::currentDate(), *ctx_.dialogs);
    for (SettingsPage* p : pages_)
        p->loadItems();
    applyPageRights();
    ctx_.loading = false;
}

QString TNastavForm::pageRightsKey(const SettingsPage* p) const
{
    for (const PageInfo& info : pageTable())
        if (p->objectName() == QLatin1String(info.name))
            return QLatin1String(info.rightsKey);
    return p->rightsKey();
}

void TNastavForm::applyPageRights()
{
    ShellContext& sc = *ctx_.shell;
    if (!sc.rightsMode() || !sc.rights)
        return;
    const bool single = sc.singleEntry();
    // Hiding the current tab moves the tab widget on by itself; the opener's page decides.
    const QString wanted = activePageName();
    for (SettingsPage* p : pages_) {
        const QString name = p->objectName();
        // "NAST_D" governs the journal of the firm's kind only; the other one is not shown.
        if ((name == QLatin1String("pPenDe") && !single) || (name == QLatin1String("pUcDe") && single))
            continue;
        const QString key = pageRightsKey(p);
        if (key.isEmpty())
            continue;
        const int value = sc.rights->RightLevel(key);
        PageControl1->setTabVisible(tabIndex(p), value != 0);
        if (value != 0)
            p->applyRight(value);
    }
    // A page the opener asked for but the user may not see gives way to "Program".
    if (!pageVisible(wanted))
        PageControl1->setCurrentIndex(tabIndex(page(QStringLiteral("pProgram"))));
}

void TNastavForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (shown_)
        return;
    FormShow();
    shown_ = true;
    // Entering the page the opener chose (the dialog's activation).
    PageControl1Change();
}

// --- page switching ---------------------------------------------------------------------------

bool TNastavForm::passwordGate()
{
    ShellContext& sc = *ctx_.shell;
    if (sc.rightsMode() || !sc.opening)
        return true;
    const int firm = ctx_.dm->AktFirma;
    bool plain = false;
    const QString stored = sc.opening->VratHlHesloFirmy(firm, &plain);
    if (!data::PasswordCodec::hasPassword(stored, plain))
        return true;
    QString typed;
    if (!ctx_.dialogs->inputPassword(QString::fromUtf8(MainPasswordCaption), QStringLiteral("Zadajte heslo:"), typed, 12))
        return false;
    if (sc.opening->isAdministratorPassword(firm, typed))
        return true;
    ctx_.dialogs->MsgError(QString::fromUtf8(WrongPassword));
    return false;
}

void TNastavForm::restoreFirPrPr()
{
    db::Table& t = ctx_.dm->FirPrPr;
    if (!t.active() || data::SaveOrCancel::isEditing(t))
        return;
    t.setFiltered(false);
    const int rec = ctx_.shell->main ? ctx_.shell->main->firPrPrRecord() : 0;
    if (rec > 0 && rec <= t.recordCount())
        t.setRecNo(rec);
    else
        t.first();
}

void TNastavForm::PageControl1Change()
{
    if (changing_)
        return;
    const QString name = activePageName();
    if (name == enteredPage_)
        return;
    changing_ = true;
    if ((name == QLatin1String("pPristup") || name == QLatin1String("pFirma")) && !passwordGate()) {
        PageControl1->setCurrentIndex(tabIndex(page(QStringLiteral("pProgram"))));
        changing_ = false;
        enteredPage_.clear();
        PageControl1Change();
        return;
    }
    enteredPage_ = name;
    SettingsPage* p = page(name);
    if (name != QLatin1String("pPristup"))
        restoreFirPrPr();
    if (p) {
        HelpContext = p->helpContext();
        p->enterPage();
    }
    changing_ = false;
}

void TNastavForm::keyPressEvent(QKeyEvent* e)
{
    // "Firma" follows "Prístupové práva".
    if (e->key() == Qt::Key_Tab && (e->modifiers() & Qt::ControlModifier)
        && activePageName() == QLatin1String("pPristup")) {
        setActivePage(QStringLiteral("pFirma"));
        return;
    }
    QDialog::keyPressEvent(e);
}

// --- number series ----------------------------------------------------------------------------

void TNastavForm::ShowCisRady(const QString& agenda, int maxWidth, const QString& specifik)
{
    data::TDM& dm = *ctx_.dm;
    auto& ns = dm.numberSeries;
    ns.AgendaCisRad = agenda;
    ns.MaxAktRad = maxWidth;
    QVariantMap args{{QStringLiteral("agenda"), agenda},
                     {QStringLiteral("maxWidth"), maxWidth},
                     {QStringLiteral("specifik"), specifik}};
    if (agenda == QLatin1String("SP") || agenda == QLatin1String("SV")) {
        ns.SetFilterCislRadyPreSklad();
        args.insert(QStringLiteral("warehouseVisible"), true);
        args.insert(QStringLiteral("warehouse"), QString());
    } else if (agenda == QLatin1String("UDPP") || agenda == QLatin1String("UDPV")) {
        // The accounting journal's cash account is the firm's.
        const QString account =
            dm.FirNast.active() ? dm.FirNast[QStringLiteral("UCETPOKL")].asString().trimmed() : QString();
        ns.SetFilterCislRady(account);
        args.insert(QStringLiteral("account"), account);
        args.insert(QStringLiteral("accountVisible"), true);
    } else if (agenda == QLatin1String("PDPP") || agenda == QLatin1String("PDPV")) {
        const QString account = ctx_.shell->singleEntry() ? QStringLiteral("Pokl") : QString();
        ns.SetFilterCislRady(account);
        args.insert(QStringLiteral("account"), account);
        args.insert(QStringLiteral("accountVisible"), !account.isEmpty());
    } else if (agenda == QLatin1String("FV") || agenda == QLatin1String("FVX")) {
        ns.AgendaCisRadSpecif.clear();
        ns.SetFilterCislRady(QString());
        args.insert(QStringLiteral("proformaVisible"), true);
    } else {
        ns.AgendaCisRadSpecif = specifik;
        ns.SetFilterCislRady(specifik);
    }
    FormRegistry::instance().showModal(QStringLiteral("TInCislRadForm"), *ctx_.dialogs, args);
}

// --- closing ----------------------------------------------------------------------------------

void TNastavForm::wireClosing()
{
    ShellContext& sc = *ctx_.shell;
    auto& h = closing_.hooks;
    h.pagesCloseCheck = [this] {
        for (SettingsPage* p : pages_)
            if (!p->closeCheck())
                return false;
        return true;
    };
    h.workingDateChanged = [&sc](const QDate&) {
        // The invoicing and receivables modules take the date for new documents through
        // their own hooks when present; the main window rebuilds its VAT-rate lists.
        if (sc.main)
            sc.main->Napln_SL_DPH();
    };
    h.updateCaption = [&sc] {
        if (sc.main)
            sc.main->updateCaption();
    };
    h.storeItems = [this] {
        for (SettingsPage* p : pages_)
            p->storeItems();
    };
    // The edited user's permissions are written by the permissions page's afterClose.
    h.restoreFirPrPr = [this] { restoreFirPrPr(); };
    h.afterClose = [this](bool ok) {
        for (SettingsPage* p : pages_)
            p->afterClose(ok);
    };
    h.mainRefresh = [&sc] {
        if (!sc.main)
            return;
        sc.main->MesaloInicial();
        sc.main->EdiInitial();
        sc.main->AktualizujMainMenuAPanelAgiend();
    };
}

bool TNastavForm::FormCloseQuery(bool ok)
{
    ShellContext& sc = *ctx_.shell;
    closing_.czech = sc.czech();
    closing_.developerMode = sc.developerMode();
    closing_.administrator = sc.administrator();
    closing_.rightsChanged = ctx_.rightsChanged;
    switch (closing_.FormCloseQuery(ok, pickerDate())) {
    case SettingsClosing::Result::Close:
        return true;
    case SettingsClosing::Result::Stay:
        return false;
    case SettingsClosing::Result::BackToWorkingDate:
        setActivePage(QStringLiteral("pProgram"));
        if (program_)
            program_->focusWorkingDate();
        return false;
    }
    return false;
}

void TNastavForm::accept()
{
    if (FormCloseQuery(true))
        QDialog::accept();
}

void TNastavForm::reject()
{
    if (FormCloseQuery(false))
        QDialog::reject();
}

}  // namespace shell
