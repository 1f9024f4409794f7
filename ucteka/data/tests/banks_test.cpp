#include "ucteka/data/banks.h"
#include "ucteka/data/ucetlist.h"

#include "tests/support/scripteddialogs.h"
#include "templatefoldertest.h"

#include "common/vatsettings.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/templatebuilder.h"

#include <gtest/gtest.h>

#include <memory>

using data::Banks;
using ui::ModalResult;
using ui::MsgDlgType;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class BanksTest : public datatest::TemplateFolderTest {
protected:
    void SetUp() override
    {
        openTemplates();
        Banks::Context c;
        c.validacia = [this] { return validacia; };
        c.userVal = [] { return true; };
        c.firmAccount = [this] { return firmAccount; };
        c.firmBankCode = [] { return QStringLiteral("1111"); };
        c.nenormUct = [this] { return nenormUct; };
        c.homeCurrency = [] { return QStringLiteral("EUR"); };
        c.doubleEntry = [this] { return doubleEntry; };
        c.singleEntry = [this] { return !doubleEntry; };
        c.accountInChart = [](const QString& s, const QString& a) { return s == "221" && a == "001"; };
        c.cashJournalAccount = [](const QString& a) { return a == "BANKA1"; };
        c.openPickList = [this](db::Field& f) { pickLists << f.fieldName(); };
        banks = std::make_unique<Banks>(*database, dialogs, c);
        banks->open();
    }
    void TearDown() override
    {
        banks.reset();
        closeTemplates();
    }
    // Saves a new account through the rules; false when the save was abandoned.
    bool save(const QStringList& values) { return saveThroughRules(banks->Banky, values); }
    // Invoice numbers of a table that refer to the account, in number order.
    QStringList invoicesOf(const QString& table, const QString& where)
    {
        db::Query q(database.get(), QStringLiteral("SELECT CISLO FROM %1 WHERE %2 ORDER BY CISLO").arg(table, where));
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName("CISLO").asString();
        return out;
    }

    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<Banks> banks;
    bool validacia = true;
    bool nenormUct = false;
    bool doubleEntry = true;
    QString firmAccount = QStringLiteral("35-4000000009");
    QStringList pickLists;
};

TEST_F(BanksTest, AccountNeedsANumberOrAForeignIdentification)
{
    const struct {
        QStringList values;
        const char* message;   // empty: the save succeeds
        const char* field;
    } cases[] = {
        {{"BANKA", "Zahraničná", "IBAN", "DE89370400440532013000", "SWIFT", "COBADEFF"}, "", ""},
        {{"BANKA", "B", "IBAN", "DE89370400440532013000"}, "SWIFT musí byť vyplnený.", "SWIFT"},
        {{"BANKA", "B", "SWIFT", "COBADEFF"}, "IBAN musí byť vyplnený.", "IBAN"},
        {{"BANKA", "B"}, "Účet musí byť vyplnený.", "UCET"},
        {{"BANKA", " ", "UCET", "4000000009", "KODBANKY", "0900"}, "Nie je vyplnený názov banky.", "BANKA"},
        {{"BANKA", "B", "UCET", "4000000009", "KODBANKY", "900"}, "Kód banky musí byť vyplnený na štyri číslice.",
         "KODBANKY"},
        {{"BANKA", "B", "UCET", "4000000009", "KODBANKY", "0900", "SYNTET", "221", "ANALYT", "002"},
         "Syntetika alebo analytika sa nenachádza v účtovej osnove.", "SYNTET"},
        {{"BANKA", "B", "UCET", "4000000009", "KODBANKY", "0900", "SYNTET", "221", "ANALYT", "001", "MENA", "usd"},
         "", ""},
    };
    for (const auto& c : cases) {
        const QString message = u(c.message);
        if (!message.isEmpty())
            dialogs.expectExactMessage(MsgDlgType::Error, message, ModalResult::OK);
        pickLists.clear();
        EXPECT_EQ(save(c.values), message.isEmpty()) << c.values.join(',').toStdString();
        EXPECT_EQ(pickLists, message.isEmpty() ? QStringList() : QStringList{c.field}) << c.message;
    }
    EXPECT_EQ(banks->Banky["MENA"].asString(), "USD");
    EXPECT_EQ(banks->BankyGetID(" 4000000009 ", "0900"), banks->Banky["IDR"].asInteger());

    // The cash journal's link is checked in single-entry accounting, the chart is not.
    doubleEntry = false;
    dialogs.expectExactMessage(MsgDlgType::Error, u("Zadané prepojenie s peňažným denníkom neexistuje !"),
                               ModalResult::OK);
    EXPECT_FALSE(save({"BANKA", "B", "UCET", "19-2000145399", "KODBANKY", "0720", "PENDE_UCET", "BANKA2"}));
    EXPECT_TRUE(save({"BANKA", "B", "UCET", "19-2000145399", "KODBANKY", "0720", "PENDE_UCET", "BANKA1", "SYNTET",
                      "999"}));
    // Without the rules only blank codes are emptied.
    validacia = false;
    EXPECT_TRUE(save({"BANKA", "", "MENA", "   "}));
    EXPECT_TRUE(banks->Banky["MENA"].isNull());
}

