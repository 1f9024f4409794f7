#include "ucteka/data/ekasareceipts.h"

#include "tests/support/tempfolder.h"

#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/templatebuilder.h"

#include <gtest/gtest.h>

#include <memory>

using data::EKasaReceipts;

namespace {

class EKasaReceiptsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        catalog = std::make_shared<db::SchemaCatalog>(db::SchemaCatalog::loadFolder(QStringLiteral(SCHEMA_DIR)));
        db::TemplateBuilder(*catalog).build(program.path());
        session.setCatalog(catalog);
        database = std::make_unique<db::Database>(&session);
        database->setFolder(program.file(QStringLiteral("DATA00")));
        database->open();
        EKasaReceipts::Context c;
        c.VratIncID = [this](const QString& counter) {
            counters.append(counter);
            return ++lastId;
        };
        c.currentUser = [] { return 4; };
        c.today = [] { return QDate(2026, 2, 27); };
        c.AktualizujStatusLine = [this] { ++statusRefreshes; };
        book = std::make_unique<EKasaReceipts>(*database, c);
        book->open();
    }
    void TearDown() override
    {
        book.reset();
        database->close();
    }
    void addRow(const QString& uid, int state)
    {
        book->t_eKasa.append();
        book->t_eKasa[QStringLiteral("UID")].setAsString(uid);
        book->t_eKasa[QStringLiteral("STATE")].setAsInteger(state);
        book->t_eKasa.post();
    }

    testsupport::TempFolder program;
    std::shared_ptr<db::SchemaCatalog> catalog;
    db::Session session;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<EKasaReceipts> book;
    QStringList counters;
    qint64 lastId = 100;
    int statusRefreshes = 0;
};

TEST_F(EKasaReceiptsTest, NewRowsAreNumberedAndStamped)
{
    addRow(QStringLiteral("O-1"), 0);
    addRow(QStringLiteral("O-2"), 0);
    EXPECT_EQ(counters, QStringList({QStringLiteral("ID_EKASA"), QStringLiteral("ID_EKASA")}));
    auto& t = book->t_eKasa;
    EXPECT_EQ(t[QStringLiteral("ID")].asInteger(), 102);
    EXPECT_EQ(t[QStringLiteral("ID_ZARADIL")].asInteger(), 4);
    EXPECT_EQ(t[QStringLiteral("DAT_ZARAD")].asDate(), QDate(2026, 2, 27));
    EXPECT_EQ(t[QStringLiteral("UID")].displayLabel, QStringLiteral("UID / OKP"));
    EXPECT_EQ(t[QStringLiteral("CIASTKA")].displayFormat, QStringLiteral("###,##0.00;; "));

    EXPECT_EQ(book->VratEKasaUID(101), QStringLiteral("O-1"));
    EXPECT_EQ(t[QStringLiteral("ID")].asInteger(), 101);
    EXPECT_TRUE(book->VratEKasaUID(999).isEmpty());
    const int before = statusRefreshes;
    t.first();
    t.next();
    EXPECT_GT(statusRefreshes, before);
}

TEST_F(EKasaReceiptsTest, ZapisUIDWritesOnlyWhatChanges)
{
    addRow(QStringLiteral("O-1"), 1);
    auto& t = book->t_eKasa;
    const struct {
        const char* uid;
        int stav;
        const char* storedUid;
        int storedState;
    } cases[] = {
        {"O-1", 1, "O-1", 1},     // its own UID at state 1: nothing
        {"", 0, "O-1", 1},        // no UID at state 0: nothing
        {"O-1", 3, "O-1", 3},     // the state is written even with the UID unchanged
        {"", 4, "O-1", 4},        // an empty UID keeps the stored one
        {"UID-9", 1, "UID-9", 4}, // a new UID at state 1 leaves the state
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uid);
        book->ZapisUID(QString::fromLatin1(c.uid), c.stav);
        EXPECT_EQ(t.state(), db::DsState::Browse);
        t.refresh();
        EXPECT_EQ(t[QStringLiteral("UID")].asString(), QString::fromLatin1(c.storedUid));
        EXPECT_EQ(t[QStringLiteral("STATE")].asInteger(), c.storedState);
    }
    // A row being edited is posted with it.
    t.edit();
    t[QStringLiteral("PARAGON")].setAsString(QStringLiteral("12"));
    book->ZapisUID(QStringLiteral("UID-10"), 2);
    EXPECT_EQ(t.state(), db::DsState::Browse);
    EXPECT_EQ(book->VratEKasaUID(101), QStringLiteral("UID-10"));
    EXPECT_EQ(t[QStringLiteral("PARAGON")].asString(), QStringLiteral("12"));
}

}  // namespace
