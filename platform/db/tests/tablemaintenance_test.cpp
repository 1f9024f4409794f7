#include "db/database.h"
#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/query.h"
#include "db/sqlitehost.h"
#include "db/table.h"
#include "db/tablemaintenance.h"
#include "peer/peerprocess.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <functional>
#include <map>
#include <gtest/gtest.h>

using namespace db;
using dbtest::PeerProcess;

QT_BEGIN_NAMESPACE
// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

const QString busyText = QStringLiteral("Dáta sú uzamknuté iným užívateľom.");

// Invoices with memos: two deleted records and a memo rewritten (its first block orphaned),
// so that a pack has records and memo space to give back.
class TableMaintenanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DbfFile::create(dir.file("FAKVY.DBF"), {{"CISLO", 'C', 10, 0}, {"SUMA", 'N', 12, 2}, {"POZN", 'M', 10, 0}},
                        CodePage::Cp852);
        database.setFolder(dir.path());
        database.open();
        Table t(&database, "FAKVY");
        t.open();
        const QString longText(2000, QLatin1Char('x'));
        t.appendRecord({"F1", 10.0, "prvá"});
        t.appendRecord({"F2", 20.0, longText});
        t.appendRecord({"F3", 30.0, ""});
        t.appendRecord({"F4", 40.0, "štvrtá " + longText});
        t.appendRecord({"F5", 50.0, "piata"});
        t.first();
        t.next();
        t.remove();   // F2
        t.locate("CISLO", "F4");
        t.remove();
        t.locate("CISLO", "F5");
        t.edit();
        t.fieldByName("POZN").setAsString("piata, teraz dlhšia: " + longText);
        t.post();
    }

    QStringList rows(const QString& table = QStringLiteral("FAKVY"))
    {
        Table t(&database, table);
        t.open();
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList values;
            for (int i = 0; i < t.fieldCount(); ++i)
                values << t.field(i).asString().left(30);
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }

    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase); }
    qint64 size(const QString& name) const { return QFileInfo(dir.file(name)).size(); }
    QByteArray bytes(const QString& name) const { return dir.read(name); }
    QStringList layout(const QString& table)
    {
        QStringList out;
        for (const FieldDef& f : DbfFile::open(dir.file(table))->fieldDefs())
            out << QStringLiteral("%1 %2 %3").arg(f.name, QChar::fromLatin1(f.type)).arg(f.width);
        return out;
    }

    testsupport::TempFolder dir;
    Database database;
};

