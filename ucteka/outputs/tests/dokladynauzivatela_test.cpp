#include "ucteka/outputs/dokladynauzivatela.h"
#include "ucteka/outputs/tests/documentfixtures.h"

#include "db/memdataset.h"

#include <gtest/gtest.h>

using namespace outputs;

namespace {

class DokladyNaUzivatelaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        outputstest::defineUsers(users);
        users.appendRecord({1, "spravca", "Ján", "Novák"});
        users.appendRecord({2, "eva", "Eva", "Malá"});
        users.appendRecord({4, "peter", "Peter", "Veľký"});   // user 3 was deleted

        outputstest::defineInvoices(fakVy);
    }

    void invoice(const char* number, const char* druh, QDate entered, int by, QDate changed, int changedBy)
    {
        fakVy.appendRecord({number, druh, entered, entered, changed, by, changedBy, 100.0, 10.0, 1.0, 5.0, 20.0, 1.0});
    }

    // One line per row: agenda, user, name, document, kind, base, tax.
    QStringList rowTexts()
    {
        QStringList out;
        for (rows.first(); !rows.eof(); rows.next())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                       .arg(rows["agenda"].asString(), rows["uziv_id"].asString(), rows["uziv_name"].asString(),
                            rows["doklad"].asString(), rows["uprav"].asString(), rows["zakl"].asString(), rows["dan"].asString());
        return out;
    }

    const QDate from{2026, 5, 1}, to{2026, 5, 31};
    db::MemDataset users, fakVy, rows;
};

}  // namespace

TEST_F(DokladyNaUzivatelaTest, EntryAndChangeRowsByUserWithinThePeriod)
{
    invoice("F1", "F", {2026, 5, 10}, 1, {2026, 5, 10}, 1);   // changed by its author that day: one row
    invoice("F2", "F", {2026, 5, 10}, 1, {2026, 5, 10}, 2);   // changed by another user: two rows
    invoice("F3", "F", {2026, 4, 28}, 1, {2026, 5, 3}, 2);    // entered before the period: the change only
    invoice("F4", "F", {2026, 5, 12}, 3, {}, 0);              // a deleted user: no name
    invoice("F5", "F", {2026, 6, 1}, 1, {2026, 6, 2}, 1);     // outside the period
    invoice("X1", "X", {2026, 5, 11}, 4, {2026, 5, 20}, 4);   // a pro-forma invoice changed later
    DokladyNaUzivatela::defineRows(rows);
    DokladyNaUzivatela::addRows(rows, fakVy, DokladyNaUzivatela::agenda("FV"), from, to, DokladyNaUzivatela::userNames(users));
    DokladyNaUzivatela::index(rows);
    EXPECT_EQ(rowTexts(), QStringList({
                              "FV 1 Ján Novák (spravca) F1 F 116 21",
                              "FV 1 Ján Novák (spravca) F2 F 116 21",
                              "FV 2 Eva Malá (eva) F2 T 116 21",
                              "FV 2 Eva Malá (eva) F3 T 116 21",
                              "FV 3  F4 F 116 21",
                              "FV 4 Peter Veľký (peter) X1 F 116 21",
                              "FV 4 Peter Veľký (peter) X1 T 116 21",
                          }));

    // Only invoices, only pro-forma invoices.
    DokladyNaUzivatela::defineRows(rows);
    DokladyNaUzivatela::addRows(rows, fakVy, DokladyNaUzivatela::agenda("FV"), from, to, {}, DokladyNaUzivatela::IbaPredfaktury);
    EXPECT_EQ(rows.recordCount(), 2);
    DokladyNaUzivatela::defineRows(rows);
    DokladyNaUzivatela::addRows(rows, fakVy, DokladyNaUzivatela::agenda("FV"), from, to, {}, DokladyNaUzivatela::IbaFaktury);
    EXPECT_EQ(rows.recordCount(), 5);
}

TEST_F(DokladyNaUzivatelaTest, StockMovementsCarryNoAmountsOfTheirOwn)
{
    db::MemDataset skPoh;
    skPoh.fieldDefs().add("scislo", db::FieldType::String, 13);
    for (const char* f : {"datum", "dat_zarad", "dat_zmeny"})
        skPoh.fieldDefs().add(f, db::FieldType::Date);
    for (const char* f : {"id_zaradil", "id_zmenil"})
        skPoh.fieldDefs().add(f, db::FieldType::Integer);
    skPoh.createDataSet();
    skPoh.appendRecord({"P1", QDate(2026, 5, 5), QDate(2026, 5, 5), db::Value(), 2, 0});
    invoice("F1", "F", {2026, 5, 10}, 1, {}, 0);
    DokladyNaUzivatela::defineRows(rows);
    const auto names = DokladyNaUzivatela::userNames(users);
    // The stock row follows an invoice, yet does not take the invoice's amounts.
    DokladyNaUzivatela::addRows(rows, fakVy, DokladyNaUzivatela::agenda("FV"), from, to, names);
    DokladyNaUzivatela::addRows(rows, skPoh, DokladyNaUzivatela::agenda("SP"), from, to, names);
    EXPECT_EQ(rowTexts(), QStringList({"FV 1 Ján Novák (spravca) F1 F 116 21", "SP 2 Eva Malá (eva) P1 F 0 0"}));
}
