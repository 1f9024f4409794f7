#include "ucteka/data/pricegroups.h"

#include "documenttables.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include "db/dberror.h"
#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/templatebuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using data::PriceGroups;
using ui::ModalResult;
using ui::MsgDlgType;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

struct Row {
    int cislo = 1;
    QString skupina;
    double cislokar = 0;
    int typCeny = 0;
    double zlava = 0;
    double cena = 0;
    QDate od, doo;
};

class PriceGroupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        catalog = std::make_shared<db::SchemaCatalog>(db::SchemaCatalog::loadFolder(QStringLiteral(SCHEMA_DIR)));
        db::TemplateBuilder(*catalog).build(program.path());
        const QString firm = program.file(QStringLiteral("DATA00"));
        testsupport::addDocumentTables(*catalog, firm);
        session.setCatalog(catalog);
        database = std::make_unique<db::Database>(&session);
        database->setFolder(firm);
        database->open();
        PriceGroups::Context c;
        c.workingDate = [] { return QDate(2026, 3, 15); };
        c.shownGroup = [this] { return shown; };
        c.customerPriceGroup = [this] {
            EXPECT_FALSE(validacia);   // the item rules stay quiet meanwhile
            return customerGroup;
        };
        groups = std::make_unique<PriceGroups>(*database, dialogs, validacia, c);
        groups->open();
    }
    void TearDown() override
    {
        groups.reset();
        database->close();
    }
    void fill(db::Dataset& t, const Row& r)
    {
        t["CISLO"].setAsInteger(r.cislo);
        t["SKUPINA"].setAsString(r.skupina);
        if (r.cislokar != 0)
            t["CISLOKAR"].setAsFloat(r.cislokar);
        t["TYPCENY"].setAsInteger(r.typCeny);
        t["ZLAVA"].setAsFloat(r.zlava);
        if (r.cena != 0)
            t["CENA"].setAsFloat(r.cena);
        if (r.od.isValid())
            t["ZACDAT"].setAsDate(r.od);
        if (r.doo.isValid())
            t["KONDAT"].setAsDate(r.doo);
    }
    // A row written as it stands, without the rules.
    void addRow(const Row& r)
    {
        validacia = false;
        groups->CenSkup.append();
        fill(groups->CenSkup, r);
        groups->CenSkup.post();
        validacia = true;
    }

    testsupport::TempFolder program;
    std::shared_ptr<db::SchemaCatalog> catalog;
    db::Session session;
    std::unique_ptr<db::Database> database;
    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<PriceGroups> groups;
    bool validacia = true;
    std::optional<PriceGroups::ShownGroup> shown;
    int customerGroup = 1;
};

TEST_F(PriceGroupsTest, NewRowTakesTheShownGroupOnlyWhileFiltered)
{
    shown = PriceGroups::ShownGroup{7, u("Veľkoobchod"), u("VO")};
    db::Table& t = groups->CenSkup;
    t.append();
    EXPECT_TRUE(t["CISLO"].isNull());
    EXPECT_EQ(t["CISCENY"].asString(), QStringLiteral("P"));
    EXPECT_EQ(t["CISCENY"].displayText(), u("Pri výdaji"));
    t.cancel();

    t.setFilter(QStringLiteral("CISLO = 7"));
    t.setFiltered(true);
    t.append();
    EXPECT_EQ(t["CISLO"].asInteger(), 7);
    EXPECT_EQ(t["POPIS"].asString(), u("Veľkoobchod"));
    EXPECT_EQ(t["KOD"].asString(), u("VO"));
    t.cancel();
}

