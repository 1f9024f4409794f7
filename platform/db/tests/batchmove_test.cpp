#include "db/batchmove.h"
#include "db/database.h"
#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/memdataset.h"
#include "db/pathresolver.h"
#include "db/query.h"
#include "db/table.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace db;

QT_BEGIN_NAMESPACE
// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// A cp852 table of documents with a memo, and a database over its folder.
class BatchMoveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DbfFile::create(dir.file("ZDROJ.DBF"),
                        {{"CISLO", 'C', 8, 0}, {"NAZOV", 'C', 20, 0}, {"SUMA", 'N', 12, 2}, {"DATUM", 'D', 8, 0},
                         {"AKTIVNY", 'L', 1, 0}, {"POZN", 'M', 10, 0}},
                        CodePage::Cp852);
        database.setFolder(dir.path());
        database.open();
        Table t(&database, "ZDROJ");
        t.open();
        t.appendRecord({"F1", "Čučoriedky", 12.5, QDate(2024, 3, 1), true, "prvá poznámka"});
        t.appendRecord({"F2", "Šalát", -3.25, QDate(), false, ""});
        t.appendRecord({"F3", "Ďateľ", 1000.0, QDate(2023, 12, 31), true, "tretia\r\npoznámka"});
    }

    void create(const char* name, const std::vector<FieldDef>& fields, CodePage cp = CodePage::Cp852)
    {
        DbfFile::create(dir.file(name), fields, cp);
    }

    // Every record as "A|B|C" of the fields' texts, in physical order.
    QStringList rows(const QString& table, const QStringList& fields)
    {
        Table t(&database, table);
        t.open();
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList values;
            for (const QString& f : fields)
                values << t.fieldByName(f).asString();
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }

    // The columns of a table file as "NAME C 8,0".
    QStringList layout(const QString& table)
    {
        return describe(DbfFile::open(PathResolver::resolveTable(dir.path(), table))->fieldDefs());
    }

    static QStringList describe(const std::vector<FieldDef>& fields)
    {
        QStringList out;
        for (const FieldDef& f : fields)
            out << QStringLiteral("%1 %2 %3,%4").arg(f.name, QChar::fromLatin1(f.type)).arg(f.width).arg(f.decimals);
        return out;
    }

    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase); }

    testsupport::TempFolder dir;
    Database database;
};

TEST_F(BatchMoveTest, AppendMatchesFieldsByNameOrByMappings)
{
    create("CIEL.DBF", {{"CISLO", 'C', 8, 0}, {"NAZOV", 'C', 12, 0}, {"SUMA", 'N', 14, 2}, {"INE", 'C', 5, 0}, {"POZN", 'M', 10, 0}});
    {
        Table dst(&database, "CIEL");
        dst.open();
        dst.appendRecord({"F0", "stará", 1.0, "x", ""});
        Table src(&database, "ZDROJ");
        EXPECT_EQ(BatchMove(src, dst, BatchMove::Mode::Append).execute(), 3);
        EXPECT_FALSE(src.active());   // opened for the move and closed again
        EXPECT_EQ(dst.recordCount(), 4);   // the open cursor sees the new records
    }
    EXPECT_EQ(rows("CIEL", {"CISLO", "NAZOV", "SUMA", "INE", "POZN"}),
              (QStringList{"F0|stará|1|x|", "F1|Čučoriedky|12,5||prvá poznámka", "F2|Šalát|-3,25||",
                           "F3|Ďateľ|1000||tretia\r\npoznámka"}));

    create("KNIHA.DBF", {{"KOD", 'C', 8, 0}, {"TEXT", 'C', 20, 0}, {"SUMA", 'N', 14, 2}, {"DATUM", 'D', 8, 0}});
    Table src(&database, "ZDROJ");
    src.open();
    src.last();
    Table dst(&database, "KNIHA");
    EXPECT_EQ(BatchMove(src, dst, BatchMove::Mode::Append, {"KOD=CISLO", "TEXT = NAZOV", "DATUM"}).execute(), 3);
    EXPECT_EQ(src.fieldByName("CISLO").asString(), "F3");   // an open source keeps its place
    EXPECT_EQ(rows("KNIHA", {"KOD", "TEXT", "SUMA", "DATUM"}),
              (QStringList{"F1|Čučoriedky||01.03.2024", "F2|Šalát||", "F3|Ďateľ||31.12.2023"}));

    for (const QString& bad : {QStringLiteral("NIC=CISLO"), QStringLiteral("KOD=NIC")}) {
        try {
            BatchMove(src, dst, BatchMove::Mode::Append, {bad}).execute();
            ADD_FAILURE() << bad.toStdString();
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), ErrorCode::FieldNotFound);
            EXPECT_TRUE(e.message().contains(QStringLiteral("NIC")));
        }
    }
}

