#include "db/database.h"
#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/memdataset.h"
#include "db/provider.h"
#include "db/query.h"
#include "db/table.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace db;

namespace {

// A firm folder with stock cards keyed by KOD and an empty table of movements.
struct Firm {
    Firm()
    {
        DbfFile::create(dir.file("SKKAR.DBF"), {{"KOD", 'C', 10, 0}, {"NAZOV", 'C', 20, 0}, {"CENA", 'N', 10, 2}}, CodePage::Cp852);
        DbfFile::create(dir.file("SKPOH.DBF"), {{"KOD", 'C', 10, 0}, {"MNOZSTVO", 'N', 8, 0}}, CodePage::Cp852);
        database.setFolder(dir.path());
        database.open();
        Table t(&database, "SKKAR");
        t.open();
        t.appendRecord({"A1", "čaj", 10.5});
        t.appendRecord({"A2", "cukor", 3.25});
        t.appendRecord({"B7", "soľ", 0.8});
    }

    // Another user's write through a cursor of its own.
    void otherUserWrites(const char* kod, const char* field, const Value& v)
    {
        Table t(&database, "SKKAR");
        t.open();
        ASSERT_TRUE(t.locate("KOD", Value(kod)));
        t.edit();
        t.fieldByName(field).setValue(v);
        t.post();
    }

    using Rows = std::vector<std::string>;
    Rows rows(const QString& table = "SKKAR")
    {
        Table t(&database, table);
        t.open();
        Rows out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList r;
            for (int i = 0; i < t.fieldCount(); ++i)
                r << t.field(i).value().toString();
            out.push_back(r.join('|').toStdString());
        }
        return out;
    }

    // The file as readers see it: up to the end mark (records a rollback gives back stay
    // beyond it) and without the change stamp, which a rollback bumps too.
    QByteArray bytes(const QString& table = "SKKAR.DBF") const
    {
        QByteArray b = dir.read(table);
        auto u = [&](int at, int n) {
            qint64 v = 0;
            for (int i = n - 1; i >= 0; --i)
                v = (v << 8) | quint8(b[at + i]);
            return v;
        };
        b.truncate(u(8, 2) + u(4, 4) * u(10, 2) + 1);
        return b.remove(16, 4);
    }
    bool journalLeft() const { return !QDir(dir.path()).entryList({"~txn_*"}).isEmpty(); }

    testsupport::TempFolder dir;
    Database database;
};

// The client dataset has a column of its own that the table lacks.
void load(MemDataset& cds, Provider& p)
{
    cds.name = "Karty";
    cds.fieldDefs().add("KOD", FieldType::String, 10);
    cds.fieldDefs().add("NAZOV", FieldType::String, 20);
    cds.fieldDefs().add("CENA", FieldType::Float, 0, 2, 10);
    cds.fieldDefs().add("VYBRANY", FieldType::Boolean);
    p.fill(cds);
}

void change(MemDataset& cds, const char* kod, const char* field, const Value& v)
{
    ASSERT_TRUE(cds.locate("KOD", Value(kod)));
    cds.edit();
    cds.fieldByName(field).setValue(v);
    cds.post();
}

TEST(Provider, InsertModifyAndDeleteReachTheTableFromATableOrAQuery)
{
    for (const bool fromQuery : {false, true}) {
        SCOPED_TRACE(fromQuery ? "query" : "table");
        Firm f;
        Table table(&f.database, "SKKAR");
        Query query(&f.database, "SELECT * FROM SKKAR WHERE CENA > 0 ORDER BY KOD");
        Dataset* source = fromQuery ? static_cast<Dataset*>(&query) : &table;
        Provider p(source);
        p.keyFields = {"KOD"};
        p.updateMode = UpdateMode::WhereKeyOnly;
        EXPECT_EQ(p.updateTableName(), "SKKAR");
        MemDataset cds;
        load(cds, p);
        change(cds, "A2", "CENA", 4.0);
        change(cds, "A2", "VYBRANY", true);
        change(cds, "A1", "VYBRANY", true);  // nothing the table has
        ASSERT_TRUE(cds.locate("KOD", Value("B7")));
        cds.remove();
        cds.appendRecord({"C3", "múka", 1.2, true});

        EXPECT_EQ(p.applyUpdates(cds, 0), 0);
        EXPECT_EQ(f.rows(), Firm::Rows({"A1|čaj|10.5", "A2|cukor|4", "C3|múka|1.2"}));
        EXPECT_EQ(cds.changeCount(), 0);
        EXPECT_FALSE(f.database.inTransaction());
        EXPECT_FALSE(f.journalLeft());
        Table after(&f.database, "SKKAR");
        after.open();
        EXPECT_FALSE(after.isRecordLocked(2));  // the transaction's locks went with it
        EXPECT_FALSE(after.isRecordLocked(4));

        p.fill(cds);  // a refresh replaces the rows
        EXPECT_EQ(cds.recordCount(), 3);
    }
}

