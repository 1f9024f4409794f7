#include "ucteka/core/accountingjson.h"

#include "tests/support/tempfolder.h"

#include "db/database.h"
#include "db/schemacatalog.h"
#include "db/templatebuilder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace core;

namespace {

const char* const firmTables = R"(
table FIRNAST.DBF
  folder firm
  owner TDM
  field ICO C 12
  row 12345678
end
table ZozPokl.DBF
  folder firm
  owner TDM
  field ID_POKL N 6 0
  field NAZOV C 30
  row 7|Hlavná pokladňa
end
table CISLRAD.dbf
  folder firm
  owner TDM
  field AGENDA C 5
  field PREFIX C 10
  field POPIS C 40
  field ID N 11 0
  row PVX|PV24|Prijaté faktúry|11
  row FV|FV24|Vydané faktúry|12
  row UDPV|UD24|Účtovné doklady|13
  row FP|FP24|Faktúry prijaté 2|14
  row ZV|ZV24|Záväzky|15
end
table Stredis.DBF
  folder firm
  owner TDM
  field CISLO C 6
  field NAZOV C 30
end
table Zakazka.DBF
  folder firm
  owner TDM
  field CISLO C 15
  field NAZOV C 50
  row Z500|Strecha
  row Z100|Fasáda
  row Z300|Okná
end
)";

class AccountingJsonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const db::SchemaCatalog cat = db::SchemaCatalog::parse(QString::fromUtf8(firmTables), QStringLiteral("test"));
        for (const db::TableDef& def : cat.tables())
            db::TemplateBuilder::writeTable(def, dir.path());
        firm.open();
    }
    QJsonObject written(const QString& folder = QStringLiteral("IN")) const
    {
        return QJsonDocument::fromJson(dir.read(folder + QStringLiteral("/accounting.json"))).object();
    }

    testsupport::TempFolder dir;
    db::Database firm{nullptr, dir.path()};
};

TEST_F(AccountingJsonTest, BuildsTheListsFromTheFirmsTables)
{
    QDir(dir.path()).mkdir(QStringLiteral("IN"));
    QJsonObject json;
    WriteAccountingJson(json, firm);
    const QByteArray bytes = dir.read(QStringLiteral("IN/accounting.json"));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(bytes.contains('\n'));   // compact
    EXPECT_EQ(written(), json);

    const QJsonObject data = json.value(QStringLiteral("data")).toObject();
    EXPECT_EQ(data.value(QStringLiteral("organizationId")), QJsonValue(QStringLiteral("12345678")));

    const QJsonArray vat = data.value(QStringLiteral("classificationVat")).toArray();
    ASSERT_EQ(vat.size(), 26);
    EXPECT_EQ(vat.at(0).toObject().value(QStringLiteral("code")).toString(), QStringLiteral("39"));
    EXPECT_EQ(vat.at(25).toObject().value(QStringLiteral("name")).toString(),
              QStringLiteral("Úprava odpočítanej dane podľa § 53 zákona [+/-]"));
    for (int i = 0; i < vat.size(); ++i)
        EXPECT_EQ(vat.at(i).toObject().value(QStringLiteral("isReverseCharge")).toBool(), i >= 7 && i <= 9) << i;

    // The desk first, then the series of UDPV and ZV; FV is in no list.
    const QJsonArray registers = data.value(QStringLiteral("cashRegisters")).toArray();
    ASSERT_EQ(registers.size(), 3);
    EXPECT_EQ(registers.at(0).toObject(),
              (QJsonObject{{"accountingSoftwareId", 7}, {"value", "7"}, {"name", QStringLiteral("Hlavná pokladňa")}}));
    EXPECT_EQ(registers.at(1).toObject().value(QStringLiteral("value")).toString(), QStringLiteral("UD24"));
    EXPECT_EQ(registers.at(2).toObject().value(QStringLiteral("accountingSoftwareId")).toDouble(), 15);

    const QJsonArray codes = data.value(QStringLiteral("numericCodes")).toArray();
    ASSERT_EQ(codes.size(), 2);
    EXPECT_EQ(codes.at(0).toObject(), (QJsonObject{{"accountingSoftwareId", 11},
                                                   {"value", "PV24"},
                                                   {"name", QStringLiteral("Prijaté faktúry")},
                                                   {"paymentType", "transfer"}}));
    EXPECT_EQ(codes.at(1).toObject().value(QStringLiteral("value")).toString(), QStringLiteral("FP24"));

    // No cost centres: no key. Jobs are numbered by position, not by their numbers.
    EXPECT_FALSE(data.contains(QStringLiteral("expenditureCenters")));
    const QJsonArray orders = data.value(QStringLiteral("orders")).toArray();
    ASSERT_EQ(orders.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(orders.at(i).toObject().value(QStringLiteral("accountingSoftwareId")).toInt(), i);
    EXPECT_EQ(orders.at(1).toObject(), (QJsonObject{{"accountingSoftwareId", 1},
                                                   {"name", QStringLiteral("Fasáda")},
                                                   {"value", "Z100"},
                                                   {"code", "Z100"}}));
}

TEST_F(AccountingJsonTest, AFailingTableKeepsWhatWasBuilt)
{
    QDir(dir.path()).mkdir(QStringLiteral("in"));   // found whatever the case of its name
    QFile::remove(dir.file(QStringLiteral("Stredis.DBF")));
    QJsonObject json;
    WriteAccountingJson(json, firm);
    const QJsonObject data = written(QStringLiteral("in")).value(QStringLiteral("data")).toObject();
    EXPECT_EQ(data.value(QStringLiteral("classificationVat")).toArray().size(), 26);
    EXPECT_EQ(data.value(QStringLiteral("numericCodes")).toArray().size(), 2);
    EXPECT_FALSE(data.contains(QStringLiteral("expenditureCenters")));
    EXPECT_FALSE(data.contains(QStringLiteral("orders")));   // after the failing step
}

TEST_F(AccountingJsonTest, WithoutAnInFolderTheDocumentIsOnlyBuilt)
{
    QJsonObject json;
    WriteAccountingJson(json, firm);
    EXPECT_EQ(json.value(QStringLiteral("data")).toObject().value(QStringLiteral("orders")).toArray().size(), 3);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("IN/accounting.json"))));
}

}  // namespace
