#include "ucteka/data/jobs.h"

#include "documenttables.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include "db/dberror.h"
#include "db/locktable.h"
#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/templatebuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

using data::Jobs;
using ui::ModalResult;
using ui::MsgDlgType;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Another program that holds the write lock of ZakLoc.DB until it is destroyed.
class OtherProgramHoldingJobLock {
public:
    explicit OtherProgramHoldingJobLock(const QString& folder)
    {
        int toChild[2], toParent[2];
        if (pipe(toChild) != 0 || pipe(toParent) != 0)
            throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            db::LockTable lock(folder, QStringLiteral("ZakLoc.DB"));
            lock.open();
            const char reply = lock.tryLock(db::LockKind::Write) ? 'y' : 'n';
            (void)!write(toParent[1], &reply, 1);
            char c = 0;
            (void)!read(toChild[0], &c, 1);
            _exit(0);
        }
        out_ = toChild[1];
        char reply = 0;
        locked_ = read(toParent[0], &reply, 1) == 1 && reply == 'y';
    }
    ~OtherProgramHoldingJobLock()
    {
        const char c = 'q';
        (void)!write(out_, &c, 1);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    bool locked() const { return locked_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool locked_ = false;
};

class JobsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        catalog = std::make_shared<db::SchemaCatalog>(db::SchemaCatalog::loadFolder(QStringLiteral(SCHEMA_DIR)));
        db::TemplateBuilder(*catalog).build(program.path());
        firm = program.file(QStringLiteral("DATA00"));
        testsupport::addDocumentTables(*catalog, firm);
        session.setCatalog(catalog);
        database = std::make_unique<db::Database>(&session);
        database->setFolder(firm);
        database->open();

        Jobs::Context c;
        c.workingDate = [] { return QDate(2026, 3, 15); };
        c.hasRight = [this](TTypAgendy agenda, const QString& code) {
            EXPECT_EQ(agenda, agZK);
            EXPECT_EQ(int(agenda), 10);
            rightsAsked << code;
            return !denied.contains(code);
        };
        c.nextNumber = [this](const QString& agenda, int width, const QString&) {
            EXPECT_EQ(agenda, QStringLiteral("ZK"));
            EXPECT_EQ(width, 15);
            return nextNumbers.isEmpty() ? QString() : nextNumbers.takeFirst();
        };
        c.giveBackNumber = [this](const QString& agenda, const QString& number, const QString&) {
            EXPECT_EQ(agenda, QStringLiteral("ZK"));
            givenBack << number;
            return true;
        };
        c.lockFirm = [this] {
            ++firmLocks;
            return firmLockGranted;
        };
        c.unlockFirm = [this] { ++firmUnlocks; };
        c.costCentresHaveRows = [] { return true; };
        c.costCentreExists = [](const QString& code) { return code.compare(u("S1"), Qt::CaseInsensitive) == 0; };
        c.addressesHaveRows = [] { return true; };
        c.addressName = [](const QString& ico) -> std::optional<QString> {
            if (ico == QLatin1String("12345678"))
                return u("Alfa, s.r.o.");
            return std::nullopt;
        };
        c.openPicker = [this](db::Field& f) { pickers << f.fieldName(); };
        jobs = std::make_unique<Jobs>(*database, dialogs, validacia, c);
        jobs->open();
    }
    void TearDown() override
    {
        jobs.reset();
        database->close();
    }
    // A job written as it stands, without the rules.
    void addJob(const QString& cislo, const QString& ico = {})
    {
        validacia = false;
        jobs->Zakazky.append();
        jobs->Zakazky["CISLO"].setAsString(cislo);
        jobs->Zakazky["ICO"].setAsString(ico);
        jobs->Zakazky["DATUMZAR"].setAsDate(QDate(2026, 1, 5));
        jobs->Zakazky["STAV"].setAsInteger(0);
        jobs->Zakazky.post();
        validacia = true;
    }
    void addDocumentRow(const QString& table, const QString& job)
    {
        db::Table t(database.get(), table);
        t.open();
        t.append();
        t["CISLO"].setAsString(QStringLiteral("D1"));
        t["CISLO_ZAK"].setAsString(job);
        t.post();
    }
    int jobLocks() const { return jobs->ZakLoc.lockCount(db::LockKind::Write); }

    testsupport::TempFolder program;
    QString firm;
    std::shared_ptr<db::SchemaCatalog> catalog;
    db::Session session;
    std::unique_ptr<db::Database> database;
    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<Jobs> jobs;
    bool validacia = true;
    QStringList rightsAsked, denied, nextNumbers, givenBack, pickers;
    bool firmLockGranted = true;
    int firmLocks = 0, firmUnlocks = 0;
};