TEST_F(PriceGroupsTest, DiscountKindAndTargetFieldsExcludeEachOther)
{
    db::Table& t = groups->CenSkup;
    t.append();
    t["CENA"].setAsFloat(12);
    EXPECT_EQ(t["TYPCENY"].asInteger(), 1);
    t["ZLAVA"].setAsFloat(5);
    EXPECT_TRUE(t["CENA"].isNull());
    EXPECT_EQ(t["TYPCENY"].asInteger(), 0);
    EXPECT_EQ(t["ZLAVA"].asFloat(), 5);
    t["TYPCENY"].setText(u("pevná čiastka"));
    EXPECT_EQ(t["TYPCENY"].asInteger(), 2);
    EXPECT_TRUE(t["ZLAVA"].isNull());
    t["CENA"].setAsFloat(9.9);
    t["TYPCENY"].setText(QString());   // empty text means by percent, which clears the amount
    EXPECT_EQ(t["TYPCENY"].asInteger(), 0);
    EXPECT_TRUE(t["CENA"].isNull());

    t["SKUPINA"].setAsString(QStringLiteral("NAR"));
    t["CISLOKAR"].setAsFloat(15);
    EXPECT_EQ(t["SKUPINA"].asString(), QString());
    t["SKUPINA"].setAsString(QStringLiteral("NAR"));
    EXPECT_TRUE(t["CISLOKAR"].isNull());
    EXPECT_TRUE(validacia);

    // Without the rules nothing else changes.
    validacia = false;
    t["CISLOKAR"].setAsFloat(15);
    EXPECT_EQ(t["SKUPINA"].asString(), QStringLiteral("NAR"));
    t.cancel();
}

TEST_F(PriceGroupsTest, TypedTextsOfPriceKindPriceAndDates)
{
    db::Table& t = groups->CenSkup;
    t.append();
    const struct {
        const char* typed;
        const char* stored;
        const char* shown;
    } prices[] = {{"Cena 3", "3", "Cena 3"}, {"Skladová", "S", "Skladová"}, {"niečo", "S", "Skladová"},
                  {"", "P", "Pri výdaji"}, {"Cena 5", "5", "Cena 5"}, {"Cena 6", "5", "Cena 5"}};
    for (const auto& p : prices) {
        SCOPED_TRACE(p.typed);
        t["CISCENY"].setText(u(p.typed));
        EXPECT_EQ(t["CISCENY"].asString(), u(p.stored));
        EXPECT_EQ(t["CISCENY"].displayText(), u(p.shown));
    }
    t["TYPCENY"].setText(u("čiastkou"));
    EXPECT_EQ(t["TYPCENY"].asInteger(), 1);
    t["TYPCENY"].setText(u("zľavou"));
    EXPECT_EQ(t["TYPCENY"].asInteger(), 1);
    EXPECT_EQ(t["TYPCENY"].displayText(), u("čiastkou"));

    t["ZACDAT"].setText(QStringLiteral("1.2.2026"));
    EXPECT_EQ(t["ZACDAT"].asDate(), QDate(2026, 2, 1));
    t["ZACDAT"].setText(QStringLiteral("  .  .    "));
    EXPECT_TRUE(t["ZACDAT"].isNull());
    t["KONDAT"].setText(QString());
    EXPECT_TRUE(t["KONDAT"].isNull());
    t.cancel();
}

TEST_F(PriceGroupsTest, SaveChecksNumberValidityAndDuplicates)
{
    const QDate jan1(2026, 1, 1), jan31(2026, 1, 31);
    addRow({1, {}, 0, 0, 5, 0, {}, {}});            // whole group
    addRow({1, {}, 15, 0, 3, 0, {}, {}});           // card 15
    addRow({1, u("NAR"), 0, 0, 2, 0, jan1, jan31}); // card group, January
    struct Case {
        const char* what;
        Row row;
        const char* refusal;   // nullptr: saved
    };
    const char* duplicate = "Cenová skupina nemôže obsahovať duplicitné zápisy !";
    const std::vector<Case> cases = {
        {"no group number", {0, {}, 0, 0, 1, 0, {}, {}},
         "Nie je vyplnené číslo cenovej skupiny.\nTento údaj je potrebný pre identifikáciu cenovej skupiny."},
        {"only a start date", {1, {}, 0, 0, 1, 0, jan1, {}}, "Musí byť vyplnený dátum OD a DO platnosti zľavy."},
        {"start after end", {1, {}, 0, 0, 1, 0, jan31, jan1}, "Nesprávne zadaný dátum !\nDátum OD je neskorší ako dátum DO."},
        {"second undated whole-group row", {1, {}, 0, 0, 1, 0, {}, {}}, duplicate},
        {"second undated row of the card", {1, {}, 15, 0, 1, 0, {}, {}}, duplicate},
        {"card group with the same validity", {1, u("NAR"), 0, 0, 1, 0, jan1, jan31}, duplicate},
        {"the card with a validity", {1, {}, 15, 0, 1, 0, jan1, jan31}, nullptr},
        {"whole group of another number", {2, {}, 0, 0, 1, 0, {}, {}}, nullptr},
        {"card group with another validity", {1, u("NAR"), 0, 0, 1, 0, QDate(2026, 2, 1), QDate(2026, 2, 28)}, nullptr},
    };
    db::Table& t = groups->CenSkup;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        validacia = false;
        t.append();
        fill(t, c.row);
        validacia = true;
        if (c.refusal) {
            dialogs.expectExactMessage(MsgDlgType::Error, u(c.refusal), ModalResult::OK);
            EXPECT_THROW(t.post(), db::Abort);
            EXPECT_EQ(t.state(), db::DsState::Insert);
            t.cancel();
        } else {
            t.post();
        }
    }
    EXPECT_EQ(t.recordCount(), 6);

    // Editing a row unchanged is no duplicate; changing it into a copy of another is.
    ASSERT_TRUE(t.locate(QStringLiteral("CISLOKAR"), db::Value(15.0)));
    t.edit();
    t["ZLAVA"].setAsFloat(4);
    t.post();
    t.edit();
    validacia = false;
    t["CISLOKAR"].clear();
    validacia = true;
    dialogs.expectExactMessage(MsgDlgType::Error, u(duplicate), ModalResult::OK);
    EXPECT_THROW(t.post(), db::Abort);
    t.cancel();
}

