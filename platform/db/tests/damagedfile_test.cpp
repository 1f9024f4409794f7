// Damaged tables and memo files: every damage gives a DbError that names the file and says
// what is wrong; nothing crashes, and neither reading nor writing damages a file further.

#include "db/database.h"
#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/table.h"
#include "db/tablemaintenance.h"
#include "tests/support/tempfolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

using namespace db;

namespace {

// Layout of the sample table below, for placing damage by offset.
constexpr int kFields = 6;
constexpr int kHeaderLength = 32 + 32 * kFields + 1;
constexpr int kRecordLength = 1 + 10 + 12 + 8 + 1 + 10 + 20;
constexpr int kSuma = 11, kPozn = 32, kVelke = 42;   // field offsets in a record

int fieldDescriptor(int field) { return 32 + 32 * field; }
int recordOffset(int recno, int fieldOffset = 0) { return kHeaderLength + (recno - 1) * kRecordLength + fieldOffset; }

void putLe16(QByteArray& b, int at, quint16 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

void putLe32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

void putText(QByteArray& b, int at, const char* text) { b.replace(at, int(qstrlen(text)), text); }

class DamagedFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DbfFile::create(dir.file("VZOR.DBF"),
                        {{"KOD", 'C', 10, 0},
                         {"SUMA", 'N', 12, 2},
                         {"DATUM", 'D', 8, 0},
                         {"AKTIV", 'L', 1, 0},
                         {"POZN", 'M', 10, 0},
                         {"VELKE", 'N', 20, 0}},
                        CodePage::Cp852);
        database.setFolder(dir.path());
        {
            Table t(&database, "VZOR");
            t.open();
            t.appendRecord({"A1", 10.5, QDate(2024, 3, 1), true, "prvá poznámka", 1});
            t.appendRecord({"B2", -3.25, QDate(), false, QString(700, QLatin1Char('x')), 2});
        }
        dbf = dir.read("VZOR.DBF");
        dbt = dir.read("VZOR.DBT");
        ASSERT_EQ(dbf.size(), kHeaderLength + 2 * kRecordLength + 1);
        ASSERT_EQ(dbf.mid(recordOffset(1, kPozn), 10), QByteArray("         1"));
    }

    // Puts a damaged copy in place as ZLA.DBF/ZLA.DBT (no memo file when dbtBytes is null).
    void placeDamaged(const QByteArray& dbfBytes, const QByteArray& dbtBytes)
    {
        dir.write("ZLA.DBF", dbfBytes);
        QFile::remove(dir.file("ZLA.DBT"));
        if (!dbtBytes.isNull())
            dir.write("ZLA.DBT", dbtBytes);
    }

    // Opens the copy and reads every value of every record the way a grid does.
    void openAndReadAll()
    {
        Table t(&database, "ZLA");
        t.open();
        for (t.first(); !t.eof(); t.next())
            for (int i = 0; i < t.fieldCount(); ++i) {
                (void)t.field(i).asString();
                (void)t.field(i).asBytes();
            }
    }

    testsupport::TempFolder dir;
    Database database;
    QByteArray dbf, dbt;
};