TEST_F(JobsTest, NewJobIsNumberedDatedAndSavedUnderTheJobLock)
{
    nextNumbers = {QStringLiteral("ZK0001")};
    jobs->Zakazky.append();
    EXPECT_EQ(jobs->Zakazky["CISLO"].asString(), QStringLiteral("ZK0001"));
    EXPECT_EQ(jobs->Zakazky["DATUMZAR"].asDate(), QDate(2026, 3, 15));
    EXPECT_EQ(jobs->Zakazky["STAV"].asInteger(), 0);
    jobs->Zakazky["NAZOV"].setAsString(u("Prístavba"));
    jobs->Zakazky["STREDISKO"].setAsString(u("s1"));
    jobs->Zakazky["ICO"].setAsString(u("12345678"));
    jobs->Zakazky.post();
    EXPECT_EQ(jobs->Zakazky.recordCount(), 1);
    EXPECT_EQ(jobLocks(), 0);
    EXPECT_EQ(jobs->Zakazky["Firma"].asString(), u("Alfa, s.r.o."));
    EXPECT_EQ(rightsAsked, QStringList{QStringLiteral("ZK_INS")});

    // Saving the job again does not count it as its own duplicate.
    jobs->Zakazky.edit();
    jobs->Zakazky["POZNAMKA"].setAsString(u("druhá etapa"));
    jobs->Zakazky.post();
    EXPECT_EQ(rightsAsked.last(), QStringLiteral("ZK_EDIT"));
    EXPECT_TRUE(pickers.isEmpty());
}

TEST_F(JobsTest, TakenNextNumberIsLeftEmptyAndTheJobCannotBeSaved)
{
    addJob(QStringLiteral("ZK0001"));
    nextNumbers = {QStringLiteral("ZK0001")};
    dialogs.expectExactMessage(MsgDlgType::Warning, u("Doklad číslo ZK0001 už existuje!\nUpravte nastavenie číselného radu."),
                               ModalResult::OK);
    jobs->Zakazky.append();
    EXPECT_TRUE(jobs->Zakazky["CISLO"].isNull());

    dialogs.expectExactMessage(MsgDlgType::Error, u("Nie je zadané číslo dokladu !"), ModalResult::OK);
    EXPECT_THROW(jobs->Zakazky.post(), db::Abort);
    EXPECT_EQ(jobs->Zakazky.state(), db::DsState::Insert);
    EXPECT_EQ(jobLocks(), 0);

    jobs->Zakazky.cancel();
    EXPECT_TRUE(givenBack.isEmpty());
}

