#include "ucteka/core/programpaths.h"
#include "ucteka/core/tableroutines.h"

#include "tests/support/tempfolder.h"

#include "db/database.h"
#include "db/query.h"
#include "db/schemacatalog.h"
#include "db/table.h"
#include "db/templatebuilder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace core;

namespace {

TEST(StockDocNumberFilter, BoundsPerKind)
{
    EXPECT_EQ(StockDocNumberFilter(1, QString(), QString(), 1), QStringLiteral("scislo >= '001P' and scislo < '001R'"));
    EXPECT_EQ(StockDocNumberFilter(12, QStringLiteral("0005"), QStringLiteral("0010"), 2),
              QStringLiteral("scislo >= '012V0005' and scislo < '012V0010'"));
    EXPECT_EQ(StockDocNumberFilter(1234, QStringLiteral("5"), QString(), 1),
              QStringLiteral("scislo >= '1234P5' and scislo < '1234R'"));
    EXPECT_EQ(StockDocNumberFilter(1, QString(), QString(), 0),
              QStringLiteral("((scislo >= '001P' and scislo < '001R') or (scislo >= '001V' and scislo < '001W'))"));
    EXPECT_EQ(StockDocNumberFilter(1, QStringLiteral("1' or '1'='1"), QString(), 1),
              QStringLiteral("scislo >= '001P1'' or ''1''=''1' and scislo < '001R'"));
    EXPECT_EQ(StockDocNumberFilter(1, QString(), QString(), 3), QString());
}

class TableRoutinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProgramPaths::process().setProgramFolder(dir.path());
        firmFolder = DataFolderPath(1);
        QDir().mkpath(firmFolder);
        const db::SchemaCatalog cat = db::SchemaCatalog::parse(QString::fromUtf8(R"(
table KONCHODN.DBF
  folder firm
  owner TDM
  field SYNTET C 3
  field PSTAVT N 19 4
  row 311|10
  row 321|20
end
table PocZos.DBF
  folder firm
  owner TDM
  field SYNTET C 3
  field CIASTKA N 17 2
  field DEVIZ N 17 2
  field ICIASTKA N 17 2
  field IDEVIZ N 17 2
  row 211|0|0|5|5
  row 221|0|3|7|3
  row 311|100|0|100|0
  row 601||||40
  row 602|||9|
end
table TLACT01.DBF
  folder firm
  owner TDM
  codepage 1250
  field TEXT C 20
  row prvý
  row druhý
end
)"), QStringLiteral("test"));
        for (const db::TableDef& def : cat.tables())
            db::TemplateBuilder::writeTable(def, firmFolder);
    }
    void TearDown() override { ProgramPaths::process().setProgramFolder(QString()); }

    QStringList column(const QString& sql)
    {
        db::Database database(nullptr, firmFolder);
        database.open();
        db::Query q(&database, sql);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.field(0).asString();
        return out;
    }

    testsupport::TempFolder dir;
    QString firmFolder;
};

TEST_F(TableRoutinesTest, ResetClosingAndOpeningTables)
{
    ResetClosingAndOpeningTables(1);
    EXPECT_TRUE(column(QStringLiteral("SELECT SYNTET FROM konchodn")).isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT SYNTET || ':' || CIASTKA || ':' || DEVIZ || ':' || ICIASTKA || ':' || "
                                    "IDEVIZ FROM PocZos ORDER BY SYNTET")),
              QStringList({"221:0.0:3.0:0.0:0.0", "311:100.0:0.0:0.0:0.0"}));
    EXPECT_THROW(ResetClosingAndOpeningTables(2), std::runtime_error);   // no such folder
}

TEST_F(TableRoutinesTest, OpenPrintQuery)
{
    db::Database database(nullptr, firmFolder);
    database.open();
    db::Query q(&database);
    OpenPrintQuery(2, q, {QStringLiteral("TLACT00.DBF"), QStringLiteral("TLACT01.DBF")});
    EXPECT_EQ(q.sql(), QStringLiteral("SELECT * FROM \"TLACT01.DBF\""));
    ASSERT_TRUE(q.active());
    EXPECT_EQ(q.recordCount(), 2);
    OpenPrintQuery(5, q, {QStringLiteral("TLACT01.DBF")});
    EXPECT_FALSE(q.active());
    EXPECT_TRUE(q.sql().isEmpty());
}

TEST_F(TableRoutinesTest, NextFreeTemplateName)
{
    const QString folder = DataFolderPath(ProgramPaths::Predlohy);
    QDir().mkpath(folder);
    const auto touch = [&](const QString& name) {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch(QStringLiteral("FakVyA01.fr3"));
    touch(QStringLiteral("fakvya02.FR3"));   // names match without case
    EXPECT_EQ(NextFreeTemplateName(QStringLiteral("FakVyA01.fr3")), QStringLiteral("FakVyA03.fr3"));
    EXPECT_EQ(NextFreeTemplateName(QStringLiteral("FakVy001.fr3")), QStringLiteral("FakVyA03.fr3"));  // digit series
    EXPECT_EQ(NextFreeTemplateName(QStringLiteral("FakVyC99.fr3")), QStringLiteral("FakVyD01.fr3"));
    for (int n = 1; n <= 99; ++n)
        touch(QStringLiteral("FakVyZ%1.fr3").arg(n, 2, 10, QChar(u'0')));
    EXPECT_EQ(NextFreeTemplateName(QStringLiteral("FakVyZ05.fr3")), QStringLiteral("FakVyZ05.fr3"));   // none left
    EXPECT_EQ(NextFreeTemplateName(QStringLiteral("kratke.fr3")), QStringLiteral("kratke.fr3"));
}

}  // namespace
