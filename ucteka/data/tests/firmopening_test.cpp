#include "ucteka/core/proxysettings.h"
#include "ucteka/data/dm.h"
#include "ucteka/data/firmeditfields.h"
#include "ucteka/data/firmlist.h"
#include "ucteka/data/firmopening.h"
#include "ucteka/data/passwordcodec.h"

#include "ucteka/core/programpaths.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include "db/dberror.h"
#include "db/locktable.h"
#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/tablefiles.h"
#include "db/templatebuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <stdexcept>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using common::CountryVariant;
using data::FirmEditFields;
using data::FirmEditRules;
using data::FirmList;
using data::FirmOpening;
using data::PasswordCodec;
using data::TDM;
using ui::ModalResult;
using ui::MsgDlgType;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Another program holding a firm's lock table: a read lock (the firm open there, with its
// marker) or a write lock (maintenance). Forked before this process opens that lock table.
class Peer {
public:
    Peer(const QString& folder, db::LockKind kind, bool writeMarker = false)
    {
        int toParent[2];
        if (pipe(toParent) != 0)
            throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            db::LockTable firLoc(folder, QStringLiteral("FirLoc.DB"));
            firLoc.open();
            const char ready = firLoc.tryLock(kind) ? 'y' : 'n';
            if (writeMarker) {
                QFile marker(QDir(folder).filePath(QStringLiteral("zelkcr.in")));
                marker.open(QIODevice::WriteOnly);
            }
            (void)!write(toParent[1], &ready, 1);
            for (;;)
                pause();
        }
        char c = 0;
        (void)!read(toParent[0], &c, 1);
        ready_ = c == 'y';
        close(toParent[0]);
        close(toParent[1]);
    }
    ~Peer() { kill9(); }
    bool ready() const { return ready_; }
    void kill9()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

// One run of the program: its session, main data module, firm list and opening procedure.
struct ProgramRun {
    db::Session session;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<FirmList> firms;
    std::unique_ptr<FirmOpening> opening;
    int chooseFirm = 0;   // the firm the user picks when the list is shown
    int listShown = 0;
    QList<FirmOpening::Maintenance> maintenance;
    bool startAgenda = true;

    ~ProgramRun()
    {
        if (dm && dm->AktFirma > 0)
            dm->DeleteCrashFile();   // the main window's normal end
        if (dm)
            dm->ZatvorVsetkyDbf();
        opening.reset();
        dm.reset();
        firms.reset();
    }
};

class FirmOpeningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        catalog = std::make_shared<db::SchemaCatalog>(db::SchemaCatalog::loadFolder(QStringLiteral(SCHEMA_DIR)));
        db::TemplateBuilder(*catalog).build(program.path());
        paths.setProgramFolder(program.path());
        core::ProgramPaths::process().setProgramFolder(program.path());
        data::PasswordCodec::setTestCost(true);   // a program's digests take about a second each
        const QString spol = paths.DataFolderPath(core::ProgramPaths::DataSpol);
        QDir().mkpath(spol);
        db::TableFiles::copyTable(QStringLiteral("Firmy"), paths.DataFolderPath(core::ProgramPaths::Data00Datas), spol,
                                  true);
    }

    std::unique_ptr<ProgramRun> start(CountryVariant country)
    {
        auto run = std::make_unique<ProgramRun>();
        ProgramRun* r = run.get();
        r->session.setCatalog(catalog);
        paths.setSession(&r->session);
        r->dm = std::make_unique<TDM>(r->session, paths, dialogs, country);
        TDM* dm = r->dm.get();
        FirmList::Hooks fh;
        fh.openFirm = [dm] { return dm->AktFirma; };
        fh.setAccountingMode = [dm](const QString& t) {
            const bool single = t == u"J";
            const bool changed = dm->SingleEntryMode != single || dm->DoubleEntryMode == single;
            dm->setAccountingMode(single);
            return changed;
        };
        fh.openFirmAccountingType = [dm] {
            return dm->NastPrg.active() ? dm->NastPrg["UCTO_TYP"].asString().trimmed() : QString();
        };
        fh.czechVariant = country == CountryVariant::Czech;
        r->firms = std::make_unique<FirmList>(paths, &r->session, dialogs, fh);
        r->firms->setSharedFolder(paths.DataFolderPath(core::ProgramPaths::DataSpol));
        r->firms->open();
        FirmOpening::Hooks oh;
        oh.showFirmList = [r] {
            ++r->listShown;
            return r->chooseFirm > 0 && r->firms->locateFirm(r->chooseFirm);
        };
        oh.maintenance = [r](FirmOpening::Maintenance m) {
            r->maintenance << m;
            return true;
        };
        oh.startAgendaAllowed = [r](bool allowed) { r->startAgenda = allowed; };
        r->opening = std::make_unique<FirmOpening>(*dm, *r->firms, dialogs, oh);
        return run;
    }

    // Adds a firm through the list, as the add window would fill it.
    int addFirm(ProgramRun& r, const QString& name, const QString& mena, const QString& typ, int year = 2026)
    {
        int number = 0;
        const bool ok = r.firms->Pridanie_Novej_Firmy(0, [&](FirmEditFields& f) {
            db::Table& t = r.firms->Firmy;
            t.edit();
            t["NAZOV"].setAsString(name);
            t["UCROK"].setAsInteger(year);
            t.post();
            number = int(t["CISLO"].asInteger());
            f.menaDat = mena;
            f.Ucto_Typ = typ;
            FirmEditRules::calendarYear(year, f.DatumUctOD, f.DatumUctDO);
            return true;
        });
        EXPECT_TRUE(ok);
        return number;
    }

    // Firm 1's main password and users' rows in the stored forms given.
    struct StoredUser {
        int id;
        QString heslo;
        QString povolenia;
    };
    void storePasswords(const QString& mainStored, bool coded, const QList<StoredUser>& rows)
    {
        db::Database firm;
        firm.setFolder(paths.DataFolderPath(1));
        db::Table nast(&firm, u("FIRNAST.DBF"));
        nast.open();
        nast.first();
        if (nast.isEmpty())
            nast.append();
        else
            nast.edit();
        nast["HLHESLO"].setAsString(mainStored);
        nast["KH91"].setAsBoolean(coded);
        nast.post();
        db::Table users(&firm, u("NastUziv.DBF"));
        users.open();
        for (const StoredUser& r : rows) {
            users.append();
            users["ID_UZIV"].setAsInteger(r.id);
            users["HESLO"].setAsString(r.heslo);
            users["POVOLENIA"].setAsString(r.povolenia);
            users.post();
        }
    }

    QString firstRow(int firm, const QString& table, const QString& field)
    {
        db::Database database;
        database.setFolder(paths.DataFolderPath(firm));
        db::Table t(&database, table);
        t.open();
        t.first();
        return t[field].asString().trimmed();
    }

    // Sets fields of the first record of a firm's table, as another program or an older
    // run left them.
    void setFirstRow(int firm, const QString& table, const std::vector<std::pair<QString, db::Value>>& values)
    {
        db::Database database;
        database.setFolder(paths.DataFolderPath(firm));
        db::Table t(&database, table);
        t.open();
        t.first();
        if (t.isEmpty())
            t.append();
        else
            t.edit();
        for (const auto& [field, value] : values)
            t[field].setValue(value);
        t.post();
    }

    testsupport::TempFolder program;
    std::shared_ptr<db::SchemaCatalog> catalog;
    core::ProgramPaths paths;
    testsupport::ScriptedDialogs dialogs;
};

