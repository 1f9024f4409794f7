#include "db/database.h"
#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/table.h"
#include "tests/support/tempfolder.h"
#include "ucteka/core/customqrydataset.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

struct Firm {
    Firm()
    {
        db::DbfFile::create(dir.file("SKKAR.DBF"), {{"KOD", 'C', 10, 0}, {"NAZOV", 'C', 20, 0}}, db::CodePage::Cp852);
        db::DbfFile::create(dir.file("SKPOH.DBF"), {{"KOD", 'C', 10, 0}, {"DOKLAD", 'C', 10, 0}}, db::CodePage::Cp852);
        database.setFolder(dir.path());
        database.open();
    }
    int count(const QString& table)
    {
        db::Table t(&database, table);
        t.open();
        return t.recordCount();
    }
    testsupport::TempFolder dir;
    db::Database database;
};

TEST(CliDataSetTest, ProvidersNamesAndTableName)
{
    Firm f;
    TComponentOwner owner;
    TCustomQryDataSet a(&owner, &f.database, "SKKAR");
    TCustomQryDataSet b(&owner, &f.database, "SKKAR.dbf");
    EXPECT_EQ(a.provider().name, "provider");
    EXPECT_EQ(b.provider().name, "provider1");
    EXPECT_EQ(a.tableName(), "SKKAR.dbf");
    EXPECT_EQ(b.tableName(), "SKKAR.dbf");
    EXPECT_FALSE(a.TryLockTable(db::LockKind::Write));
}

TEST(CliDataSetTest, ApplyGoesOnInFreshTransactionsAtTheLockLimit)
{
    Firm f;
    TCustomQryDataSet ds(nullptr, &f.database, "SKKAR");
    ds.OpenTable();
    for (int i = 0; i < 1000; ++i)
        ds.appendRecord({QString::number(i), "x"});
    ds.provider().maxLocksPerTransaction = 200;
    int inserts = 0;
    ds.triggers().add(TTriggerType::ttAInsert, [&](db::DeltaRecord&) { ++inserts; });
    EXPECT_TRUE(ds.CDSApplyRejectChanges(true));
    EXPECT_EQ(f.count("SKKAR"), 1000);
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_FALSE(f.database.inTransaction());
    EXPECT_EQ(inserts, 1000);
}

TEST(CliDataSetTest, OtherErrorRollsBackOwnTransactionAndReportsFalse)
{
    Firm f;
    TCustomQryDataSet a(nullptr, &f.database, "SKKAR");
    TCustomQryDataSet b(nullptr, &f.database, "SKPOH");
    a.OpenTable();
    b.OpenTable();
    a.appendRecord({"A1", "čaj"});
    b.appendRecord({"A1", "P1"});
    int asked = 0;
    b.reconcileDialog = [&](const db::DbError&, db::UpdateKind, db::DeltaRecord&) {
        ++asked;
        return db::ReconcileAction::Abort;
    };
    b.triggers().add(TTriggerType::ttBoInsert, [](db::DeltaRecord&) {
        throw db::DbError(db::ErrorCode::KeyViolation, "duplicita");
    });
    EXPECT_FALSE(a.ApplyOrCancelUpdates({&a, &b}, true, a.Transaction()));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(f.database.inTransaction());
    EXPECT_EQ(f.count("SKKAR"), 0);
    EXPECT_EQ(f.count("SKPOH"), 0);
    EXPECT_EQ(b.changeCount(), 1);
}

TEST(CliDataSetTest, NothingChangedOrDirectModeIsSuccessWithoutTransaction)
{
    Firm f;
    TCustomQryDataSet ds(nullptr, &f.database, "SKKAR");
    ds.OpenTable();
    EXPECT_TRUE(ds.CDSApplyRejectChanges(true));
    TCustomQryDataSet direct(nullptr, &f.database, "SKKAR", true);
    direct.OpenTable();
    direct.appendRecord({"Z", "z"});
    EXPECT_TRUE(direct.CDSApplyRejectChanges(true));
    EXPECT_EQ(f.count("SKKAR"), 0);
    // Apply false with a callback that says yes applies after all.
    ds.appendRecord({"B", "b"});
    EXPECT_TRUE(ds.CDSApplyRejectChanges(false, [] { return true; }));
    EXPECT_EQ(f.count("SKKAR"), 1);
}

TEST(CliDataSetTest, SortIndexReplacesThePreviousSortField)
{
    Firm f;
    TCustomQryDataSet ds(nullptr, &f.database, "SKKAR");
    ds.OpenTable();
    ds.setSortIndex("NAZOV");
    EXPECT_EQ(ds.indexFieldNames(), "NAZOV");
    ds.setSortIndex("KOD");   // the old sort field goes
    EXPECT_EQ(ds.indexFieldNames(), "KOD");
    EXPECT_THROW(TCustomQryDataSet(nullptr, &f.database, "SKKAR").FindOnSort("A"), db::DbError);
}

}  // namespace
