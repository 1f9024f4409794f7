#include "ucteka/data/amountsdue.h"
#include "ucteka/data/paymentcards.h"

#include "documenttables.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include "db/dberror.h"
#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/templatebuilder.h"

#include <gtest/gtest.h>

#include <memory>

using common::Currency;
using data::AmountsDue;
using data::PaymentCards;
using ui::ModalResult;
using ui::MsgDlgType;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

Currency money(double v) { return Currency::FromDouble(v); }

class DocumentsTest : public ::testing::Test {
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
        for (db::Table* t : {&fakVy, &fakVyUhr, &osPoh, &osPohUhr})
            t->setDatabase(database.get());
        fakVy.setTableName(QStringLiteral("FakVy.DBF"));
        fakVyUhr.setTableName(QStringLiteral("FakVyUhr.DBF"));
        osPoh.setTableName(QStringLiteral("OsPoh.DBF"));
        osPohUhr.setTableName(QStringLiteral("OsPohUhr.DBF"));
        for (db::Table* t : {&fakVy, &fakVyUhr, &osPoh, &osPohUhr})
            t->open();

        AmountsDue::Context c;
        c.document = [this](const QString& a) -> db::Dataset* {
            return a == QLatin1String("FV") ? &fakVy : a == QLatin1String("PH") ? &osPoh : nullptr;
        };
        c.payments = [this](const QString& a) -> db::Table* {
            return a == QLatin1String("FV") ? &fakVyUhr : a == QLatin1String("PH") ? &osPohUhr : nullptr;
        };
        c.workingDate = [] { return QDate(2026, 3, 20); };
        due = std::make_unique<AmountsDue>(*database, c);
    }
    void TearDown() override
    {
        due.reset();
        for (db::Table* t : {&fakVy, &fakVyUhr, &osPoh, &osPohUhr})
            t->close();
        database->close();
    }
    void addInvoice(const QString& cislo, double celkom, double uhradit, const QDate& splatno, double celkZahr = 0,
                    double uhrZahr = 0)
    {
        fakVy.append();
        fakVy["CISLO"].setAsString(cislo);
        fakVy["CELKOM"].setAsFloat(celkom);
        fakVy["UHRADIT"].setAsFloat(uhradit);
        fakVy["CELK_ZAHR"].setAsFloat(celkZahr);
        fakVy["UHR_ZAHR"].setAsFloat(uhrZahr);
        fakVy["DATSPLATNO"].setAsDate(splatno);
        fakVy.post();
    }
    void addPayment(db::Table& t, const QString& cislo, const QDate& d, double ciastka, double zahr = 0)
    {
        t.append();
        t["CISLOMR"].setAsString(cislo);
        t["DATUM"].setAsDate(d);
        t["CIASTKA"].setAsFloat(ciastka);
        if (t.findField(QStringLiteral("UHR_ZAHR")))
            t["UHR_ZAHR"].setAsFloat(zahr);
        t.post();
    }
    void onInvoice(const QString& cislo) { ASSERT_TRUE(fakVy.locate(QStringLiteral("CISLO"), db::Value(cislo))); }

    testsupport::TempFolder program;
    std::shared_ptr<db::SchemaCatalog> catalog;
    db::Session session;
    std::unique_ptr<db::Database> database;
    testsupport::ScriptedDialogs dialogs;
    db::Table fakVy, fakVyUhr, osPoh, osPohUhr;
    std::unique_ptr<AmountsDue> due;
};