TEST_F(FirmOpeningTest, SlovakAndCzechFirmsAreCreatedOpenedAndKeepTheirSettings)
{
    const QString yy = QDate::currentDate().toString(QStringLiteral("yy"));
    {
        auto run = start(CountryVariant::Slovak);
        EXPECT_EQ(addFirm(*run, u("Slovenská s.r.o."), u("EUR"), u("P")), 1);
        ASSERT_TRUE(run->opening->VyberFir(true));
        TDM& dm = *run->dm;
        EXPECT_EQ(dm.AktFirma, 1);
        EXPECT_EQ(dm.AktAlias, u("ZELKDATA001"));
        EXPECT_TRUE(dm.Database.folder().endsWith(u("DATA0001/")));
        EXPECT_TRUE(dm.DoubleEntryMode);
        EXPECT_FALSE(dm.SingleEntryMode);
        EXPECT_EQ(dm.NastPrg["DEFMENA"].asString().trimmed(), u("EUR"));
        EXPECT_EQ(dm.Aktual_Id_Uziv, 1);
        EXPECT_FALSE(dm.jeHospRok);
        EXPECT_EQ(dm.FirLoc.lockCount(db::LockKind::Read), 1);
        EXPECT_TRUE(QFileInfo::exists(paths.DataFolderPath(1) + u("zelkcr.in")));
        EXPECT_TRUE(run->startAgenda);
        EXPECT_EQ(run->listShown, 0);   // the only firm opens without the list

        // Settings of the firm and of the user, and a number series.
        dm.cfg.cfgIORootPath->setValue(u("/srv/vymena"));
        dm.cfg.cfgIndexStalePl->setValue(1);
        EXPECT_EQ(dm.numberSeries.VratIncAktivnejCislRady(u("FV"), 12, QString()), yy + u("0001"));
        EXPECT_EQ(dm.numberSeries.VratIncAktivnejCislRady(u("FV"), 12, QString()), yy + u("0002"));

        // Web callers see the proxy of the open firm as soon as the settings change.
        dm.cfg.cfgProxyType->setValue(2);
        dm.cfg.cfgProxyAddress->setValue(u("proxy.firma.sk "));
        dm.cfg.cfgProxyPort->setValue(3128);
        dm.cfg.cfgProxyHeslo->setValue(u("tajne"));
        const core::ProxyConfig proxy = core::CurrentProxyConfig();
        EXPECT_EQ(proxy.cfgProxyType, 2);
        EXPECT_EQ(proxy.cfgProxyAddress, u("proxy.firma.sk"));
        EXPECT_EQ(proxy.cfgProxyPort, 3128);
        EXPECT_EQ(proxy.cfgProxyHeslo, u("tajne"));
    }
    EXPECT_EQ(core::CurrentProxyConfig().cfgProxyType, 0);   // no firm, no proxy
    EXPECT_FALSE(QFileInfo::exists(paths.DataFolderPath(1) + u("zelkcr.in")));
    {
        auto run = start(CountryVariant::Czech);
        EXPECT_EQ(addFirm(*run, u("Česká s.r.o."), u("CZK"), u("J")), 2);
        ASSERT_TRUE(run->opening->VyberFir(true));   // the list stands on the new firm
        TDM& dm = *run->dm;
        EXPECT_EQ(dm.AktFirma, 2);
        EXPECT_TRUE(dm.SingleEntryMode);
        EXPECT_EQ(dm.NastPrg["DEFMENA"].asString().trimmed(), u("CZK"));
        EXPECT_TRUE(QDir(paths.DataFolderPath(2) + u("EET")).exists());
        EXPECT_EQ(dm.numberSeries.VratIncAktivnejCislRady(u("FV"), 12, QString()), yy + u("0001"));

        // A change of firm in the same run moves the same alias and keeps firm 1's values.
        run->chooseFirm = 1;
        ASSERT_TRUE(run->opening->VyberFir(false));
        EXPECT_EQ(run->listShown, 1);
        EXPECT_EQ(dm.AktFirma, 1);
        EXPECT_EQ(dm.AktAlias, u("ZELKDATA001"));
        EXPECT_TRUE(dm.Database.folder().endsWith(u("DATA0001/")));
        EXPECT_TRUE(dm.DoubleEntryMode);
        EXPECT_FALSE(QFileInfo::exists(paths.DataFolderPath(2) + u("zelkcr.in")));
        EXPECT_EQ(dm.cfg.cfgIORootPath->Value(), u("/srv/vymena"));
        EXPECT_EQ(dm.cfg.cfgIndexStalePl->Value(), 1);
        EXPECT_EQ(dm.numberSeries.VratIncAktivnejCislRady(u("FV"), 12, QString()), yy + u("0003"));

        // Choosing the open firm again changes nothing.
        ASSERT_FALSE(run->opening->VyberFir(false));
        EXPECT_EQ(dm.AktFirma, 1);
    }
    // Both firms stand consistent on disk.
    EXPECT_EQ(firstRow(1, u("NastPrg.dbf"), u("UCTO_TYP")), u("P"));
    EXPECT_EQ(firstRow(2, u("NastPrg.dbf"), u("UCTO_TYP")), u("J"));
    EXPECT_EQ(firstRow(2, u("NastPrg.dbf"), u("DEFMENA")), u("CZK"));
    db::Database spol;
    spol.setFolder(paths.DataFolderPath(core::ProgramPaths::DataSpol));
    db::Table firmy(&spol, u("Firmy.DBF"));
    firmy.open();
    ASSERT_EQ(firmy.recordCount(), 2);
    firmy.first();
    EXPECT_EQ(firmy["NAZOV"].asString().trimmed(), u("Slovenská s.r.o."));
    EXPECT_EQ(firmy["UCTO_TYP"].asString().trimmed(), u("P"));
    firmy.next();
    EXPECT_EQ(firmy["NAZOV"].asString().trimmed(), u("Česká s.r.o."));
    EXPECT_EQ(firmy["UCTO_TYP"].asString().trimmed(), u("J"));
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(FirmOpeningTest, FirmInMaintenanceElsewhereCannotBeOpened)
{
    {
        auto run = start(CountryVariant::Slovak);
        addFirm(*run, u("A"), u("EUR"), u("P"));
    }
    Peer maintenance(paths.DataFolderPath(1), db::LockKind::Write);
    ASSERT_TRUE(maintenance.ready());
    auto run = start(CountryVariant::Slovak);
    try {
        run->opening->VyberFir(true);
        FAIL() << "opened a firm held by maintenance";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), u("Dáta sú uzamknuté iným užívateľom. 3"));
    }
    EXPECT_EQ(run->dm->AktFirma, 0);
}

