#include "ucteka/data/firmlist.h"

#include "ucteka/data/firmdatacopy.h"
#include "ucteka/data/firmeditfields.h"
#include "ucteka/data/firmvatregistrations.h"

#include "ucteka/core/programpaths.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/locktable.h"
#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/tablefiles.h"
#include "db/templatebuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

using data::FirmEditFields;
using data::FirmEditRules;
using data::FirmList;
using ui::ModalResult;
using ui::MsgDlgType;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Another program that has a firm open: it holds the firm's lock table with a read lock
// until told to go. Started before this process touches that lock table, so that the two
// share no open file.
class FirmOpenElsewhere {
public:
    explicit FirmOpenElsewhere(const QString& folder)
    {
        int toChild[2], toParent[2];
        if (pipe(toChild) != 0 || pipe(toParent) != 0)
            throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            db::LockTable firLoc(folder, QStringLiteral("FirLoc.DB"));
            firLoc.open();
            const char ready = firLoc.tryLock(db::LockKind::Read) ? 'y' : 'n';
            (void)!write(toParent[1], &ready, 1);
            char c = 0;
            (void)!read(toChild[0], &c, 1);
            _exit(0);
        }
        out_ = toChild[1];
        char reply = 0;
        ready_ = read(toParent[0], &reply, 1) == 1 && reply == 'y';
    }
    ~FirmOpenElsewhere()
    {
        const char c = 'q';
        (void)!write(out_, &c, 1);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    bool ready() const { return ready_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool ready_ = false;
};

class FirmListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        catalog = std::make_shared<db::SchemaCatalog>(db::SchemaCatalog::loadFolder(QStringLiteral(SCHEMA_DIR)));
        db::TemplateBuilder(*catalog).build(program.path());
        paths.setProgramFolder(program.path());
        core::ProgramPaths::process().setProgramFolder(program.path());
        session.setCatalog(catalog);
        const QString spol = paths.DataFolderPath(core::ProgramPaths::DataSpol);
        QDir().mkpath(spol);
        db::TableFiles::copyTable(QStringLiteral("Firmy"), paths.DataFolderPath(core::ProgramPaths::Data00Datas),
                                  spol, true);
        hooks.today = [] { return QDate(2026, 3, 15); };
        hooks.openFirm = [this] { return openFirm; };
        hooks.setAccountingMode = [this](const QString& t) {
            const bool changed = mode != t;
            mode = t;
            return changed;
        };
        hooks.openFirmAccountingType = [this] { return openFirmType; };
        hooks.rebuildMenus = [this] { ++menuRebuilds; };
        hooks.resetClosingAndOpening = [this](int firm) { resetFirms << firm; };
    }

    FirmList& list()
    {
        if (!list_) {
            list_ = std::make_unique<FirmList>(paths, &session, dialogs, hooks);
            list_->setSharedFolder(paths.DataFolderPath(core::ProgramPaths::DataSpol));
            list_->open();
        }
        return *list_;
    }

    // A row as it stands, numbers 0 for free rows.
    void addRow(int cislo, const QString& nazov, int ucrok = 0, int spoj = 0, int def = 0)
    {
        db::Table& t = list().Firmy;
        t.setFiltered(false);
        t.append();
        if (cislo > 0)
            t["CISLO"].setAsInteger(cislo);
        t["NAZOV"].setAsString(nazov);
        if (ucrok > 0)
            t["UCROK"].setAsInteger(ucrok);
        if (spoj > 0)
            t["SPOJCISFIR"].setAsInteger(spoj);
        if (def > 0)
            t["DEF"].setAsInteger(def);
        t.post();
        t.setFiltered(true);
    }

    // A firm folder made from the templates.
    QString makeFirmFolder(int cislo)
    {
        const QString folder = paths.DataFolderPath(cislo);
        QDir().mkpath(folder);
        data::FirmDataCopy(nullptr, data::FirmDataCopy::Mode::DoubleEntry).copy(paths.DataFolderPath(0), folder);
        return folder;
    }

    QVariant firstRow(int firm, const QString& table, const QString& field)
    {
        db::Database database;
        database.setFolder(paths.DataFolderPath(firm));
        db::Table t(&database, table);
        t.open();
        t.first();
        const db::Field& f = t[field];
        if (f.isNull())
            return {};
        return f.asString().trimmed();
    }

    QList<int> visibleFirms()
    {
        QList<int> result;
        db::Table& t = list().Firmy;
        const int keep = list().currentFirm();
        for (t.first(); !t.eof(); t.next())
            result << int(t["CISLO"].asInteger());
        list().locateFirm(keep);
        return result;
    }

    // The window's part for a new firm: name and year into the row, then post.
    FirmList::EditWindow newFirmWindow(const QString& mena, const QString& typ = QStringLiteral("P"))
    {
        return [this, mena, typ](FirmEditFields& f) {
            db::Table& t = list().Firmy;
            t.edit();
            t["NAZOV"].setAsString(QStringLiteral("Nová"));
            t["UCROK"].setAsInteger(2026);
            t["SPOJCISFIR"].setAsInteger(t["CISLO"].asInteger());
            t.post();
            f.menaDat = mena;
            f.Ucto_Typ = typ;
            FirmEditRules::calendarYear(2026, f.DatumUctOD, f.DatumUctDO);
            return true;
        };
    }

    testsupport::TempFolder program;
    std::shared_ptr<db::SchemaCatalog> catalog;
    core::ProgramPaths paths;
    db::Session session;
    testsupport::ScriptedDialogs dialogs;
    FirmList::Hooks hooks;
    std::unique_ptr<FirmList> list_;
    int openFirm = 0;
    QString mode = QStringLiteral("P");
    QString openFirmType;
    int menuRebuilds = 0;
    QList<int> resetFirms;
};