TEST_F(BanksTest, AccountNumberIsStoredNormalised)
{
    ASSERT_TRUE(save({"BANKA", "A", "UCET", "000035-4000000009", "KODBANKY", "1111"}));
    EXPECT_EQ(banks->Banky["UCET"].asString(), "35-4000000009");

    nenormUct = true;
    dialogs.expectExactMessage(MsgDlgType::Confirmation,
                               u("Uložiť účet 0-4000000009 v normovanom tvare 4000000009?"), ModalResult::No);
    ASSERT_TRUE(save({"BANKA", "A", "UCET", "0-4000000009", "KODBANKY", "0200"}));
    EXPECT_EQ(banks->Banky["UCET"].asString(), "0-4000000009");
    dialogs.expectMessage(MsgDlgType::Confirmation, u("Uložiť účet"), ModalResult::Yes);
    ASSERT_TRUE(save({"BANKA", "A", "UCET", "0-4000000009", "KODBANKY", "0300"}));
    EXPECT_EQ(banks->Banky["UCET"].asString(), "4000000009");

    // A number that fails its check: Cancel abandons, Ignore keeps it as typed.
    dialogs.expectMessage(MsgDlgType::Error, u("Chybne zadané číslo účtu\n"), ModalResult::Cancel);
    EXPECT_FALSE(save({"BANKA", "A", "UCET", "123-1234567890", "KODBANKY", "0900"}));
    EXPECT_EQ(pickLists, QStringList{"UCET"});
    dialogs.expectMessage(MsgDlgType::Error, u("Chybne zadané číslo účtu\n"), ModalResult::Ignore);
    ASSERT_TRUE(save({"BANKA", "A", "UCET", "123-1234567890", "KODBANKY", "0900"}));
    EXPECT_EQ(banks->Banky["UCET"].asString(), "123-1234567890");
}

TEST_F(BanksTest, NewAccountIdSkipsIdsInUseAndTakesTheHomeCurrency)
{
    // An id the counter has not reached yet already stands in the table.
    validacia = false;
    banks->Banky.append();
    banks->Banky["IDR"].setAsInteger(2);
    banks->Banky.post();
    EXPECT_EQ(banks->Banky["IDR"].asInteger(), 2);
    banks->Banky.append();
    EXPECT_EQ(banks->Banky["IDR"].asInteger(), 3);
    EXPECT_EQ(banks->Banky["MENA"].asString(), "EUR");
    banks->Banky.cancel();
    EXPECT_EQ(banks->GetNewID("IDBANKY"), 4);
    EXPECT_EQ(banks->BankaLoc.lockCount(db::LockKind::Write), 0);
}

TEST_F(BanksTest, DeletingAnAccountFreesItsInvoices)
{
    exec("CREATE TABLE FakVy (CISLO CHAR(10), ICO CHAR(12), IDBANKY NUMERIC(6,0))");
    exec("CREATE TABLE Fakpr (CISLO CHAR(10), ICO CHAR(12), IDBANKY NUMERIC(6,0))");
    ASSERT_TRUE(save({"BANKA", "Vlastná", "UCET", "35-4000000009", "KODBANKY", "1111"}));
    const int own = int(banks->Banky["IDR"].asInteger());
    ASSERT_TRUE(save({"BANKA", "Druhá", "UCET", "4000000009", "KODBANKY", "0200"}));
    const int other = int(banks->Banky["IDR"].asInteger());
    for (int i = 0; i < 10; ++i)
        exec(QStringLiteral("INSERT INTO %1 (CISLO, IDBANKY) VALUES ('%2', %3)")
                 .arg(i % 2 ? "FakVy" : "Fakpr").arg(i).arg(other));
    exec(QStringLiteral("INSERT INTO FakVy (CISLO, IDBANKY) VALUES ('V', %1)").arg(own));
    EXPECT_TRUE(banks->BankyIfInFaktury(other));

    ASSERT_TRUE(banks->Banky.locate("IDR", db::Value(qint64(own))));
    dialogs.expectExactMessage(MsgDlgType::Error, u("Účet sa nedá zmazať, je použitý v konfigurácii firmy !"),
                               ModalResult::Abort);
    EXPECT_THROW(banks->Banky.remove(), db::Abort);

    int asked = 0;
    banks->FOnBankyBeforeDeleteQ = [&](db::Dataset&, const QString& message, bool& abort) {
        ++asked;
        EXPECT_EQ(message, u("Účet sa nedá zmazať, je použitý vo faktúrach."));
        abort = asked == 1;
    };
    ASSERT_TRUE(banks->Banky.locate("IDR", db::Value(qint64(other))));
    EXPECT_THROW(banks->Banky.remove(), db::Abort);
    EXPECT_EQ(invoicesOf("FakVy", "IDBANKY IS NULL").size() + invoicesOf("Fakpr", "IDBANKY IS NULL").size(), 0);
    banks->Banky.remove();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(invoicesOf("FakVy", "IDBANKY IS NULL"), (QStringList{"1", "3", "5", "7", "9"}));
    EXPECT_EQ(invoicesOf("Fakpr", "IDBANKY IS NULL"), (QStringList{"0", "2", "4", "6", "8"}));
    EXPECT_EQ(invoicesOf("FakVy", QStringLiteral("IDBANKY = %1").arg(own)), QStringList{"V"});
    EXPECT_FALSE(banks->BankyIfInFaktury(other));

    // Moving invoices without an account to one, and back.
    banks->BankyReplaceInFaktury(0, own);
    EXPECT_EQ(invoicesOf("Fakpr", QStringLiteral("IDBANKY = %1").arg(own)).size(), 5);
    banks->BankyReplaceInFaktury(own, -1);
    EXPECT_EQ(invoicesOf("FakVy", "IDBANKY IS NULL").size(), 6);

    // Maintenance: references to accounts that are gone are emptied.
    exec("INSERT INTO FakVy (CISLO, IDBANKY) VALUES ('X', 77)");
    exec(QStringLiteral("INSERT INTO FakVy (CISLO, IDBANKY) VALUES ('Y', %1)").arg(own));
    banks->NastavIDbanky0(agFV);
    EXPECT_EQ(invoicesOf("FakVy", "IDBANKY IS NOT NULL"), QStringList{"Y"});
    banks->NastavIDbanky0(agZV);   // not an agenda with account references
}