// Each damage: the error it gives on open or on reading the values, and where it is found.
TEST_F(DamagedFileTest, DamageGivesAClearErrorAndLeavesTheFilesAlone)
{
    struct Case {
        const char* name;
        std::function<void(QByteArray& dbf, QByteArray& dbt)> damage;
        ErrorCode code;
        const char* message;      // part of the Slovak message
        const char* file;         // the file the error names
    };
    const Case cases[] = {
        {"header shorter than 32 bytes", [](QByteArray& f, QByteArray&) { f.truncate(20); },
         ErrorCode::DamagedFile, "hlavička je neúplná", "ZLA.DBF"},
        {"header length beyond the end of the file", [](QByteArray& f, QByteArray&) { putLe16(f, DbfFile::OffHeaderLength, 0xFFF0); },
         ErrorCode::DamagedFile, "dĺžka hlavičky", "ZLA.DBF"},
        {"header length below one field", [](QByteArray& f, QByteArray&) { putLe16(f, DbfFile::OffHeaderLength, 32); },
         ErrorCode::DamagedFile, "dĺžka hlavičky", "ZLA.DBF"},
        {"record length below two", [](QByteArray& f, QByteArray&) { putLe16(f, DbfFile::OffRecordLength, 1); },
         ErrorCode::DamagedFile, "dĺžka záznamu", "ZLA.DBF"},
        {"fields longer than the record", [](QByteArray& f, QByteArray&) { putLe16(f, DbfFile::OffRecordLength, 20); },
         ErrorCode::DamagedFile, "dlhšie ako záznam", "ZLA.DBF"},
        {"record count beyond the end of the file", [](QByteArray& f, QByteArray&) { putLe32(f, DbfFile::OffRecordCount, 0x7FFFFFFF); },
         ErrorCode::DamagedFile, "počet záznamov", "ZLA.DBF"},
        {"field without a name", [](QByteArray& f, QByteArray&) { f[fieldDescriptor(2)] = '\0'; },
         ErrorCode::DamagedFile, "nemá meno", "ZLA.DBF"},
        {"field of an unknown type", [](QByteArray& f, QByteArray&) { f[fieldDescriptor(1) + 11] = 'X'; },
         ErrorCode::DamagedFile, "nepodporovaný typ", "ZLA.DBF"},
        {"number wider than 32", [](QByteArray& f, QByteArray&) { f[fieldDescriptor(1) + 16] = char(40); },
         ErrorCode::DamagedFile, "neplatnú šírku", "ZLA.DBF"},
        {"field of width 0", [](QByteArray& f, QByteArray&) { f[fieldDescriptor(0) + 16] = 0; },
         ErrorCode::DamagedFile, "neplatnú šírku", "ZLA.DBF"},
        {"decimals not below the width", [](QByteArray& f, QByteArray&) { f[fieldDescriptor(1) + 17] = char(12); },
         ErrorCode::DamagedFile, "neplatnú šírku", "ZLA.DBF"},
        {"date not 8 wide", [](QByteArray& f, QByteArray&) { f[fieldDescriptor(2) + 16] = char(6); },
         ErrorCode::DamagedFile, "šírku 8", "ZLA.DBF"},
        {"field list without its end mark", [](QByteArray& f, QByteArray&) { putLe16(f, DbfFile::OffHeaderLength, kHeaderLength - 1); },
         ErrorCode::DamagedFile, "koniec popisu polí", "ZLA.DBF"},
        // Read as it says, every record would come shifted by a byte.
        {"header length one byte past the field list", [](QByteArray& f, QByteArray&) { putLe16(f, DbfFile::OffHeaderLength, kHeaderLength + 1); },
         ErrorCode::DamagedFile, "dĺžka hlavičky", "ZLA.DBF"},
        {"memo file missing", [](QByteArray&, QByteArray& m) { m = QByteArray(); },
         ErrorCode::TableNotFound, "(.DBT)", "ZLA.DBF"},
        {"memo header shorter than 24 bytes", [](QByteArray&, QByteArray& m) { m.truncate(10); },
         ErrorCode::DamagedFile, "hlavička je neúplná", "ZLA.DBT"},
        {"memo block size not a multiple of 64", [](QByteArray&, QByteArray& m) { putLe16(m, 20, 100); },
         ErrorCode::DamagedFile, "veľkosť bloku", "ZLA.DBT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray badDbf = dbf, badDbt = dbt;
        c.damage(badDbf, badDbt);
        placeDamaged(badDbf, badDbt);
        try {
            openAndReadAll();
            ADD_FAILURE() << "no error";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), c.code) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.what();
            EXPECT_TRUE(e.fileName().endsWith(QLatin1String(c.file))) << e.what();
        }
        EXPECT_EQ(dir.read("ZLA.DBF"), badDbf);
        if (!badDbt.isNull()) {
            EXPECT_EQ(dir.read("ZLA.DBT"), badDbt);
        }
    }
}