TEST_F(TableMaintenanceTest, PackKeepsEveryLiveRecordAndMemoAndGivesSpaceBack)
{
    const QStringList live = rows();
    ASSERT_EQ(live.size(), 3);
    const qint64 dbfBefore = size("FAKVY.DBF");
    const qint64 dbtBefore = size("FAKVY.DBT");
    dir.write("FAKVY.MDX", "stale index");
    {
        QFile f(dir.file("FAKVY.DBF"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(DbfFile::OffIndexFlag);
        f.write("\x01", 1);
    }

    TableMaintenance::pack(dir.file("fakvy"));

    EXPECT_EQ(rows(), live);
    EXPECT_LT(size("FAKVY.DBF"), dbfBefore);
    EXPECT_LT(size("FAKVY.DBT"), dbtBefore);
    const QByteArray head = bytes("FAKVY.DBF");
    EXPECT_EQ(qFromLittleEndian<quint32>(head.constData() + DbfFile::OffRecordCount), 3u);
    EXPECT_EQ(head[DbfFile::OffIndexFlag], 0);
    EXPECT_EQ(files(), (QStringList{"FAKVY.DBF", "FAKVY.DBT"}));   // the stale index and every temporary file gone

    // The table goes on working: a new record and memo after the packed ones.
    {
        Table t(&database, "FAKVY");
        t.open();
        t.appendRecord({"F6", 60.0, "šiesta"});
    }
    EXPECT_EQ(rows().value(3), "F6|60|šiesta");
}

TEST_F(TableMaintenanceTest, EveryStepIsRefusedWhileTheTableIsInUse)
{
    DbfFile::create(dir.file("VZOR.DBF"), {{"CISLO", 'C', 12, 0}}, CodePage::Cp852);
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"pack", [&] { TableMaintenance::pack(dir.file("FAKVY.DBF")); }},
        {"empty", [&] { TableMaintenance::emptyTable(dir.file("FAKVY.DBF")); }},
        {"regenerate", [&] { TableMaintenance::regenerateIndexes(dir.file("FAKVY.DBF")); }},
        {"rename", [&] { TableMaintenance::renameTable(dir.path(), "FAKVY", "INE"); }},
        {"rebuild", [&] { TableMaintenance::rebuildFromTemplate(dir.file("FAKVY.DBF"), dir.file("VZOR.DBF")); }},
    };
    // Holders: a cursor of this process, another process, SQL of this process (its virtual
    // table keeps the file without the open byte).
    const std::vector<std::pair<const char*, std::function<std::function<void()>()>>> holders{
        {"cursor",
         [&] {
             auto t = std::make_shared<Table>(&database, "FAKVY");
             t->open();
             return [t] { t->close(); };
         }},
        {"process",
         [&] {
             auto p = std::make_shared<PeerProcess>(QStringList{"open", dir.file("FAKVY.DBF"), "shared"});
             EXPECT_EQ(p->reply(), "locked");
             return [p] { p->release(); };
         }},
        {"sql",
         [&] {
             Query q(&database, "SELECT COUNT(*) FROM FAKVY");
             q.open();
             return [&] { database.sql().detachAll(); };
         }},
    };
    const QByteArray dbf = bytes("FAKVY.DBF");
    const QStringList before = files();
    for (const auto& [holderName, hold] : holders) {
        const auto release = hold();
        for (const auto& [stepName, step] : steps) {
            SCOPED_TRACE(std::string(holderName) + " / " + stepName);
            try {
                step();
                ADD_FAILURE() << "not refused";
            } catch (const DbError& e) {
                EXPECT_EQ(e.code(), ErrorCode::TableBusy);
                EXPECT_EQ(e.message(), busyText);
            }
            EXPECT_EQ(bytes("FAKVY.DBF"), dbf);
            EXPECT_EQ(files(), before);
        }
        release();
    }
    TableMaintenance::pack(dir.file("FAKVY.DBF"));   // free again
}

TEST_F(TableMaintenanceTest, ADamagedTableGivesAnErrorAndStaysAsItWas)
{
    const std::map<QString, std::function<void()>> steps{
        {"pack", [&] { TableMaintenance::pack(dir.file("FAKVY.DBF")); }},
        {"empty", [&] { TableMaintenance::emptyTable(dir.file("FAKVY.DBF")); }},
        {"regenerate", [&] { TableMaintenance::regenerateIndexes(dir.file("FAKVY.DBF")); }},
    };
    struct Damage {
        int offset;
        QByteArray bytes;
        QStringList failingSteps;
        const char* message;
    };
    const QByteArray original = bytes("FAKVY.DBF");
    const int recordLength = qFromLittleEndian<quint16>(original.constData() + DbfFile::OffRecordLength);
    const int header = qFromLittleEndian<quint16>(original.constData() + DbfFile::OffHeaderLength);
    const Damage damages[] = {
        // The memo reference of the last record points past the end of the memo file: only a
        // step that reads the memos notices.
        {header + 4 * recordLength + 1 + 10 + 12, "    999999", {"pack"}, "záznam 5, pole POZN"},
        {DbfFile::OffRecordCount, QByteArray("\x40\x00\x00\x00", 4), {"pack", "empty", "regenerate"}, "počet záznamov"},
    };
    for (const Damage& d : damages) {
        QByteArray damaged = original;
        damaged.replace(d.offset, d.bytes.size(), d.bytes);
        dir.write("FAKVY.DBF", damaged);
        DbfFile::forget(dir.file("FAKVY.DBF"));
        const QByteArray memo = bytes("FAKVY.DBT");
        const QStringList before = files();
        for (const QString& name : d.failingSteps) {
            SCOPED_TRACE(std::string(d.message) + " / " + name.toStdString());
            try {
                steps.at(name)();
                ADD_FAILURE() << "no error";
            } catch (const DbError& e) {
                EXPECT_EQ(e.code(), ErrorCode::DamagedFile);
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(d.message))) << e.message().toStdString();
            }
            EXPECT_EQ(bytes("FAKVY.DBF"), damaged);
            EXPECT_EQ(bytes("FAKVY.DBT"), memo);
            EXPECT_EQ(files(), before);
        }
    }
}