// The other user changes one field of A1 after the client read it; the client changes CENA.
TEST(Provider, UpdateModeDecidesWhatCountsAsAConflict)
{
    struct Case {
        UpdateMode mode;
        QStringList keys;
        const char* otherField;
        Value otherValue;
        bool conflict;
    } cases[] = {
        {UpdateMode::WhereAll, {"KOD"}, "NAZOV", "zelený čaj", true},
        {UpdateMode::WhereAll, {}, "NAZOV", "zelený čaj", true},  // no key: every field finds the record
        {UpdateMode::WhereAll, {}, "NAZOV", "čaj", false},
        {UpdateMode::WhereChanged, {"KOD"}, "NAZOV", "zelený čaj", false},
        {UpdateMode::WhereChanged, {"KOD"}, "CENA", 12.0, true},
        {UpdateMode::WhereKeyOnly, {"KOD"}, "CENA", 12.0, false},  // the last writer wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.otherField << " keys " << c.keys.size());
        Firm f;
        Table source(&f.database, "SKKAR");
        Provider p(&source);
        p.updateMode = c.mode;
        p.keyFields = c.keys;
        QString message;
        p.onReconcileError = [&](const DbError& e, UpdateKind, DeltaRecord&) {
            message = e.message();
            return ReconcileAction::Skip;
        };
        MemDataset cds;
        load(cds, p);
        change(cds, "A1", "CENA", 11.0);
        f.otherUserWrites("A1", c.otherField, c.otherValue);

        EXPECT_EQ(p.applyUpdates(cds, -1), c.conflict ? 1 : 0);
        Table t(&f.database, "SKKAR");
        t.open();
        ASSERT_TRUE(t.locate("KOD", Value("A1")));
        EXPECT_EQ(t.fieldByName("CENA").asFloat(), c.conflict ? (c.otherField == QString("CENA") ? 12.0 : 10.5) : 11.0);
        EXPECT_EQ(t.fieldByName("NAZOV").asString(), c.otherField == QString("NAZOV") ? c.otherValue.toString() : "čaj");
        EXPECT_EQ(cds.changeCount(), c.conflict ? 1 : 0);
        EXPECT_EQ(message, c.conflict ? "Záznam bol zmenený iným užívateľom." : "");
    }
}

TEST(Provider, HooksSeeEveryRecordMayChangeItOrWriteItThemselves)
{
    Firm f;
    Table source(&f.database, "SKKAR");
    Provider p(&source);
    p.keyFields = {"KOD"};
    QStringList seen;
    p.beforeUpdateRecord = [&](DeltaRecord& d, UpdateKind kind, bool& applied) {
        const int nazov = p.fieldIndex("nazov");
        seen << QString("pred %1 %2").arg(int(kind)).arg(d.newValues[size_t(nazov)].toString());
        if (kind == UpdateKind::Insert)
            d.newValues[size_t(nazov)] = d.newValues[size_t(nazov)].toString().toUpper();
        if (kind == UpdateKind::Delete)
            applied = true;  // the trigger keeps the card
    };
    p.afterUpdateRecord = [&](const DeltaRecord& d, UpdateKind kind) {
        seen << QString("po %1 %2").arg(int(kind)).arg(d.newValues[size_t(p.fieldIndex("NAZOV"))].toString());
    };
    MemDataset cds;
    load(cds, p);
    change(cds, "A1", "NAZOV", "čierny čaj");
    ASSERT_TRUE(cds.locate("KOD", Value("B7")));
    cds.remove();
    cds.appendRecord({"C3", "múka", 1.2});

    EXPECT_EQ(p.applyUpdates(cds, 0), 0);
    const QString modify = QString::number(int(UpdateKind::Modify)), insert = QString::number(int(UpdateKind::Insert)),
                  remove = QString::number(int(UpdateKind::Delete));
    EXPECT_EQ(seen, QStringList({"pred " + modify + " čierny čaj", "po " + modify + " čierny čaj", "pred " + remove + " ",
                                 "po " + remove + " ", "pred " + insert + " múka", "po " + insert + " MÚKA"}));
    EXPECT_EQ(f.rows(), Firm::Rows({"A1|čierny čaj|10.5", "A2|cukor|3.25", "B7|soľ|0.8", "C3|MÚKA|1.2"}));
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_THROW(p.fieldIndex("NAZOV"), DbError);  // only while applying
}