TEST_F(BanksTest, RecordLookUpsFallBackToTheFirmsAccount)
{
    ASSERT_TRUE(save({"BANKA", "Iná", "UCET", "4000000009", "KODBANKY", "0200", "MENA", "CZK"}));
    ASSERT_TRUE(save({"BANKA", "Vlastná", "UCET", "35-4000000009", "KODBANKY", "1111", "SWIFT", "AAAASKBX"}));
    const int own = int(banks->Banky["IDR"].asInteger());
    QString banka, ucet, kod, syn, ana, mena, iban, swift;
    EXPECT_TRUE(banks->BankyGetRec(own, banka, ucet, kod, syn, ana, mena, iban, swift));
    EXPECT_EQ(banka, u("Vlastná"));
    EXPECT_TRUE(banks->BankyGetRec(99, banka, ucet, kod, syn, ana, mena, iban, swift));
    EXPECT_EQ(ucet, "35-4000000009");
    EXPECT_EQ(swift, "AAAASKBX");
    firmAccount = "19-2000145399";
    EXPECT_FALSE(banks->BankyGetRec(99, banka, ucet, kod, syn, ana, mena, iban, swift));
    EXPECT_EQ(banka, "");
    EXPECT_EQ(swift, "");
    // A firm without an account of its own does not stand in for accounts without a number.
    firmAccount.clear();
    validacia = false;
    ASSERT_TRUE(save({"BANKA", "Zahraničná", "IBAN", "DE89370400440532013000"}));
    EXPECT_FALSE(banks->BankyGetRec(99, banka, ucet, kod, syn, ana, mena, iban, swift));

    EXPECT_EQ(banks->VratMenuUctu("4000000009", "0200"), "CZK");
    EXPECT_EQ(banks->VratMenuUctu("4000000009", "0900"), "EUR");
    EXPECT_EQ(banks->BankyGetID("4000000009", "0900"), 0);

    data::TUcetList list;
    list.LoadUctyFromDB(*database);
    ASSERT_EQ(list.Count(), 3);
    ASSERT_NE(list.FindByAccount("4000000009/0200"), nullptr);
    EXPECT_EQ(list.FindByAccount("4000000009/0200")->Mena, "CZK");
    EXPECT_EQ(list.Objects(1)->IDR, own);
    EXPECT_EQ(list.Objects(2)->IBAN, "DE89370400440532013000");
}

TEST(UcetListTest, FindByAccount)
{
    const common::CountryVariant saved = common::VatSettings::process().country;
    common::VatSettings::process().country = common::CountryVariant::Slovak;
    data::TUcetList list;
    data::TUcet* a = list.AddUcet("35-4000000009", "1111", "A", "", "", "EUR", "", "AAAASKBX", "", 1);
    data::TUcet* b = list.AddUcet("000035-4000000009", "900", "B", "", "", "EUR", "", "GIBASKBX", "", 2);
    data::TUcet* c = list.AddUcet("4000000009", "0200", "C", "", "", "EUR", "", "", "", 3);
    EXPECT_EQ(list.Strings(1), "0000354000000009/0900");
    const struct {
        const char* text;
        data::TUcet* found;
    } cases[] = {
        {"35-4000000009", a},       {"35-4000000009/0000", a}, {"35-4000000009/", a},
        {"35-4000000009/900", b},   {"35-4000000009/gibaskbx", b}, {"354000000009/AAAASKBX", a},
        {"35-4000000009/XXXXSKBX", nullptr}, {"4000000009/0200", c}, {"4000000009/1111", nullptr},
        {"19-2000145399", nullptr},
    };
    for (const auto& k : cases)
        EXPECT_EQ(list.FindByAccount(k.text), k.found) << k.text;
    list.Delete(0);
    EXPECT_EQ(list.FindByAccount("35-4000000009"), b);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    common::VatSettings::process().country = saved;
}

}  // namespace