TEST_F(FirmListTest, NewFirmTakesFirstFreeRowOrAppends)
{
    addRow(1, "Alfa");
    addRow(2, "Beta");
    addRow(0, "");
    addRow(4, "Delta");
    EXPECT_EQ(list().reserveNewFirmRow(), 3);
    EXPECT_EQ(list().currentFirm(), 3);
    EXPECT_EQ(list().reserveNewFirmRow(), 5);
    EXPECT_EQ(visibleFirms(), (QList<int>{1, 2, 3, 4, 5}));
}

TEST_F(FirmListTest, NewFirmGetsFolderAndSettingsByCurrency)
{
    struct Case {
        const char* mena;
        bool limits;
    };
    for (const Case& c : {Case{"SKK", true}, Case{"EUR", false}}) {
        SCOPED_TRACE(c.mena);
        list_.reset();
        QDir(paths.DataFolderPath(1)).removeRecursively();
        QFile(paths.DataFolderPath(core::ProgramPaths::DataSpol) + "Firmy.dbf").remove();
        db::TableFiles::copyTable(QStringLiteral("Firmy"), paths.DataFolderPath(core::ProgramPaths::Data00Datas),
                                  paths.DataFolderPath(core::ProgramPaths::DataSpol), true);
        QFile(paths.DataFolderPath(0) + "zelkcr.in").open(QIODevice::WriteOnly);
        openFirmType = QStringLiteral("J");   // the open firm keeps single-entry books

        ASSERT_TRUE(list().Pridanie_Novej_Firmy(0, newFirmWindow(c.mena)));
        EXPECT_EQ(list().currentFirm(), 1);
        EXPECT_TRUE(QFileInfo::exists(paths.DataFolderPath(1) + "FIRNAST.DBF"));
        EXPECT_FALSE(QFileInfo::exists(paths.DataFolderPath(1) + "zelkcr.in"));
        EXPECT_EQ(firstRow(1, "NastPrg.dbf", "DEFMENA").toString(), u(c.mena));
        EXPECT_EQ(firstRow(1, "NastPrg.dbf", "UCTO_TYP").toString(), "P");
        EXPECT_FALSE(firstRow(1, "NastPrg.dbf", "DATZALOHY").isNull());
        EXPECT_EQ(firstRow(1, "FIRNAST.DBF", "UCT_OBD_2"), firstRow(1, "FIRNAST.DBF", "KONTDATUM2"));
        // The name given in the window is the firm's own name in its settings.
        EXPECT_EQ(firstRow(1, "FIRNAST.DBF", "FIRMA").toString().trimmed(), QString::fromUtf8("Nová"));
        // The templates carry the crown-to-euro changeover.
        EXPECT_EQ(firstRow(1, "NastPrg.dbf", "NEWMENA").toString(), "EUR");
        EXPECT_EQ(firstRow(1, "NastPrg.dbf", "OLDMENA").toString(), "SKK");
        EXPECT_EQ(firstRow(1, "FIRNAST.DBF", "NAHL_POVIN").isNull(), !c.limits);
        EXPECT_EQ(firstRow(1, "FIRNAST.DBF", "IS_OUT2").isNull(), !c.limits);
        // The mode followed the new firm for the copy and went back to the open firm's.
        EXPECT_EQ(mode, "J");
    }
}