// A1 applies, A2 conflicts with another user's write, C3 would be appended after it.
TEST(Provider, ReconcileActionsAndTheErrorLimit)
{
    struct Case {
        ReconcileAction action;
        int maxErrors;
        int errors;
        bool tableUntouched;
        int changesLeft;
        double a2Price;     // in the table afterwards
    } cases[] = {
        {ReconcileAction::Skip, -1, 1, false, 1, 3.25},
        {ReconcileAction::Skip, 1, 1, false, 1, 3.25},
        {ReconcileAction::Skip, 0, 1, true, 3, 3.25},   // the first error undoes A1 and stops before C3
        {ReconcileAction::Abort, -1, 1, true, 3, 3.25},
        {ReconcileAction::Cancel, -1, 1, false, 0, 3.25},
        {ReconcileAction::Merge, 0, 0, false, 0, 5.0},  // written over the other user's name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << int(c.action) << " maxErrors " << c.maxErrors);
        Firm f;
        Table source(&f.database, "SKKAR");
        Provider p(&source);
        p.keyFields = {"KOD"};
        int asked = 0;
        p.onReconcileError = [&](const DbError&, UpdateKind kind, DeltaRecord&) {
            ++asked;
            EXPECT_EQ(kind, UpdateKind::Modify);
            return c.action;
        };
        MemDataset cds;
        load(cds, p);
        change(cds, "A1", "CENA", 11.0);
        change(cds, "A2", "CENA", 5.0);
        cds.appendRecord({"C3", "múka", 1.2});
        f.otherUserWrites("A2", "NAZOV", "trstinový cukor");
        const QByteArray before = f.bytes("SKKAR.DBF");

        EXPECT_EQ(p.applyUpdates(cds, c.maxErrors), c.errors);
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(f.database.inTransaction());
        EXPECT_FALSE(f.journalLeft());
        if (c.tableUntouched) {
            EXPECT_EQ(f.bytes("SKKAR.DBF"), before);
        } else {
            EXPECT_EQ(f.rows().size(), 4u);
        }
        EXPECT_EQ(cds.changeCount(), c.changesLeft);
        Table t(&f.database, "SKKAR");
        t.open();
        ASSERT_TRUE(t.locate("KOD", Value("A2")));
        EXPECT_EQ(t.fieldByName("CENA").asFloat(), c.a2Price);
        EXPECT_EQ(t.fieldByName("NAZOV").asString(), "trstinový cukor");
        if (c.action == ReconcileAction::Cancel) {
            ASSERT_TRUE(cds.locate("KOD", Value("A2")));
            EXPECT_EQ(cds.fieldByName("CENA").asFloat(), 3.25);  // the client's change is gone
        }
    }
}