TEST_F(JobsTest, SaveIsRefusedWithTheRuleMessageAndFocus)
{
    addJob(QStringLiteral("A1"));
    struct Case {
        const char* what;
        std::function<void(db::Table&)> fill;
        MsgDlgType type;
        const char* text;
        QStringList pickers;
    };
    const std::vector<Case> cases = {
        {"duplicate number", [](db::Table& t) { t["CISLO"].setAsString(QStringLiteral("A1")); }, MsgDlgType::Information,
         "Zadané číslo zákazky už existuje !", {}},
        {"end before start",
         [](db::Table& t) { t["DATUMUKONC"].setAsDate(QDate(2026, 3, 14)); }, MsgDlgType::Error,
         "Dátum zaradenia je neskorší ako dátum ukončenia !", {}},
        {"unknown cost centre", [](db::Table& t) { t["STREDISKO"].setAsString(QStringLiteral("XX")); },
         MsgDlgType::Error, "Nedefinované stredisko! Vyberte stredisko.", {QStringLiteral("STREDISKO")}},
        {"unknown company number", [](db::Table& t) { t["ICO"].setAsString(QStringLiteral("999")); },
         MsgDlgType::Error, "Zadané IČO neexistuje! Vyberte správne IČO.", {QStringLiteral("ICO")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pickers.clear();
        jobs->Zakazky.append();
        jobs->Zakazky["CISLO"].setAsString(QStringLiteral("B2"));
        c.fill(jobs->Zakazky);
        dialogs.expectExactMessage(c.type, u(c.text), ModalResult::OK);
        EXPECT_THROW(jobs->Zakazky.post(), db::Abort);
        EXPECT_EQ(jobs->Zakazky.state(), db::DsState::Insert);
        EXPECT_EQ(jobLocks(), 0);
        EXPECT_EQ(pickers, c.pickers);
        jobs->Zakazky.cancel();
    }
    EXPECT_EQ(jobs->Zakazky.recordCount(), 1);
}

TEST_F(JobsTest, SaveWhileAnotherProgramSavesAJobShowsTheLockedData)
{
    // The other program must not inherit this one's open lock file.
    jobs->close();
    OtherProgramHoldingJobLock other(firm);
    ASSERT_TRUE(other.locked());
    jobs->open();
    jobs->Zakazky.append();
    jobs->Zakazky["CISLO"].setAsString(QStringLiteral("B2"));
    dialogs.expectExactMessage(MsgDlgType::Information, u("Dáta sú uzamknuté iným užívateľom.\nKód : 210001"),
                               ModalResult::OK);
    EXPECT_THROW(jobs->Zakazky.post(), db::Abort);
    EXPECT_EQ(jobs->Zakazky.state(), db::DsState::Insert);
}

TEST_F(JobsTest, CancelHandsBackOnlyTheNumberOfANewJob)
{
    addJob(QStringLiteral("ZK0007"));
    jobs->Zakazky.edit();
    jobs->Zakazky.cancel();
    EXPECT_TRUE(givenBack.isEmpty());

    nextNumbers = {QStringLiteral("ZK0008")};
    jobs->Zakazky.append();
    jobs->Zakazky.cancel();
    EXPECT_EQ(givenBack, QStringList{QStringLiteral("ZK0008")});
}

TEST_F(JobsTest, RefusedRightAbandonsTheOperation)
{
    addJob(QStringLiteral("A1"));
    denied = {QStringLiteral("ZK_INS"), QStringLiteral("ZK_EDIT"), QStringLiteral("ZK_DEL")};
    nextNumbers = {QStringLiteral("ZK0002")};
    EXPECT_THROW(jobs->Zakazky.append(), db::Abort);
    EXPECT_EQ(nextNumbers.size(), 1);   // no number was taken
    EXPECT_THROW(jobs->Zakazky.edit(), db::Abort);
    EXPECT_THROW(jobs->Zakazky.remove(), db::Abort);
    EXPECT_EQ(jobs->Zakazky.state(), db::DsState::Browse);
    EXPECT_EQ(jobs->Zakazky.recordCount(), 1);
    EXPECT_EQ(firmLocks, 0);
}

TEST_F(JobsTest, JobUsedInADocumentCannotBeDeleted)
{
    addJob(QStringLiteral("A1"));
    addJob(QStringLiteral("A2"));
    // Only the journal's item rows name the first job; the second is in an issued order.
    addDocumentRow(QStringLiteral("UcDePol.DBF"), QStringLiteral("A1"));
    addDocumentRow(QStringLiteral("ObjVy.DBF"), QStringLiteral("A2"));
    for (const char* job : {"A1", "A2"}) {
        SCOPED_TRACE(job);
        ASSERT_TRUE(jobs->Zakazky.locate(QStringLiteral("CISLO"), db::Value(QString::fromLatin1(job))));
        dialogs.expectExactMessage(MsgDlgType::Information, u("Zákazka sa nedá zmazať, jej číslo je použité v doklade."),
                                   ModalResult::OK);
        EXPECT_THROW(jobs->Zakazky.remove(), db::Abort);
    }
    EXPECT_EQ(jobs->Zakazky.recordCount(), 2);
    EXPECT_EQ(firmLocks, 2);
    EXPECT_EQ(firmUnlocks, 2);
}

TEST_F(JobsTest, UnusedJobIsDeletedOnlyWhenConfirmed)
{
    addJob(QStringLiteral("A1"));
    dialogs.expectExactMessage(MsgDlgType::Confirmation, u("Zmazať zákazku ?"), ModalResult::No);
    EXPECT_THROW(jobs->Zakazky.remove(), db::Abort);
    EXPECT_EQ(jobs->Zakazky.recordCount(), 1);

    dialogs.expectExactMessage(MsgDlgType::Confirmation, u("Zmazať zákazku ?"), ModalResult::Yes);
    jobs->Zakazky.remove();
    EXPECT_EQ(jobs->Zakazky.recordCount(), 0);
    EXPECT_EQ(firmLocks, 2);
    EXPECT_EQ(firmUnlocks, 2);

    // A refused firm lock stops the delete before any question.
    addJob(QStringLiteral("A3"));
    firmLockGranted = false;
    dialogs.expectExactMessage(MsgDlgType::Information, u("Dáta sú uzamknuté iným užívateľom."), ModalResult::OK);
    EXPECT_THROW(jobs->Zakazky.remove(), db::Abort);
    EXPECT_EQ(jobs->Zakazky.recordCount(), 1);
    EXPECT_EQ(firmUnlocks, 2);
}

TEST_F(JobsTest, FinishingAJobStampsTheEndDateOnce)
{
    addJob(QStringLiteral("A1"));
    addJob(QStringLiteral("A2"));
    db::Table& t = jobs->Zakazky;

    ASSERT_TRUE(t.locate(QStringLiteral("CISLO"), db::Value(QStringLiteral("A1"))));
    t.edit();
    t["STAV"].setText(u("Ukončené"));
    EXPECT_EQ(t["STAV"].asInteger(), 2);
    EXPECT_EQ(t["DATUMUKONC"].asDate(), QDate(2026, 3, 15));
    t.post();

    ASSERT_TRUE(t.locate(QStringLiteral("CISLO"), db::Value(QStringLiteral("A2"))));
    t.edit();
    t["DATUMUKONC"].setAsDate(QDate(2026, 2, 1));
    t["STAV"].setAsInteger(2);
    EXPECT_EQ(t["DATUMUKONC"].asDate(), QDate(2026, 2, 1));
    EXPECT_EQ(t["STAV"].displayText(), u("Ukončené"));
    // A text that is no state name leaves the state as it is.
    t["STAV"].setText(u("hotovo"));
    EXPECT_EQ(t["STAV"].asInteger(), 2);
    t["STAV"].setText(u("Rozprac."));
    EXPECT_EQ(t["STAV"].asInteger(), 1);
    t.post();
}

TEST_F(JobsTest, CustomerNameFollowsTheRulesFlagAndTheFieldTag)
{
    addJob(QStringLiteral("A1"), QStringLiteral("12345678"));
    EXPECT_EQ(jobs->Zakazky["Firma"].asString(), u("Alfa, s.r.o."));
    jobs->Zakazky["Firma"].tag = 1;
    jobs->Zakazky.refresh();
    EXPECT_EQ(jobs->Zakazky["Firma"].asString(), QString());
}

}  // namespace