// Damage that would read as other data: the value reads as blank, everything else of the
// table as stored, and the table check names the record and the field.
TEST_F(DamagedFileTest, DamageThatWouldReadAsOtherDataReadsBlankAndIsReported)
{
    struct Case {
        const char* name;
        std::function<void(QByteArray& dbf, QByteArray& dbt)> damage;
        int recno;
        const char* field;
    };
    // Record 2's memo of 700 characters fills blocks 2 and 3.
    const Case cases[] = {
        {"memo reference into the middle of a memo", [](QByteArray& f, QByteArray&) { putText(f, recordOffset(1, kPozn), "         3"); }, 1, "POZN"},
        {"memo block without the signature", [](QByteArray&, QByteArray& m) { m[512] = 'x'; }, 1, "POZN"},
        {"memo reference past the end of the memo file", [](QByteArray& f, QByteArray&) { putText(f, recordOffset(2, kPozn), "     99999"); }, 2, "POZN"},
        {"memo reference beyond 32 bits", [](QByteArray& f, QByteArray&) { putText(f, recordOffset(1, kPozn), "9999999999"); }, 1, "POZN"},
        {"memo length past the end of the memo file", [](QByteArray&, QByteArray& m) { putLe32(m, 512 + 4, 0x7FFFFFF0); }, 1, "POZN"},
        {"number with two points", [](QByteArray& f, QByteArray&) { putText(f, recordOffset(1, kSuma), "       1.2.3"); }, 1, "SUMA"},
        {"number with two signs", [](QByteArray& f, QByteArray&) { putText(f, recordOffset(2, kSuma), "         --5"); }, 2, "SUMA"},
        {"number with a blank inside", [](QByteArray& f, QByteArray&) { putText(f, recordOffset(1, kSuma), "   12 345.67"); }, 1, "SUMA"},
    };
    const QStringList kody{"A1", "B2"};
    const QStringList memos{"prvá poznámka", QString(700, QLatin1Char('x'))};
    const double sumy[] = {10.5, -3.25};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray badDbf = dbf, badDbt = dbt;
        c.damage(badDbf, badDbt);
        placeDamaged(badDbf, badDbt);
        {
            Table t(&database, "ZLA");
            t.open();
            int recno = 0;
            for (t.first(); !t.eof(); t.next()) {
                ++recno;
                const bool hit = recno == c.recno;
                EXPECT_EQ(t.fieldByName("KOD").asString(), kody[recno - 1]);
                const Field& suma = t.fieldByName("SUMA");
                const Field& pozn = t.fieldByName("POZN");
                if (hit && QLatin1String(c.field) == QLatin1String("SUMA")) {
                    EXPECT_TRUE(suma.isNull()) << suma.asFloat();
                } else {
                    EXPECT_DOUBLE_EQ(suma.asFloat(), sumy[recno - 1]);
                }
                const bool memoHit = hit && QLatin1String(c.field) == QLatin1String("POZN");
                EXPECT_EQ(pozn.asString(), memoHit ? QString() : memos[recno - 1]);
            }
            EXPECT_EQ(recno, 2);
        }
        const QStringList findings = TableMaintenance::checkTable(dir.file("ZLA.DBF"));
        ASSERT_EQ(findings.size(), 1) << findings.join('\n').toStdString();
        EXPECT_TRUE(findings[0].startsWith(QStringLiteral("Záznam %1, pole %2").arg(c.recno).arg(QLatin1String(c.field))))
            << findings[0].toStdString();
        EXPECT_EQ(dir.read("ZLA.DBF"), badDbf);
        EXPECT_EQ(dir.read("ZLA.DBT"), badDbt);
    }
    placeDamaged(dbf, dbt);
    EXPECT_TRUE(TableMaintenance::checkTable(dir.file("ZLA.DBF")).isEmpty());
}