TEST_F(BatchMoveTest, AppendConvertsValuesByTypeAndRefusesWhatDoesNotFit)
{
    struct Case {
        FieldType sourceType;
        Value value;
        FieldDef dest;
        const char* stored;   // as the field shows it; nullptr: the move fails with FieldOverflow
    };
    const Case cases[] = {
        {FieldType::String, "12.50", {"V", 'N', 10, 2}, "12,5"},
        {FieldType::String, "-7,25", {"V", 'N', 10, 2}, "-7,25"},
        {FieldType::String, "  ", {"V", 'N', 10, 2}, ""},
        {FieldType::String, "abc", {"V", 'N', 10, 2}, nullptr},
        {FieldType::String, "2024-03-01", {"V", 'D', 8, 0}, "01.03.2024"},
        {FieldType::String, "31.2.2024", {"V", 'D', 8, 0}, nullptr},
        {FieldType::String, "T", {"V", 'L', 1, 0}, "True"},
        {FieldType::Integer, 42, {"V", 'C', 5, 0}, "42"},
        {FieldType::Date, QDate(2024, 5, 6), {"V", 'C', 10, 0}, "06.05.2024"},
        {FieldType::Date, QDate(2024, 5, 6), {"V", 'N', 10, 0}, nullptr},
        {FieldType::Float, 2.345, {"V", 'N', 6, 2}, "2,35"},
        {FieldType::Float, 123456.0, {"V", 'N', 6, 2}, nullptr},
        {FieldType::String, "dlhý text", {"V", 'C', 4, 0}, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("K%1.DBF").arg(++n);
        SCOPED_TRACE(name.toStdString());
        create(name.toLatin1().constData(), {c.dest});
        MemDataset src;
        src.fieldDefs().add("V", c.sourceType, c.sourceType == FieldType::String ? 20 : 0);
        src.createDataSet();
        src.appendRecord({Value()});   // a first record that fits, so a failure shows all or nothing
        src.appendRecord({c.value});
        Table dst(&database, name);
        if (!c.stored) {
            try {
                BatchMove(src, dst, BatchMove::Mode::Append).execute();
                ADD_FAILURE() << "moved";
            } catch (const DbError& e) {
                EXPECT_EQ(e.code(), ErrorCode::FieldOverflow);
                EXPECT_TRUE(e.message().contains(QStringLiteral("V"))) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QStringLiteral("2. záznam"))) << e.message().toStdString();
            }
            EXPECT_TRUE(rows(name, {"V"}).isEmpty());
            EXPECT_EQ(DbfFile::open(dir.file(name))->recordCount(), 0u);   // given back, not only deleted
            continue;
        }
        EXPECT_EQ(BatchMove(src, dst, BatchMove::Mode::Append).execute(), 2);
        EXPECT_EQ(rows(name, {"V"}).value(1), QString::fromUtf8(c.stored));
    }
}