TEST_F(FirmOpeningTest, FirmLeftByAKilledProgramIsDetectedAtTheNextOpening)
{
    {
        auto run = start(CountryVariant::Slovak);
        addFirm(*run, u("A"), u("EUR"), u("P"));
    }
    {
        Peer crashed(paths.DataFolderPath(1), db::LockKind::Read, true);
        ASSERT_TRUE(crashed.ready());
        crashed.kill9();
    }
    auto run = start(CountryVariant::Slovak);
    dialogs.expectMessage(MsgDlgType::Error, u("Program nebol ukončený korektne. Spustiť optimalizáciu dát?"),
                          ModalResult::Yes);
    ASSERT_TRUE(run->opening->VyberFir(true));
    EXPECT_FALSE(run->startAgenda);
    EXPECT_EQ(run->maintenance, QList<FirmOpening::Maintenance>{FirmOpening::Maintenance::Optimise});
    // A second program opens the same firm beside this one: both hold the shared lock.
    Peer second(paths.DataFolderPath(1), db::LockKind::Read);
    EXPECT_TRUE(second.ready());
}

TEST_F(FirmOpeningTest, DataNewerThanTheProgramEndIt)
{
    {
        auto run = start(CountryVariant::Slovak);
        addFirm(*run, u("A"), u("EUR"), u("P"));
    }
    for (const char* version : {"26.12.0003", "27.01.0001"}) {
        SCOPED_TRACE(version);
        setFirstRow(1, u("VER.DBF"), {{u("VERZIA"), QString::fromLatin1(version)}});
        auto run = start(CountryVariant::Slovak);
        int ended = 0;
        run->opening->hooks().endProgram = [&ended] { ++ended; };
        run->opening->programVersion = 26.12;
        run->opening->programVersionText = u("26.12 (zostava 7)");
        const bool newer = QByteArray(version).startsWith("27");
        if (newer)
            dialogs.expectExactMessage(MsgDlgType::Error,
                                       u("Verzia údajov 27.01 je vyššia ako verzia programu 26.12 (zos.\n"
                                         "Pre správny chod programu nainštalujte verziu 27.01 alebo vyššiu."),
                                       ModalResult::OK);
        EXPECT_EQ(run->opening->VyberFir(true), !newer);
        EXPECT_EQ(run->opening->bKoncime, newer);
        EXPECT_EQ(ended, newer ? 1 : 0);
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

TEST_F(FirmOpeningTest, ADamagedLockTableIsMadeAgainAndTheFirmOpens)
{
    {
        auto run = start(CountryVariant::Slovak);
        addFirm(*run, u("A"), u("EUR"), u("P"));
    }
    // No regular file where the lock table should be (a pipe left by a broken copy).
    const QString firLoc = paths.DataFolderPath(1) + u("FirLoc.DB");
    ASSERT_TRUE(QFile::remove(firLoc));
    ASSERT_EQ(mkfifo(QFile::encodeName(firLoc).constData(), 0660), 0);

    auto run = start(CountryVariant::Slovak);
    run->chooseFirm = 1;
    dialogs.expectExactMessage(MsgDlgType::Error, u("Chyba pri otváraní súboru\nfirloc.db !"), ModalResult::OK);
    ASSERT_TRUE(run->opening->VyberFir(true));
    EXPECT_EQ(run->dm->AktFirma, 1);
    EXPECT_TRUE(QFileInfo(firLoc).isFile());
    EXPECT_EQ(run->dm->FirLoc.lockCount(db::LockKind::Read), 1);
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(FirmOpeningTest, AnOldBackupIsRemindedAtOpeningOutsideDeveloperMode)
{
    {
        auto run = start(CountryVariant::Slovak);
        addFirm(*run, u("A"), u("EUR"), u("P"));
    }
    setFirstRow(1, u("NastPrg.dbf"),
                {{u("TESTZALOHY"), true}, {u("DNIODZAL"), 30}, {u("DATZALOHY"), QDate(2026, 3, 1)}});
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        auto run = start(CountryVariant::Slovak);
        run->opening->hooks().today = [] { return QDate(2026, 4, 10); };
        run->opening->developerMode = developer;
        if (!developer)
            dialogs.expectMessage(MsgDlgType::Warning, u("Od vykonania poslednej zálohy dát uplynulo už 40 dní !"),
                                  ModalResult::OK);
        ASSERT_TRUE(run->opening->VyberFir(true));
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

TEST_F(FirmOpeningTest, PasswordsLogInTheAdministratorOrAUser)
{
    {
        auto run = start(CountryVariant::Slovak);
        addFirm(*run, u("A"), u("EUR"), u("P"));
    }
    // The main password and one user's password, stored as the settings window stores them.
    storePasswords(PasswordCodec::storePassword(u("0123456789")), true,
                   {{2, PasswordCodec::storePassword(u("Jana")), u("  4  52")}});
    auto run = start(CountryVariant::Slovak);
    FirmOpening& o = *run->opening;
    EXPECT_TRUE(o.isAdministratorPassword(1, u("0123456789")));
    EXPECT_TRUE(o.isAdministratorPassword(1, u("0123456789AB")));
    EXPECT_FALSE(o.isAdministratorPassword(1, u("Jana")));
    EXPECT_FALSE(o.JeTakeHeslo(1, u("jana")));   // letter case counts
    EXPECT_EQ(run->dm->AktHeslo, u("jana"));

    // Wrong password, then the list again; then the user's password.
    run->chooseFirm = 1;
    dialogs.expectPassword(u("Zadajte heslo:"), u("nie"));
    dialogs.expectMessage(MsgDlgType::Error, u("Nesprávne heslo!"), ModalResult::OK);
    dialogs.expectPassword(u("Zadajte heslo:"), u("Jana"));
    ASSERT_TRUE(o.VyberFir(true));
    EXPECT_EQ(run->listShown, 1);
    EXPECT_EQ(run->dm->Aktual_Id_Uziv, 2);
    EXPECT_EQ(run->dm->AktHeslo, u("Jana"));

    // Rights of the older scheme: agenda 4 may be read, not written; 5 written.
    dialogs.expectMessage(MsgDlgType::Information, u("Na túto operáciu nie ste oprávnený!"), ModalResult::OK);
    EXPECT_TRUE(o.MaPravoCitat2(agFV));
    EXPECT_FALSE(o.MaPravoZapisat2({agFV}));
    EXPECT_TRUE(o.MaPravoZapisat2({agFP}));
}

TEST_F(FirmOpeningTest, OlderPasswordFormsBecomeDigestsAtTheFirstOpeningAllAtOnce)
{
    {
        auto run = start(CountryVariant::Slovak);
        addFirm(*run, u("A"), u("EUR"), u("P"));
    }
    // As an older version left them: the main password in the clear, the users' and the
    // per-user record's scrambled.
    storePasswords(u("hlavne"), false,
                   {{2, PasswordCodec::KodHeslo(u("Jana")), {}}, {3, PasswordCodec::KodHeslo(u("Peter")), {}}});
    {
        db::Database firm;
        firm.setFolder(paths.DataFolderPath(1));
        db::Table prpr(&firm, u("Firprpr.DBF"));
        prpr.open();
        prpr.first();
        prpr.edit();
        prpr["P_HESLO"].setAsString(PasswordCodec::KodHeslo(u("stare")));
        prpr.post();
    }
    auto run = start(CountryVariant::Slovak);
    run->chooseFirm = 1;
    dialogs.expectPassword(u("Zadajte heslo:"), u("Peter"));
    ASSERT_TRUE(run->opening->VyberFir(true));
    EXPECT_EQ(run->dm->Aktual_Id_Uziv, 3);

    // Every stored form is now a digest of the same password, the others' as well.
    db::Database firm;
    firm.setFolder(paths.DataFolderPath(1));
    db::Table nast(&firm, u("FIRNAST.DBF"));
    nast.setReadOnly(true);
    nast.open();
    nast.first();
    EXPECT_TRUE(PasswordCodec::isDigest(nast["HLHESLO"].asString()));
    EXPECT_TRUE(PasswordCodec::matches(nast["HLHESLO"].asString(), u("hlavne")));
    EXPECT_TRUE(nast["KH91"].asBoolean());
    db::Table users(&firm, u("NastUziv.DBF"));
    users.setReadOnly(true);
    users.open();
    QMap<int, QString> stored;
    for (users.first(); !users.eof(); users.next())
        stored[int(users["ID_UZIV"].asInteger())] = users["HESLO"].asString();
    for (int id : {2, 3})
        EXPECT_TRUE(PasswordCodec::isDigest(stored.value(id))) << id;
    EXPECT_TRUE(PasswordCodec::matches(stored.value(2), u("Jana")));
    EXPECT_TRUE(PasswordCodec::matches(stored.value(3), u("Peter")));
    db::Table prpr(&firm, u("Firprpr.DBF"));
    prpr.setReadOnly(true);
    prpr.open();
    prpr.first();
    EXPECT_TRUE(PasswordCodec::isDigest(prpr["P_HESLO"].asString()));
    EXPECT_TRUE(PasswordCodec::matches(prpr["P_HESLO"].asString(), u("stare")));
}

TEST_F(FirmOpeningTest, AliasesWorkingDateAndFieldUpgrade)
{
    auto run = start(CountryVariant::Slovak);
    addFirm(*run, u("A"), u("EUR"), u("P"));
    TDM& dm = *run->dm;
    run->session.addAlias(u("ZELKDATA001"), program.path());
    run->session.addAlias(u("ZELKDATA002"), program.path());
    dm.VytvorAlias();
    EXPECT_EQ(dm.AktAlias, u("ZELKDATA003"));

    const struct {
        QDate w, p1, p2, t, expected;
    } cases[] = {
        {{2027, 3, 15}, {2026, 1, 1}, {2026, 12, 31}, {2027, 4, 1}, {2026, 12, 31}},   // after the period
        {{2025, 12, 1}, {2026, 1, 1}, {2026, 12, 31}, {2026, 5, 5}, {2026, 5, 5}},     // before it, today inside
        {{2025, 12, 1}, {2026, 1, 1}, {2026, 12, 31}, {2025, 6, 1}, {2026, 1, 1}},     // before it, today earlier
        {{2026, 6, 1}, {2026, 1, 1}, {2026, 12, 31}, {2027, 1, 5}, {2026, 6, 1}},      // inside stays
    };
    for (const auto& c : cases) {
        bool changed = false;
        EXPECT_EQ(FirmOpening::adjustWorkingDate(c.w, c.p1, c.p2, c.t, changed), c.expected) << c.w.toString().toStdString();
        EXPECT_EQ(changed, c.w != c.expected);
    }

    // A table without the field: left alone unless asked, then rebuilt from its template.
    const QString spol = paths.DataFolderPath(core::ProgramPaths::DataSpol);
    const QString datas = paths.DataFolderPath(core::ProgramPaths::Data00Datas);
    EXPECT_EQ(dm.FieldExistPridaj(spol, datas, u("Firmy.DBF"), u("UCTO_TYP"), 0, true), 1);
    EXPECT_EQ(dm.FieldExistPridaj(spol, datas, u("Firmy.DBF"), u("NOVE_POLE"), 0, false), 1);
    EXPECT_EQ(dm.FieldExistPridaj(spol, datas, u("Firmy.DBF"), u("UCTO_TYP"), 5, false), 1);
}

}  // namespace