TEST_F(PriceGroupsTest, ItemDiscountComesFromTheWholeGroupRowValidAtTheDocumentDate)
{
    addRow({1, {}, 15, 0, 50, 0, {}, {}});                                  // a card row: never used here
    addRow({1, {}, 0, 0, 20, 0, QDate(2026, 2, 1), QDate(2026, 2, 28)});     // February
    addRow({1, {}, 0, 0, 10, 0, {}, {}});                                    // undated
    addRow({2, {}, 0, 1, 0, 5, {}, {}});                                     // amount 5
    addRow({3, {}, 0, 2, 0, 80, {}, {}});                                    // fixed price 80

    db::Table order(database.get(), QStringLiteral("ObjVy.DBF"));
    order.open();
    order.append();
    order["DATUM"].setAsDate(QDate(2026, 2, 10));
    order.post();
    db::Table items(database.get(), QStringLiteral("FakVyPol.DBF"));
    items.open();

    struct Case {
        const char* what;
        int group;
        QDate orderDate;
        double price;
        double discount;   // expected ZLAVA
        double newPrice;   // expected CENAMJ
    };
    const std::vector<Case> cases = {
        {"dated row covering the date", 1, QDate(2026, 2, 10), 200, 20, 200},
        {"dated row not covering: the undated one", 1, QDate(2026, 3, 10), 200, 10, 200},
        {"amount of 5 on a price of 200", 2, QDate(2026, 3, 10), 200, 2.5, 200},
        {"amount on a zero price", 2, QDate(2026, 3, 10), 0, 0, 0},
        {"fixed price", 3, QDate(2026, 3, 10), 200, 0, 80},
        {"group without rows: unchanged", 4, QDate(2026, 3, 10), 200, 7, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        customerGroup = c.group;
        order.edit();
        order["DATUM"].setAsDate(c.orderDate);
        order.post();
        items.append();
        items["CENAMJ"].setAsFloat(c.price);
        items["ZLAVA"].setAsFloat(7);
        groups->VyberZlavyNoSkl(order, items);
        EXPECT_DOUBLE_EQ(items["ZLAVA"].asFloat(), c.discount);
        EXPECT_DOUBLE_EQ(items["CENAMJ"].asFloat(), c.price == 0 ? 0 : c.newPrice);
        EXPECT_TRUE(validacia);
        items.cancel();
    }

    // Another kind of table is dated by the working date (15 March): the undated row.
    customerGroup = 1;
    db::Table other(database.get(), QStringLiteral("UcDePol.DBF"));
    items.append();
    items["CENAMJ"].setAsFloat(100);
    groups->VyberZlavyNoSkl(other, items);
    EXPECT_DOUBLE_EQ(items["ZLAVA"].asFloat(), 10);
    items.cancel();
}

}  // namespace