TEST_F(DocumentsTest, UnpaidAmountAtADate)
{
    addInvoice(QStringLiteral("F1"), 1000, 1000, QDate(2026, 3, 10));
    addInvoice(QStringLiteral("F12"), 500, 200, QDate(2026, 3, 10), 20, 8);
    addInvoice(QStringLiteral("F2"), 1000, 400, QDate(2026, 3, 10), 40, 16);
    addPayment(fakVyUhr, QStringLiteral("F2"), QDate(2026, 3, 1), 100, 4);
    addPayment(fakVyUhr, QStringLiteral("F2"), QDate(2026, 3, 5), 500, 20);

    // No payment rows (the payments of F2 are not F12's, nor F1's): the amount to pay.
    onInvoice(QStringLiteral("F12"));
    EXPECT_EQ(due->UhraditKDatumu(QStringLiteral("FV"), QDate(2026, 3, 31)), money(200));
    EXPECT_EQ(due->UhraditKDatumu(QStringLiteral("FV"), QDate(2026, 3, 31), 1), money(8));
    onInvoice(QStringLiteral("F1"));
    EXPECT_EQ(due->UhraditKDatumu(QStringLiteral("FV"), QDate(2026, 3, 31)), money(1000));

    // Partly paid after the date: the total less the payments up to it.
    onInvoice(QStringLiteral("F2"));
    EXPECT_EQ(due->UhraditKDatumu(QStringLiteral("FV"), QDate(2026, 3, 2)), money(900));
    EXPECT_EQ(due->UhraditKDatumu(QStringLiteral("FV"), QDate(2026, 3, 5)), money(400));
    EXPECT_EQ(due->UhraditKDatumu(QStringLiteral("FV"), QDate(2026, 3, 2), 1), money(36));
    EXPECT_EQ(due->UhraditKDatumu(QStringLiteral("FV"), QDate(2026, 2, 28)), money(1000));

    // Other receivables count home amounts whatever Typ says; unknown agendas give 0.
    osPoh.append();
    osPoh["CISLO"].setAsString(QStringLiteral("P1"));
    osPoh["CELKOM"].setAsFloat(300);
    osPoh["UHRADIT"].setAsFloat(100);
    osPoh.post();
    addPayment(osPohUhr, QStringLiteral("P1"), QDate(2026, 3, 1), 120);
    addPayment(osPohUhr, QStringLiteral("P1"), QDate(2026, 3, 9), 80);
    EXPECT_EQ(due->UhraditKDatumu(QStringLiteral("PH"), QDate(2026, 3, 5), 1), money(180));
    double days = 99;
    EXPECT_EQ(due->UhraditKDatumuDni(QStringLiteral("PH"), QDate(2026, 3, 31), 0, days), money(100));
    EXPECT_EQ(days, 0);
    EXPECT_EQ(due->UhraditKDatumu(QStringLiteral("XY"), QDate(2026, 3, 31)), Currency());
}

TEST_F(DocumentsTest, DaysBetweenSettlingAndTheDueDate)
{
    const QDate dueDate(2026, 3, 10);
    addInvoice(QStringLiteral("LATE"), 1000, 0, dueDate);
    addPayment(fakVyUhr, QStringLiteral("LATE"), QDate(2026, 3, 15), 1000);
    addInvoice(QStringLiteral("EARLY"), 1000, 0, dueDate);
    addPayment(fakVyUhr, QStringLiteral("EARLY"), QDate(2026, 3, 2), 600);
    addPayment(fakVyUhr, QStringLiteral("EARLY"), QDate(2026, 3, 8), 400);
    addInvoice(QStringLiteral("OPEN"), 1000, 1000, dueDate);
    addInvoice(QStringLiteral("CREDIT"), -300, 0, dueDate);
    addPayment(fakVyUhr, QStringLiteral("CREDIT"), QDate(2026, 3, 1), -300);

    struct Case {
        const char* invoice;
        QDate aDate;
        double unpaid;
        double days;
    };
    const Case cases[] = {
        {"LATE", QDate(2026, 3, 15), 0, -5},
        {"LATE", QDate(2026, 4, 30), 0, -5},
        {"LATE", QDate(2026, 3, 12), 1000, -2},   // still unpaid: due date less the asked date
        {"EARLY", QDate(2026, 3, 31), 0, 0},      // covered by the due date
        {"OPEN", QDate(2026, 3, 1), 1000, 9},
        {"OPEN", QDate(2026, 4, 30), 1000, -10},  // a date after the working date counts from that
        {"CREDIT", QDate(2026, 3, 31), 0, 0},     // a negative total reached in time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.invoice), c.aDate.toString()).toStdString());
        onInvoice(QLatin1String(c.invoice));
        double days = 99;
        EXPECT_EQ(due->UhraditKDatumuDni(QStringLiteral("FV"), c.aDate, 0, days), money(c.unpaid));
        EXPECT_EQ(days, c.days);
    }
}