TEST_F(TableMaintenanceTest, EmptyKeepsTheLayout)
{
    const QStringList fields = layout("FAKVY.DBF");
    TableMaintenance::emptyTable(dir.file("FAKVY.DBF"));
    EXPECT_EQ(layout("FAKVY.DBF"), fields);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(size("FAKVY.DBT"), 512);   // the memo file's header block only
    {
        Table t(&database, "FAKVY");
        t.open();
        t.appendRecord({"N1", 1.0, "nová"});
    }
    EXPECT_EQ(rows(), QStringList{"N1|1|nová"});
}

TEST_F(TableMaintenanceTest, RegenerateIndexesClearsTheFlagAndStrayIndexFiles)
{
    dir.write("FAKVY.MDX", "x");
    dir.write("fakvy.cdx", "x");
    {
        QFile f(dir.file("FAKVY.DBF"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(DbfFile::OffIndexFlag);
        f.write("\x01", 1);
    }
    const QStringList live = rows();
    TableMaintenance::regenerateIndexes(dir.file("FAKVY"));
    EXPECT_EQ(bytes("FAKVY.DBF")[DbfFile::OffIndexFlag], 0);
    EXPECT_EQ(files(), (QStringList{"FAKVY.DBF", "FAKVY.DBT"}));
    EXPECT_EQ(rows(), live);
}

TEST_F(TableMaintenanceTest, RenameMovesEveryFileOfTheTable)
{
    dir.write("fakvy.mdx", "x");
    dir.write("FAKVYLOC.DB", "lock table, not a file of FAKVY");
    const QStringList live = rows();

    TableMaintenance::renameTable(dir.path(), "FAKVY.DBF", "u_FAKVY.DBF");
    EXPECT_EQ(files(), (QStringList{"FAKVYLOC.DB", "u_FAKVY.DBF", "u_FAKVY.DBT", "u_FAKVY.mdx"}));
    EXPECT_EQ(rows("u_FAKVY"), live);

    // A name in use (in any letter case) and a missing table are refused, nothing moves.
    dir.write("FAKVY.dbt", "someone else's");
    const QStringList before = files();
    EXPECT_THROW(TableMaintenance::renameTable(dir.path(), "u_fakvy", "fakvy"), DbError);
    EXPECT_THROW(TableMaintenance::renameTable(dir.path(), "NIE", "INE"), DbError);
    EXPECT_EQ(files(), before);
}

// The old table's layout against a template that widens, adds and drops fields.
class RebuildTest : public TableMaintenanceTest {
protected:
    void SetUp() override
    {
        DbfFile::create(dir.file("OSPOH.DBF"),
                        {{"ICO", 'C', 8, 0}, {"NAZOV", 'C', 12, 0}, {"CIASTKA", 'N', 12, 2}, {"STARE", 'C', 5, 0}, {"POZN", 'M', 10, 0}},
                        CodePage::Cp852);
        database.setFolder(dir.path());
        database.open();
        Table t(&database, "OSPOH");
        t.open();
        t.appendRecord({"123", "Čučoriedka", 10.5, "x", "poznámka 1"});
        t.appendRecord({"456", "Ďateľ", 20.0, "y", ""});
        QDir(dir.path()).mkdir("DATA00");
        DbfFile::create(dir.file("DATA00/OSPOH.DBF"),
                        {{"ICO", 'C', 8, 0}, {"NAZOV", 'C', 30, 0}, {"MIMODPH", 'N', 14, 2}, {"NOVE", 'C', 10, 0}, {"POZN", 'M', 10, 0}},
                        CodePage::Cp852);
        DbfFile::create(dir.file("DATA00/UZKY.DBF"), {{"ICO", 'C', 8, 0}, {"NAZOV", 'C', 5, 0}}, CodePage::Cp852);
    }

    void rebuild(const char* templateName = "DATA00/OSPOH.DBF")
    {
        TableMaintenance::rebuildFromTemplate(dir.file("OSPOH.DBF"), dir.file(templateName), {"MIMODPH=CIASTKA"});
    }

    QStringList tableFiles() const { return files().filter(QStringLiteral("OSPOH"), Qt::CaseInsensitive); }

    const QStringList rebuilt{"123|Čučoriedka|10,5||poznámka 1", "456|Ďateľ|20||"};
};

TEST_F(RebuildTest, TheTableTakesTheTemplatesLayoutWithItsRecords)
{
    rebuild();
    EXPECT_EQ(layout("OSPOH.DBF"), (QStringList{"ICO C 8", "NAZOV C 30", "MIMODPH N 14", "NOVE C 10", "POZN M 10"}));
    EXPECT_EQ(rows("OSPOH"), rebuilt);
    EXPECT_EQ(tableFiles(), (QStringList{"OSPOH.DBF", "OSPOH.DBT"}));   // no "u_" table or temporary files left
}

TEST_F(RebuildTest, AFailedRebuildLeavesTheOldTable)
{
    const QByteArray dbf = bytes("OSPOH.DBF");
    const QByteArray dbt = bytes("OSPOH.DBT");
    const QStringList before = files();
    try {
        rebuild("DATA00/UZKY.DBF");   // "Čučoriedka" does not fit NAZOV C 5
        ADD_FAILURE() << "rebuilt";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::FieldOverflow);
        EXPECT_TRUE(e.message().contains(QStringLiteral("NAZOV")));
    }
    EXPECT_EQ(bytes("OSPOH.DBF"), dbf);
    EXPECT_EQ(bytes("OSPOH.DBT"), dbt);
    EXPECT_EQ(files(), before);
}

TEST_F(RebuildTest, ALeftoverOldTableFromABrokenRunIsUsed)
{
    // Broken off after the rename: the rows are only in "u_OSPOH".
    TableMaintenance::renameTable(dir.path(), "OSPOH", "u_OSPOH");
    rebuild();
    EXPECT_EQ(rows("OSPOH"), rebuilt);
    EXPECT_EQ(tableFiles(), (QStringList{"OSPOH.DBF", "OSPOH.DBT"}));

    // Broken off before the old table was deleted: the table is current, the old one is kept
    // as "_u_OSPOH" and the table is rebuilt from itself.
    ASSERT_TRUE(QFile::copy(dir.file("OSPOH.DBF"), dir.file("u_OSPOH.DBF")));
    ASSERT_TRUE(QFile::copy(dir.file("OSPOH.DBT"), dir.file("u_OSPOH.DBT")));
    rebuild();
    EXPECT_EQ(rows("OSPOH"), rebuilt);
    EXPECT_EQ(rows("_u_OSPOH"), rebuilt);
    EXPECT_EQ(tableFiles(), (QStringList{"_u_OSPOH.DBF", "_u_OSPOH.DBT", "OSPOH.DBF", "OSPOH.DBT"}));
}

}  // namespace