TEST_F(BatchMoveTest, WithoutTransliterationTextsGoOverAsStoredBytes)
{
    // A cp1250 destination: converted text is re-encoded, raw text keeps the cp852 bytes.
    for (const bool transliterate : {true, false}) {
        SCOPED_TRACE(transliterate);
        create("W.DBF", {{"NAZOV", 'C', 20, 0}, {"POZN", 'M', 10, 0}}, CodePage::Cp1250);
        Table src(&database, "ZDROJ");
        Table dst(&database, "W");
        BatchMove move(src, dst, BatchMove::Mode::Append);
        move.transliterate = transliterate;
        move.execute();
        src.open();
        dst.open();
        src.first();
        dst.first();
        if (transliterate) {
            EXPECT_EQ(dst.fieldByName("NAZOV").asString(), "Čučoriedky");
            EXPECT_EQ(dst.fieldByName("POZN").asString(), "prvá poznámka");
            EXPECT_NE(dst.fieldByName("NAZOV").asBytes(), src.fieldByName("NAZOV").asBytes());
        } else {
            EXPECT_EQ(dst.fieldByName("NAZOV").asBytes(), src.fieldByName("NAZOV").asBytes());
            EXPECT_EQ(dst.fieldByName("POZN").asBytes(), src.fieldByName("POZN").asBytes());
            EXPECT_NE(dst.fieldByName("NAZOV").asString(), "Čučoriedky");
        }
    }
}

TEST_F(BatchMoveTest, CopyWritesANewTableInTheSourcesLayout)
{
    // The destination exists with another layout, a memo and a stray index: all replaced.
    create("KOPIA.DBF", {{"INE", 'C', 3, 0}, {"M", 'M', 10, 0}});
    {
        Table old(&database, "KOPIA");
        old.open();
        old.appendRecord({"x", "stará poznámka, ktorá zaberá miesto"});
    }
    QFile(dir.file("KOPIA.MDX")).open(QIODevice::WriteOnly);

    Table src(&database, "ZDROJ");
    Table dst(&database, "KOPIA");
    EXPECT_EQ(BatchMove(src, dst, BatchMove::Mode::Copy).execute(), 3);
    EXPECT_EQ(layout("KOPIA"), layout("ZDROJ"));
    const QStringList all{"CISLO", "NAZOV", "SUMA", "DATUM", "AKTIVNY", "POZN"};
    EXPECT_EQ(rows("KOPIA", all), rows("ZDROJ", all));
    EXPECT_EQ(files(), (QStringList{"KOPIA.DBF", "KOPIA.DBT", "ZDROJ.DBF", "ZDROJ.DBT"}));

    // A query: columns as the query types them; a table's text column keeps its width.
    Query q(&database, "SELECT CISLO, SUMA * 2 AS DVOJNASOBOK_SUMY, DATUM, AKTIVNY FROM ZDROJ ORDER BY CISLO DESC");
    Table dq(&database, "ZQUERY");
    EXPECT_EQ(BatchMove(q, dq, BatchMove::Mode::Copy).execute(), 3);
    EXPECT_EQ(layout("ZQUERY"), (QStringList{"CISLO C 8,0", "DVOJNASOBO N 20,6", "DATUM D 8,0", "AKTIVNY L 1,0"}));
    EXPECT_EQ(rows("ZQUERY", {"CISLO", "DVOJNASOBO", "DATUM", "AKTIVNY"}),
              (QStringList{"F3|2000|31.12.2023|True", "F2|-6,5||False", "F1|25|01.03.2024|True"}));
}