TEST(Provider, CorrectWritesTheValuesTheHandlerFixed)
{
    Firm f;
    Table source(&f.database, "SKKAR");
    Provider p(&source);
    p.keyFields = {"KOD"};
    p.beforeUpdateRecord = [&](DeltaRecord& d, UpdateKind, bool&) {
        if (d.newValues[size_t(p.fieldIndex("CENA"))].toDouble() < 0)
            throw DbError(ErrorCode::InvalidOperation, "Cena nesmie byť záporná.");
    };
    int asked = 0;
    p.onReconcileError = [&](const DbError& e, UpdateKind, DeltaRecord& d) {
        ++asked;
        EXPECT_EQ(e.message(), "Cena nesmie byť záporná.");
        d.newValues[size_t(p.fieldIndex("CENA"))] = 0.0;
        return ReconcileAction::Correct;
    };
    MemDataset cds;
    load(cds, p);
    change(cds, "A1", "CENA", -1.0);
    EXPECT_EQ(p.applyUpdates(cds, 0), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(f.rows().front(), "A1|čaj|0");
    EXPECT_EQ(cds.changeCount(), 0);
}

TEST(Provider, RecordLockedByAnotherCursorReachesReconcile)
{
    Firm f;
    Table other(&f.database, "SKKAR");
    other.open();
    ASSERT_TRUE(other.locate("KOD", Value("A1")));
    other.edit();  // holds the lock of A1

    Table source(&f.database, "SKKAR");
    Provider p(&source);
    p.keyFields = {"KOD"};
    std::vector<ErrorCode> codes;
    p.onReconcileError = [&](const DbError& e, UpdateKind, DeltaRecord&) {
        codes.push_back(e.code());
        return ReconcileAction::Skip;
    };
    MemDataset cds;
    load(cds, p);
    change(cds, "A1", "CENA", 11.0);
    change(cds, "A2", "CENA", 4.0);
    EXPECT_EQ(p.applyUpdates(cds, -1), 1);
    EXPECT_EQ(codes, std::vector<ErrorCode>({ErrorCode::RecordLocked}));
    EXPECT_EQ(cds.changeCount(), 1);
    EXPECT_EQ(f.rows()[1], "A2|cukor|4");

    other.cancel();
    ASSERT_TRUE(cds.locate("KOD", Value("A1")));
    cds.remove();  // a delete waits for the lock the same way
    other.edit();
    EXPECT_EQ(p.applyUpdates(cds, -1), 1);
    EXPECT_EQ(codes.back(), ErrorCode::RecordLocked);
    other.cancel();
    EXPECT_EQ(p.applyUpdates(cds, -1), 0);
    EXPECT_EQ(f.rows().size(), 2u);
}

// Two providers write into the transaction of the caller, who alone ends it.
TEST(Provider, CallerOwnedTransactionCoversSeveralProviders)
{
    Firm f;
    Table cards(&f.database, "SKKAR");
    Table moves(&f.database, "SKPOH");
    Provider pc(&cards), pm(&moves);
    pc.keyFields = {"KOD"};
    MemDataset cds, mov;
    load(cds, pc);
    pm.fill(mov);
    const QByteArray cardsBefore = f.bytes("SKKAR.DBF"), movesBefore = f.bytes("SKPOH.DBF");

    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        change(cds, "A1", "CENA", 11.0);
        mov.appendRecord({"A1", 5});
        f.database.startTransaction();
        EXPECT_EQ(pc.applyUpdates(cds, 0), 0);
        EXPECT_EQ(pm.applyUpdates(mov, 0), 0);
        EXPECT_TRUE(f.database.inTransaction());  // still the caller's
        EXPECT_EQ(f.rows("SKPOH"), Firm::Rows({"A1|5"}));
        if (commit) {
            f.database.commit();
            EXPECT_EQ(f.rows("SKKAR").front(), "A1|čaj|11");
            EXPECT_EQ(f.rows("SKPOH"), Firm::Rows({"A1|5"}));
        } else {
            f.database.rollback();
            EXPECT_EQ(f.bytes("SKKAR.DBF"), cardsBefore);
            EXPECT_EQ(f.bytes("SKPOH.DBF"), movesBefore);
            // What the caller's transaction took is out of the change log: the caller reloads.
            EXPECT_EQ(cds.changeCount(), 0);
            pc.fill(cds);
            pm.fill(mov);
        }
    }

    // With deferMerge a rollback leaves the changes in the log; the caller merges after commit.
    pc.deferMerge = true;
    change(cds, "A1", "CENA", 12.0);
    f.database.startTransaction();
    EXPECT_EQ(pc.applyUpdates(cds, 0), 0);
    f.database.rollback();
    EXPECT_EQ(cds.changeCount(), 1);
    EXPECT_EQ(pc.takeWrittenRows().size(), 1u);
    f.database.startTransaction();
    EXPECT_EQ(pc.applyUpdates(cds, 0), 0);
    f.database.commit();
    for (qint64 id : pc.takeWrittenRows())
        cds.mergeRow(id);
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_EQ(f.rows("SKKAR").front(), "A1|čaj|12");
    pc.deferMerge = false;

    // An abort leaves the caller's transaction running; ending it is still the caller's call.
    pc.onReconcileError = [](const DbError&, UpdateKind, DeltaRecord&) { return ReconcileAction::Abort; };
    change(cds, "A2", "CENA", 4.0);
    f.otherUserWrites("A2", "CENA", 4.5);
    f.database.startTransaction();
    EXPECT_EQ(pc.applyUpdates(cds, -1), 1);
    EXPECT_TRUE(f.database.inTransaction());
    f.database.rollback();
}

TEST(Provider, NothingToApplyTouchesNothing)
{
    Firm f;
    Table source(&f.database, "SKKAR");
    Provider p(&source, "NEEXISTUJE");  // never opened
    MemDataset cds;
    load(cds, p);
    cds.append();
    cds.fieldByName("KOD").setValue("C3");
    cds.cancel();
    EXPECT_EQ(p.applyUpdates(cds, 0), 0);
    EXPECT_FALSE(f.database.inTransaction());
    EXPECT_FALSE(f.journalLeft());
}