// Writes into a table whose memo file is damaged either post or fail with a DbError; they
// never write the memo file beyond its end plus the new memo, nor change existing memos,
// and the table reads back afterwards.
TEST_F(DamagedFileTest, MemoWritesStayInsideADamagedMemoFile)
{
    struct Case {
        const char* name;
        std::function<void(QByteArray& dbt)> damage;
    };
    const Case cases[] = {
        // Trusting a next-free pointer at the last block number puts the memo 2 TB past the
        // end and wraps the pointer round to block 1.
        {"next-free pointer at the last block", [](QByteArray& m) { putLe32(m, 0, 0xFFFFFFFF); }},
        {"next-free pointer far past the end", [](QByteArray& m) { putLe32(m, 0, 0x00100000); }},
        {"next-free pointer zero", [](QByteArray& m) { putLe32(m, 0, 0); }},
    };
    const QString memo = QStringLiteral("nová poznámka ") + QString(600, QLatin1Char('n'));
    const qint64 memoBlocks = (memo.size() + 8 + 511) / 512;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray badDbt = dbt;
        c.damage(badDbt);
        placeDamaged(dbf, badDbt);
        {
            Table t(&database, "ZLA");
            t.open();
            try {
                t.append();
                t.fieldByName("KOD").setAsString("C3");
                t.fieldByName("POZN").setAsString(memo);
                t.post();
            } catch (const DbError& e) {
                t.cancel();
                EXPECT_TRUE(e.fileName().endsWith(QLatin1String(".DBT"))) << e.what();
            }
        }
        const qint64 size = QFileInfo(dir.file("ZLA.DBT")).size();
        const qint64 limit = (badDbt.size() + 511) / 512 * 512 + memoBlocks * 512;
        if (size > limit) {
            ADD_FAILURE() << "the memo file grew from " << badDbt.size() << " to " << size << " bytes";
            continue;   // too big to read back
        }
        const QByteArray after = dir.read("ZLA.DBT");
        EXPECT_EQ(after.mid(4, badDbt.size() - 4), badDbt.mid(4)) << "existing memos changed";
        try {
            openAndReadAll();
        } catch (const DbError& e) {
            ADD_FAILURE() << "the table does not read back: " << e.what();
        }
        Table t(&database, "ZLA");
        t.open();
        t.last();
        if (t.fieldByName("KOD").asString() == QLatin1String("C3")) {
            EXPECT_EQ(t.fieldByName("POZN").asString(), memo);
        }
    }
}

// A header may declare numbers up to 32 wide with up to 31 decimals; the reader takes them,
// so a write into such a field either stores the value or refuses it with FieldOverflow, and
// never reaches past the engine's own tables (undefined behaviour, caught by the sanitizer build).
TEST_F(DamagedFileTest, WritesIntoWideNumberFieldsStayInBounds)
{
    struct Case {
        int width, decimals;
        double value;
    };
    const Case cases[] = {
        {30, 25, 1.5},
        {32, 21, -0.25},
        {32, 31, 0.0},
        {21, 20, 0.5},
        {32, 0, 1e25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "N(" << c.width << "," << c.decimals << ") = " << c.value);
        // An empty table of the number and a text that fills a record of 43 bytes.
        DbfFile::create(dir.file("SIROKE.DBF"), {{"CISLO", 'N', 20, 8}, {"TEXT", 'C', 12, 0}}, CodePage::Cp852);
        QByteArray bytes = dir.read("SIROKE.DBF");
        putLe16(bytes, DbfFile::OffRecordLength, 43);
        bytes[fieldDescriptor(0) + 16] = char(c.width);
        bytes[fieldDescriptor(0) + 17] = char(c.decimals);
        bytes[fieldDescriptor(1) + 16] = char(42 - c.width);
        dir.write("SIROKE.DBF", bytes);
        Table t(&database, "SIROKE");
        t.open();
        try {
            t.append();
            t.fieldByName("CISLO").setAsFloat(c.value);
            t.post();
            t.first();
            EXPECT_DOUBLE_EQ(t.fieldByName("CISLO").asFloat(), c.value);
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), ErrorCode::FieldOverflow) << e.what();
            t.cancel();
        }
    }
}

// Numbers wider than 18 digits read as doubles; asking for them as serial dates or integers
// must not overflow the conversion (undefined behaviour, caught by the sanitizer build).
TEST_F(DamagedFileTest, HugeNumbersReadAsDatesWithoutOverflow)
{
    const char* values[] = {"99999999999999999999", "-9999999999999999999", " 9300000000000000000"};
    for (const char* v : values) {
        SCOPED_TRACE(v);
        QByteArray bytes = dbf;
        putText(bytes, recordOffset(2, kVelke), v);
        placeDamaged(bytes, dbt);
        Table t(&database, "ZLA");
        t.open();
        t.last();
        const Field& velke = t.fieldByName("VELKE");
        EXPECT_DOUBLE_EQ(velke.asFloat(), QByteArray(v).trimmed().toDouble());
        EXPECT_FALSE(velke.asDate().isValid());
        EXPECT_EQ(velke.asSerialDate(), 0.0);
    }
}

}  // namespace