TEST_F(BatchMoveTest, ADatasetWrittenOutAsANewTable)
{
    MemDataset ds;
    ds.fieldDefs().add("Číslo dokladu", FieldType::String, 6);
    ds.fieldDefs().add("POCET", FieldType::SmallInt);
    ds.fieldDefs().add("KUSY", FieldType::Integer);
    ds.fieldDefs().add("CENA", FieldType::Float);
    ds.fieldDefs().add("SUMA", FieldType::Float, 0, 2, 12);
    ds.fieldDefs().add("PLATI", FieldType::Boolean);
    ds.fieldDefs().add("DATUM", FieldType::Date);
    ds.fieldDefs().add("TEXT", FieldType::Memo);
    ds.fieldDefs().add("OBRAZOK", FieldType::Blob);
    ds.fieldDefs().add("VOLNY", FieldType::String);   // no length: its longest value decides
    ds.createDataSet();
    const QByteArray blob("\x00\x01\xFF\x1A", 4);
    ds.appendRecord({"FA0001", 3, 123456, 0.125, 1234.5, true, QDate(2024, 2, 29), "riadok 1\r\nriadok 2", blob, "krátky"});
    ds.appendRecord({"FA0002", Value(), Value(), Value(), Value(), false, Value(), Value(), Value(), "o niečo dlhší"});

    EXPECT_EQ(BatchMove::writeNewTable(ds, dir.file("export"), CodePage::Cp1250), 2);
    EXPECT_EQ(layout("export.DBF"),
              (QStringList{"CISLO_DOKL C 7,0", "POCET N 11,0", "KUSY N 11,0", "CENA N 19,6", "SUMA N 19,2", "PLATI L 1,0",
                           "DATUM D 8,0", "TEXT M 10,0", "OBRAZOK B 10,0", "VOLNY C 14,0"}));

    Table t(&database, "export.DBF");
    t.open();
    EXPECT_EQ(t.file()->codePage(), CodePage::Cp1250);
    t.first();
    EXPECT_EQ(t.fieldByName("CISLO_DOKL").asString(), "FA0001");
    EXPECT_EQ(t.fieldByName("POCET").asInteger(), 3);
    EXPECT_EQ(t.fieldByName("KUSY").asInteger(), 123456);
    EXPECT_DOUBLE_EQ(t.fieldByName("CENA").asFloat(), 0.125);
    EXPECT_DOUBLE_EQ(t.fieldByName("SUMA").asFloat(), 1234.5);
    EXPECT_TRUE(t.fieldByName("PLATI").asBoolean());
    EXPECT_EQ(t.fieldByName("DATUM").asDate(), QDate(2024, 2, 29));
    EXPECT_EQ(t.fieldByName("TEXT").asString(), "riadok 1\r\nriadok 2");
    EXPECT_EQ(t.fieldByName("TEXT").dataType(), FieldType::Memo);
    EXPECT_EQ(t.fieldByName("OBRAZOK").asBytes(), blob);
    EXPECT_EQ(t.fieldByName("OBRAZOK").dataType(), FieldType::Blob);
    t.next();
    EXPECT_TRUE(t.fieldByName("POCET").isNull());
    EXPECT_TRUE(t.fieldByName("DATUM").isNull());
    EXPECT_FALSE(t.fieldByName("PLATI").asBoolean());
    EXPECT_EQ(t.fieldByName("VOLNY").asString(), "o niečo dlhší");
}

TEST_F(BatchMoveTest, AFailedCopyLeavesTheDestinationAsItWas)
{
    create("CIEL.DBF", {{"A", 'C', 5, 0}});
    {
        Table t(&database, "CIEL");
        t.open();
        t.appendRecord({"stary"});
    }
    const QStringList before = files();

    MemDataset big;
    big.fieldDefs().add("CENA", FieldType::Float);
    big.createDataSet();
    big.appendRecord({1.0});
    big.appendRecord({1e30});   // wider than N 20,6
    Table dst(&database, "CIEL");
    EXPECT_THROW(BatchMove(big, dst, BatchMove::Mode::Copy).execute(), DbError);

    // Open elsewhere: refused before anything is written.
    Table user(&database, "CIEL");
    user.open();
    Table src(&database, "ZDROJ");
    try {
        BatchMove(src, dst, BatchMove::Mode::Copy).execute();
        ADD_FAILURE() << "copied over an open table";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::TableBusy);
        EXPECT_EQ(e.message(), QStringLiteral("Dáta sú uzamknuté iným užívateľom."));
    }
    user.close();

    EXPECT_EQ(files(), before);   // no temporary files left either
    EXPECT_EQ(rows("CIEL", {"A"}), QStringList{"stary"});
}

}  // namespace