TEST(Provider, BadSetupIsRefusedBeforeAnyTransaction)
{
    struct Case {
        const char* what;
        std::function<void(Provider&, MemDataset&)> setup;
        ErrorCode code;
    } cases[] = {
        {"missing table", [](Provider& p, MemDataset&) { p.updateTable = "NEEXISTUJE"; }, ErrorCode::TableNotFound},
        {"key not in table", [](Provider& p, MemDataset&) { p.keyFields = {"VYBRANY"}; }, ErrorCode::FieldNotFound},
        {"key only without key", [](Provider& p, MemDataset&) { p.updateMode = UpdateMode::WhereKeyOnly; }, ErrorCode::InvalidOperation},
        {"closed dataset", [](Provider&, MemDataset& cds) { cds.close(); }, ErrorCode::InvalidOperation},
        {"no source", [](Provider& p, MemDataset&) { p.source = nullptr; }, ErrorCode::InvalidOperation},
        {"join without update table",
         [](Provider& p, MemDataset&) { static_cast<Query*>(p.source)->setSql("SELECT * FROM SKKAR k JOIN SKPOH p ON k.KOD = p.KOD"); },
         ErrorCode::InvalidOperation},
    };
    Firm f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Query source(&f.database, "SELECT * FROM SKKAR");
        Provider p(&source);
        MemDataset cds;
        load(cds, p);
        change(cds, "A1", "CENA", 11.0);
        c.setup(p, cds);
        try {
            p.applyUpdates(cds, -1);
            ADD_FAILURE() << "no error";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), c.code);
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_FALSE(f.database.inTransaction());
        EXPECT_EQ(f.rows().front(), "A1|čaj|10.5");
    }
}

// The apply routine of the record classes: a record refused for too many locks is skipped
// and flags a retry; each round commits what it wrote and goes on in a fresh transaction.
TEST(Provider, TooManyLocksRetriedInFreshTransactions)
{
    Firm f;
    Table source(&f.database, "SKKAR");
    Provider p(&source);
    p.keyFields = {"KOD"};
    p.maxLocksPerTransaction = 10;
    bool retry = false;
    p.onReconcileError = [&](const DbError& e, UpdateKind, DeltaRecord&) {
        retry = e.code() == ErrorCode::TooManyLocks;
        return ReconcileAction::Skip;
    };
    MemDataset cds;
    load(cds, p);
    for (int i = 0; i < 20; ++i)
        cds.appendRecord({QString("N%1").arg(i, 2, 10, QChar('0')), "nová", double(i)});
    change(cds, "A1", "CENA", 1.0);
    change(cds, "A2", "CENA", 2.0);
    change(cds, "B7", "CENA", 3.0);

    int commits = 0;
    f.database.startTransaction();
    int errors = 0, previous = 0, limit = 0;
    for (;;) {
        retry = false;
        errors = p.applyUpdates(cds, limit);
        if (!retry || errors == 0 || cds.changeCount() == previous)
            break;
        previous = limit = cds.changeCount();
        f.database.commit();
        ++commits;
        f.database.startTransaction();
    }
    f.database.commit();
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(commits, 2);  // 23 records, 10 locks a transaction
    EXPECT_EQ(cds.changeCount(), 0);
    const Firm::Rows all = f.rows();
    ASSERT_EQ(all.size(), 23u);
    EXPECT_EQ(Firm::Rows(all.begin(), all.begin() + 3), Firm::Rows({"A1|čaj|1", "A2|cukor|2", "B7|soľ|3"}));
    EXPECT_EQ(all.back(), "N19|nová|19");

    // Without a retry the provider's own transaction stops at the limit and writes nothing.
    retry = false;
    for (int i = 0; i < 11; ++i)
        change(cds, "A1", "NAZOV", QString("čaj %1").arg(i));
    for (int i = 0; i < 11; ++i)
        cds.appendRecord({QString("P%1").arg(i), "ďalšia", 1.0});
    const QByteArray before = f.bytes("SKKAR.DBF");
    EXPECT_EQ(p.applyUpdates(cds, 0), 1);
    EXPECT_TRUE(retry);
    EXPECT_EQ(f.bytes("SKKAR.DBF"), before);
    EXPECT_EQ(cds.changeCount(), 12);
}

}  // namespace