TEST_F(DocumentsTest, SumOfTheIssuedInvoiceItemsOfOneKind)
{
    addInvoice(QStringLiteral("F1"), 0, 0, QDate(2026, 3, 10));
    addInvoice(QStringLiteral("F2"), 0, 0, QDate(2026, 3, 10));
    db::Table items(database.get(), QStringLiteral("FakVyPol.DBF"));
    items.open();
    const struct {
        const char* invoice;
        const char* typ;
        double pocet, cena;
    } rows[] = {{"F1", "T", 3, 12.35}, {"F1", "T", 2, 0.333333}, {"F1", "S", 1, 100}, {"F2", "T", 7, 7}};
    for (const auto& r : rows) {
        items.append();
        items["CISLOMR"].setAsString(QLatin1String(r.invoice));
        items["TYP_POL"].setAsString(QLatin1String(r.typ));
        items["POCETMJ"].setAsFloat(r.pocet);
        items["CENAMJ"].setAsFloat(r.cena);
        items.post();
    }
    onInvoice(QStringLiteral("F1"));
    EXPECT_EQ(due->SumaPodlaTypuPolozkyFaktury(QStringLiteral("T")), money(37.05) + money(0.6667));
    EXPECT_EQ(due->SumaPodlaTypuPolozkyFaktury(QStringLiteral("S")), money(100));
    EXPECT_EQ(due->SumaPodlaTypuPolozkyFaktury(QStringLiteral("X")), Currency());
}

class PaymentCardsTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        cards = std::make_unique<PaymentCards>(*database, dialogs, validacia);
        cards->open();
    }
    void TearDown() override
    {
        cards.reset();
        DocumentsTest::TearDown();
    }
    void addCard(int cislo, const QString& nazov)
    {
        cards->PlKar.append();
        cards->PlKar["CISLO"].setAsInteger(cislo);
        cards->PlKar["NAZOV"].setAsString(nazov);
        cards->PlKar.post();
    }
    bool validacia = true;
    std::unique_ptr<PaymentCards> cards;
};

TEST_F(PaymentCardsTest, CardNeedsAUniqueNumberOfOneOrMore)
{
    addCard(1, QStringLiteral("VISA"));
    addCard(2, QStringLiteral("Maestro"));
    cards->PlKar.append();
    cards->PlKar["CISLO"].setAsInteger(0);
    dialogs.expectExactMessage(MsgDlgType::Error, u("Zadajte číslo platobnej karty."), ModalResult::OK);
    EXPECT_THROW(cards->PlKar.post(), db::Abort);
    cards->PlKar.cancel();

    ASSERT_TRUE(cards->PlKar.locate(QStringLiteral("CISLO"), db::Value(qint64(2))));
    cards->PlKar.edit();
    cards->PlKar["NAZOV"].setAsString(QStringLiteral("Maestro EU"));
    cards->PlKar.post();   // its own number is no duplicate
    cards->PlKar.edit();
    cards->PlKar["CISLO"].setAsInteger(1);
    dialogs.expectExactMessage(MsgDlgType::Error, u("Platobná karta s týmto čislom už existuje."), ModalResult::OK);
    EXPECT_THROW(cards->PlKar.post(), db::Abort);
    EXPECT_EQ(cards->PlKar.state(), db::DsState::Edit);
    cards->PlKar.cancel();
}

TEST_F(PaymentCardsTest, OrphanCardReferencesAreEmptied)
{
    addCard(1, QStringLiteral("VISA"));
    addCard(3, QStringLiteral("Amex"));
    // A card row without a number (written past the rules) must not shield every invoice.
    validacia = false;
    cards->PlKar.append();
    cards->PlKar["NAZOV"].setAsString(QStringLiteral("bez čísla"));
    cards->PlKar.post();
    validacia = true;
    const struct {
        const char* cislo;
        int platkar;   // 0: none
    } invoices[] = {{"F1", 1}, {"F2", 2}, {"F3", 0}, {"F4", 3}, {"F5", 9}};
    for (const auto& i : invoices) {
        fakVy.append();
        fakVy["CISLO"].setAsString(QLatin1String(i.cislo));
        if (i.platkar)
            fakVy["PLATKAR"].setAsInteger(i.platkar);
        fakVy.post();
    }
    EXPECT_EQ(cards->NastavPlatKar(agPH), 0);
    EXPECT_EQ(cards->NastavPlatKar(agFP), 0);   // received invoices: none there
    EXPECT_EQ(cards->NastavPlatKar(agFV), 2);
    fakVy.refresh();
    QStringList left;
    for (fakVy.first(); !fakVy.eof(); fakVy.next())
        left << fakVy["PLATKAR"].asString();
    EXPECT_EQ(left, (QStringList{u("1"), u(""), u(""), u("3"), u("")}));
}

}  // namespace