TEST_F(FirmListTest, CancelledWindowLeavesNoFolder)
{
    addRow(1, "Alfa");
    const bool ok = list().Pridanie_Novej_Firmy(0, [this](FirmEditFields&) {
        // Storno answered No: the window clears the number of the new row.
        db::Table& t = list().Firmy;
        t.edit();
        t["CISLO"].clear();
        t.post();
        return false;
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(visibleFirms(), (QList<int>{1}));
    EXPECT_FALSE(QFileInfo::exists(paths.DataFolderPath(2)));
}

TEST_F(FirmListTest, NextPeriodMakesSourceHeadOfChain)
{
    addRow(1, "Alfa", 2023);
    makeFirmFolder(1);
    list().locateFirm(1);
    FirmEditFields seen;
    const bool ok = list().Pridanie_Novej_Firmy(3, [&](FirmEditFields& f) {
        seen = f;
        db::Table& t = list().Firmy;
        t.edit();
        t["NAZOV"].setAsString(f.pov_Nazov);
        t["UCROK"].setAsInteger(f.pov_Rok);
        t["SPOJCISFIR"].setAsInteger(f.cisloPrepojFirmy);
        t.post();
        f.Ucto_Typ = QStringLiteral("P");
        FirmEditRules::calendarYear(f.pov_Rok, f.DatumUctOD, f.DatumUctDO);
        return true;
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(seen.Rezim, 3);
    EXPECT_EQ(seen.cisloZdrojFirmy, 1);
    EXPECT_EQ(seen.cisloPrepojFirmy, 1);
    EXPECT_EQ(seen.pov_Rok, 2024);
    EXPECT_EQ(seen.pov_Nazov, "Alfa");
    ASSERT_TRUE(list().locateFirm(1));
    EXPECT_EQ(list().Firmy["SPOJCISFIR"].asInteger(), 1);
    ASSERT_TRUE(list().locateFirm(2));
    EXPECT_EQ(list().Firmy["SPOJCISFIR"].asInteger(), 1);
    EXPECT_EQ(list().Firmy["UCROK"].asInteger(), 2024);
    EXPECT_EQ(firstRow(2, "FIRNAST.DBF", "UCT_OBD_1"), firstRow(2, "FIRNAST.DBF", "KONTDATUM"));
    EXPECT_EQ(resetFirms, (QList<int>{2}));
}

TEST_F(FirmListTest, DeleteRefusals)
{
    addRow(1, "Alfa");
    addRow(2, "Beta");
    makeFirmFolder(2);
    list().locateFirm(2);

    // The open firm.
    openFirm = 2;
    dialogs.expectMessage(MsgDlgType::Information, "Nastavte sa do inej firmy!", ModalResult::OK);
    EXPECT_FALSE(list().ZmazatFirmu());

    // A refused password, then a No to either question: nothing changes.
    openFirm = 1;
    hooks.checkFirmPassword = [](int) { return false; };
    list_.reset();
    list().locateFirm(2);
    EXPECT_FALSE(list().ZmazatFirmu());
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(QFileInfo::exists(paths.DataFolderPath(2)));
    EXPECT_EQ(visibleFirms(), (QList<int>{1, 2}));
}

TEST_F(FirmListTest, DeleteAsksTwiceThenEmptiesRowAndFolder)
{
    addRow(1, "Alfa");
    addRow(2, "Beta", 2025, 2);
    const QString folder = makeFirmFolder(2);
    QDir(folder).mkpath("OBRAZKY");
    QFile(folder + "OBRAZKY/karta.jpg").open(QIODevice::WriteOnly);
    QDir(folder).mkpath("Prilohy/2025");
    QFile(folder + "Prilohy/2025/a.pdf").open(QIODevice::WriteOnly);
    openFirm = 1;
    list().locateFirm(2);

    dialogs.expectMessage(MsgDlgType::Confirmation, u("Zmazať firmu?"), ModalResult::No);
    EXPECT_FALSE(list().ZmazatFirmu());
    dialogs.expectMessage(MsgDlgType::Confirmation, u("Zmazať firmu?"), ModalResult::Yes);
    dialogs.expectMessage(MsgDlgType::Warning, u("Všetky dáta v zmazanej firme budú stratené! Pokračovať?"),
                          ModalResult::No);
    EXPECT_FALSE(list().ZmazatFirmu());
    EXPECT_EQ(visibleFirms(), (QList<int>{1, 2}));

    dialogs.expectMessage(MsgDlgType::Confirmation, u("Zmazať firmu?"), ModalResult::Yes);
    dialogs.expectMessage(MsgDlgType::Warning, u("Všetky dáta v zmazanej firme budú stratené! Pokračovať?"),
                          ModalResult::Yes);
    EXPECT_TRUE(list().ZmazatFirmu());
    EXPECT_EQ(visibleFirms(), (QList<int>{1}));
    EXPECT_FALSE(QFileInfo::exists(folder));

    // The emptied row is the next new firm's.
    list().Firmy.setFiltered(false);
    EXPECT_EQ(list().Firmy.recordCount(), 2);
    list().Firmy.setFiltered(true);
    EXPECT_EQ(list().reserveNewFirmRow(), 2);
}

TEST_F(FirmListTest, FirmOpenInAnotherProgramCannotBeDeleted)
{
    addRow(1, "Alfa");
    addRow(2, "Beta");
    const QString folder = makeFirmFolder(2);
    FirmOpenElsewhere other(folder);
    ASSERT_TRUE(other.ready());
    openFirm = 1;
    list().locateFirm(2);
    dialogs.expectMessage(MsgDlgType::Confirmation, u("Zmazať firmu?"), ModalResult::Yes);
    dialogs.expectMessage(MsgDlgType::Warning, u("Všetky dáta v zmazanej firme budú stratené! Pokračovať?"),
                          ModalResult::Yes);
    dialogs.expectMessage(MsgDlgType::Information, u("Dáta sú uzamknuté iným užívateľom."), ModalResult::OK);
    EXPECT_FALSE(list().ZmazatFirmu());
    EXPECT_EQ(visibleFirms(), (QList<int>{1, 2}));
    EXPECT_EQ(list().Firmy.state(), db::DsState::Browse);
    EXPECT_TRUE(QFileInfo::exists(folder + "FirLoc.DB"));
    EXPECT_TRUE(QFileInfo::exists(folder + "FIRNAST.DBF"));
}

TEST_F(FirmListTest, DisplayFilter)
{
    addRow(1, "Alfa", 2024, 1);
    addRow(2, "Alfa 2025", 2025, 1);
    addRow(3, "Beta", 2025);
    FirmList& l = list();
    bool pressed = false;
    l.onFilterShown = [&](bool p) { pressed = p; };

    l.locateFirm(3);   // no link number: filter 2 shows all
    l.FirFilter = 2;
    l.NastavFilterFir();
    EXPECT_EQ(l.FirFilter, 0);
    EXPECT_FALSE(pressed);
    EXPECT_EQ(visibleFirms(), (QList<int>{1, 2, 3}));

    l.FirFilter = 1;
    l.NastavFilterFir();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(visibleFirms(), (QList<int>{2, 3}));
    EXPECT_EQ(l.currentFirm(), 3);

    l.locateFirm(2);
    l.FirFilter = 2;
    l.NastavFilterFir();
    EXPECT_EQ(visibleFirms(), (QList<int>{1, 2}));

    l.FirFilter = 0;
    l.NastavFilterFir();
    EXPECT_FALSE(pressed);
    EXPECT_EQ(l.currentFirm(), 2);
    EXPECT_EQ(visibleFirms(), (QList<int>{1, 2, 3}));
}

TEST_F(FirmListTest, ParamIniAndAutomaticFirm)
{
    addRow(0, "");
    addRow(2, "Beta", 2025, 2);
    addRow(3, "Gama", 2025);
    addRow(4, "Delta", 2024);
    FirmList& l = list();

    // Without param.ini the list stands on its last firm.
    l.UmiestniPodlaParamIni();
    EXPECT_EQ(l.currentFirm(), 4);

    l.locateFirm(3);
    l.UlozKurzor();
    l.FirFilter = 1;
    l.NastavFilterFir();
    l.UlozFilter();
    l.FirFilter = 0;
    l.NastavFilterFir();
    l.locateFirm(4);
    l.UmiestniPodlaParamIni();
    EXPECT_EQ(l.currentFirm(), 3);
    EXPECT_EQ(l.FirFilter, 1);
    EXPECT_EQ(visibleFirms(), (QList<int>{2, 3}));

    // A firm that is gone: the first row.
    QSettings(l.paramIniPath(), QSettings::IniFormat).setValue("FirParam/Cislo", 9);
    l.UmiestniPodlaParamIni();
    EXPECT_EQ(l.currentFirm(), 2);

    // DEF lives in the first physical row, also when that row is a free one.
    l.FirFilter = 0;
    l.NastavFilterFir();
    l.locateFirm(4);
    l.NastavAutomatickeOtvaranie();
    EXPECT_EQ(l.automaticFirm, 4);
    EXPECT_EQ(l.currentFirm(), 4);
    l.automaticFirm = 0;
    l.UmiestniPriStarte(0);
    EXPECT_EQ(l.currentFirm(), 4);
    EXPECT_EQ(l.automaticFirm, 4);
    l.ZrusAutomatickeOtvaranie();
    EXPECT_EQ(l.automaticFirm, 0);
    l.UmiestniPriStarte(3);
    EXPECT_EQ(l.currentFirm(), 3);
    EXPECT_EQ(l.automaticFirm, 3);
}

TEST(FirmEditRulesTest, PeriodsYearsAndCurrency)
{
    struct Case {
        QDate from, to, nextFrom, nextTo;
    };
    for (const Case& c : {Case{{2022, 3, 1}, {2023, 2, 28}, {2023, 3, 1}, {2024, 2, 29}},
                          Case{{2023, 1, 1}, {2023, 12, 31}, {2024, 1, 1}, {2024, 12, 31}},
                          Case{{2024, 1, 1}, {2024, 12, 31}, {2025, 1, 1}, {2025, 12, 31}},
                          Case{{2023, 7, 1}, {2024, 6, 30}, {2024, 7, 1}, {2025, 6, 30}}}) {
        QDate from = c.from, to = c.to;
        FirmEditRules::nextPeriod(from, to);
        EXPECT_EQ(from, c.nextFrom) << c.from.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(to, c.nextTo) << c.from.toString(Qt::ISODate).toStdString();
    }

    int rok = 2024;
    QDate from(2024, 1, 1), to(2024, 12, 31);
    EXPECT_FALSE(FirmEditRules::changeYear(1985, rok, from, to));
    EXPECT_EQ(rok, 2024);
    EXPECT_TRUE(FirmEditRules::changeYear(2026, rok, from, to));
    EXPECT_EQ(rok, 2026);
    EXPECT_EQ(from, QDate(2026, 1, 1));
    EXPECT_EQ(to, QDate(2026, 12, 31));

    EXPECT_EQ(FirmEditRules::currencyByYear(1980), "EUR");
    EXPECT_EQ(FirmEditRules::currencyByYear(1981), "SKK");
    EXPECT_EQ(FirmEditRules::currencyByYear(2008), "SKK");
    EXPECT_EQ(FirmEditRules::currencyByYear(2009), "EUR");
    EXPECT_TRUE(FirmEditRules::currencyChoosable(2008));
    EXPECT_FALSE(FirmEditRules::currencyChoosable(2011));

    data::ModuleSwitches modules;
    EXPECT_EQ(FirmEditRules::uctoTypOnClose(false, false, modules, "X"), "X");
    modules.stock = true;
    EXPECT_EQ(FirmEditRules::uctoTypOnClose(false, false, modules, "X"), "S");
    EXPECT_EQ(FirmEditRules::uctoTypOnClose(true, false, modules, "X"), "J");
}

TEST(FirmDataCopyTest, LeavesRunMarkersAndTheOtherModesTables)
{
    testsupport::TempFolder dir;
    QDir(dir.path()).mkpath("from");
    QDir(dir.path()).mkpath("to");
    for (const char* name : {"FakVy.dbf", "FakVy.ROZ", "zelkcr.in", "pdoxusrs.lck", "UcDe.DBF", "PenDe.DBF"})
        dir.write(QString("from/") + name, "x");
    db::SchemaCatalog catalog = db::SchemaCatalog::parse(
        "table UcDe.DBF\n  folder firm\n  owner TDMP\n  field A C 1\nend\n"
        "table PenDe.DBF\n  folder firm\n  owner TDMJ\n  field A C 1\nend\n",
        "test");
    data::FirmDataCopy(&catalog, data::FirmDataCopy::Mode::SingleEntry).copy(dir.file("from"), dir.file("to"));
    QStringList copied = QDir(dir.file("to")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(copied, (QStringList{"FakVy.dbf", "PenDe.DBF"}));

    // A file the listing cannot name stops the copy before anything is copied, with the folder.
    dir.writeRaw("from/Pr\xEDloha.txt", "x");
    QDir(dir.file("to")).removeRecursively();
    QDir(dir.path()).mkpath("to");
    try {
        data::FirmDataCopy(&catalog, data::FirmDataCopy::Mode::SingleEntry).copy(dir.file("from"), dir.file("to"));
        ADD_FAILURE() << "copied";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(dir.file("from")))) << e.message().toStdString();
    }
    EXPECT_TRUE(QDir(dir.file("to")).isEmpty());
}

TEST(FirmVatRegistrationsTest, RowRules)
{
    testsupport::TempFolder dir;
    db::DbfFile::create(dir.file("FirICDPH.DBF"), {{"KODSTAT", 'C', 2, 0}, {"IC_DPH", 'C', 14, 0}, {"MENA", 'C', 3, 0}},
                        db::CodePage::Cp852);
    db::Database database(nullptr, dir.path());
    database.open();
    testsupport::ScriptedDialogs dialogs;
    QString activeForm = QStringLiteral("CicDPHeuForm");
    data::FirmVatRegistrations::Hooks hooks;
    hooks.stateKnown = [](const QString& c) { return c == "CZ" || c == "AT"; };
    hooks.homeCurrency = [] { return QStringLiteral("EUR"); };
    hooks.currencyKnown = [](const QString& c) { return c == "CZK"; };
    hooks.activeFormName = [&] { return activeForm; };
    data::FirmVatRegistrations regs(database, dialogs, hooks);
    regs.open();

    struct Case {
        const char* stat;
        const char* ic;
        const char* mena;
        const char* form;
        const char* error;   // null: posted
    };
    const Case cases[] = {
        {"CZ", "", "CZK", "CicDPHeuForm", "IČ DPH musí byť vyplnené."},
        {" ", "CZ123", "CZK", "CicDPHeuForm", "Kód štátu musí byť vyplnený."},
        {"XX", "CZ123", "CZK", "CicDPHeuForm", "Neplatný kód štátu."},
        {"cz", "CZ123", "", "CicDPHeuForm", "Mena musí byť vyplnená."},
        {"cz", "CZ123", "huf", "CicDPHeuForm", "Neplatný kód meny."},
        {"at", "ATU1", "huf", "OtherForm", nullptr},
        {"cz", "CZ123", "eur", "CicDPHeuForm", nullptr},
        {"cz", "CZ123", "czk", "CicDPHeuForm", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stat + std::string("/") + c.mena);
        activeForm = u(c.form);
        regs.FirICDPH.append();
        regs.FirICDPH["KODSTAT"].setAsString(u(c.stat));
        regs.FirICDPH["IC_DPH"].setAsString(u(c.ic));
        regs.FirICDPH["MENA"].setAsString(u(c.mena));
        if (c.error) {
            dialogs.expectMessage(MsgDlgType::Error, u(c.error), ModalResult::OK);
            EXPECT_THROW(regs.FirICDPH.post(), db::Abort);
            regs.FirICDPH.cancel();
        } else {
            regs.FirICDPH.post();
            EXPECT_EQ(regs.FirICDPH["KODSTAT"].asString(), u(c.stat).trimmed().toUpper());
            EXPECT_EQ(regs.FirICDPH["MENA"].asString(), u(c.mena).trimmed().toUpper());
        }
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

}  // namespace
