#include "ucteka/data/settingstables.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include "db/database.h"
#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/templatebuilder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

using data::SettingsTables;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class SettingsTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        catalog = std::make_shared<db::SchemaCatalog>(db::SchemaCatalog::loadFolder(QStringLiteral(SCHEMA_DIR)));
        db::TemplateBuilder(*catalog).build(program.path());
        session.setCatalog(catalog);
        // The firm is a copy of the templates, so that the template's user 1 can differ.
        const QDir tpl(program.file(QStringLiteral("DATA00")));
        const QString firm = program.file(QStringLiteral("DATA0001"));
        QDir().mkpath(firm);
        for (const QString& f : tpl.entryList(QDir::Files))
            QFile::copy(tpl.filePath(f), QDir(firm).filePath(f));
        {
            db::Database t(&session);
            t.setFolder(tpl.path());
            t.open();
            db::Table vzor(&t, QStringLiteral("Firprpr.DBF"));
            vzor.open();
            vzor.edit();
            vzor[QStringLiteral("P_MENO")].setAsString(QStringLiteral("vzor"));
            vzor.post();
        }
        database = std::make_unique<db::Database>(&session);
        database->setFolder(firm);
        database->open();
        firPrPr = std::make_unique<db::Table>(database.get(), QStringLiteral("Firprpr.DBF"));
        firPrPr->open();

        SettingsTables::Context c;
        c.validacia = [this] { return validacia; };
        c.signedInUser = [this] { return signedIn; };
        c.setSignedInUser = [this](int id) { signedIn = id; };
        c.doubleEntry = [this] { return doubleEntry; };
        c.FirPrPr = firPrPr.get();
        c.templateFolder = [tpl] { return tpl.path(); };
        c.createPostingTemplates = [this](int id) { created.push_back(id); };
        c.deletePostingTemplates = [this](int id) { deleted.push_back(id); };
        c.fiscalRatesChanged = [this] { ++fiscalResets; };
        c.settingsRightsChanged = [this] { return rightsChanged; };
        c.saveSettingsRights = [this] { ++rightsSaved; };
        c.showUserRights = [this] { ++rightsShown; };
        for (auto* t : {&firNast, &nastUziv, &nastPrg, &hbCfg})
            t->setDatabase(database.get());
        firNast.setTableName(QStringLiteral("FIRNAST.DBF"));
        nastUziv.setTableName(QStringLiteral("NastUziv.DBF"));
        nastPrg.setTableName(QStringLiteral("NastPrg.dbf"));
        hbCfg.setTableName(QStringLiteral("HBcfg.DBF"));
        // A handler the main data module set before stays in force.
        firNast.events.afterOpen = [this](db::Dataset&) { ++ownAfterOpen; };
        tables = std::make_unique<SettingsTables>(*database, dialogs,
                                                  SettingsTables::Tables{firNast, nastUziv, nastPrg, hbCfg},
                                                  newIdUziv, c);
        for (auto* t : {&nastPrg, &firNast, &nastUziv, &hbCfg})
            t->open();
    }
    void TearDown() override
    {
        for (auto* t : {&nastPrg, &firNast, &nastUziv, &hbCfg})
            t->close();
        firPrPr.reset();
        database->close();
    }
    void addUser(int id, const char* login)
    {
        db::Table& t = tables->NastUziv;
        t.append();
        t[QStringLiteral("ID_UZIV")].setAsInteger(id);
        t[QStringLiteral("PRIHL_MENO")].setAsString(QString::fromUtf8(login));
        t.post();
    }
    int firPrPrUser() const { return int((*firPrPr)[QStringLiteral("ID_UZIV")].asInteger()); }

    testsupport::TempFolder program;
    std::shared_ptr<db::SchemaCatalog> catalog;
    db::Session session;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Table> firPrPr;
    testsupport::ScriptedDialogs dialogs;
    db::Table firNast, nastUziv, nastPrg, hbCfg;
    int newIdUziv = 0;
    int ownAfterOpen = 0;
    std::unique_ptr<SettingsTables> tables;
    bool validacia = true;
    int signedIn = 1;
    bool doubleEntry = true;
    std::vector<int> created, deleted;
    int fiscalResets = 0;
    bool rightsChanged = false;
    int rightsSaved = 0;
    int rightsShown = 0;
};

constexpr int Null = -1;
constexpr int Same = -2;   // the stored code stays

struct CodedCase {
    const char* table;
    const char* field;
    int stored;         // before; Null for an empty field
    const char* shown;  // shown for the stored code
    const char* typed;
    int after;          // stored after typing; Null empties, Same keeps it
};

const CodedCase kCodedCases[] = {
    {"FirNast", "ZAOKDPH", 50, "0,50", "0,50", 9},
    {"FirNast", "ZAOKDPH", 5, "0,50", "0,05", 0},
    {"FirNast", "ZAOKDPH", 7, "", "0,10", 1},
    {"FirNast", "S_ZAOKVY", Null, "1,00", "0,01", 2},
    {"FirNast", "ZAOKCELK", 8, "0,05", "0,05", 8},
    {"FirNast", "S_ZAOKSDPH", 9, "0,50", "0,50", 9},
    {"FirNast", "S_ZAOKSDPH", 6, "0,000001", "0,05", 0},
    {"FirNast", "S_ZAOKCIEN", 50, "0,50", "0,05", 8},
    {"FirNast", "SPZAOKCELK", 2, "nahor", "nadol", 1},
    {"FirNast", "S_KOD", 1, "EAN 13", "Nepoužiť", Null},
    {"FirNast", "S_KOD", Null, "Nepoužiť", "EAN 13", 1},
    {"FirNast", "S_KOD", 1, "EAN 13", "iné", Same},
    {"FirNast", "POSTA", 0, "Windows", "čokoľvek", 3},
    {"FirNast", "POSTA", 2, "DOS - Kamenických", "DOS - Bez diakritiky", 1},
    {"FirNast", "F_DAT_ZAUC", 2, "skorší z dátumov", "x", 0},
    {"FirNast", "F_DOD_LIST", 3, "prázdne", "z predfaktúry", 1},
    {"FirNast", "INTRASTYPF", 1, "Príjem - úplné hlásenie,                Odoslanie - úplné hlásenie",
     "Príjem - úplné hlásenie,                Odoslanie - zjednodušené hlásenie", 3},
    {"FirNast", "FP_KONT_VS", 1, "var.symbol + IČO", "var.symbol + IČO + dátum", 2},
    {"FirNast", "NASTSLEDFV", 3, "iba predfaktúry", "nie", 0},
    {"FirNast", "PRENZLAV", 1, "aktuálna zľava", "iná", Same},
    {"FirNast", "FVKONOSLOB", 7, "vypnutá", "vypnutá", 0},
    {"FirNast", "FVKONOSLOB", 2, "aj pri uložení predfaktúry", "pri uložení faktúry", 1},
    {"FirNast", "KJ_DNI", Null, "všetko", "nedeľa", Same},
    {"FirNast", "KJ_DNI", 3, "sobota - nedeľa", "pondelok - sobota", 2},
    {"FirNast", "TYPPOVOL", 0, "", "Distribúcia", 2},
    {"FirNast", "TYPPOVOL", 1, "Predaj", "Veľkoobchod", 0},
    {"NastUziv", "ZAUCT_DOPD", 2, "neúčtovať", "automaticky", 1},
    {"NastUziv", "CISPOHZHR", 3, "Prenášať aj dátum a čísl.obj.", "?", 0},
    {"NastUziv", "CISOV", 2, "Prenášať aj dátum", "Prenášať", 1},
    {"NastUziv", "CISOP", 4, "Prenášať aj orig. číslo a dátum", "Prenášať aj dátum", 3},
    {"HBcfg", "SPUPOZORN", 1, "Pri prvom spustení faktúr", "Pri každom spustení faktúr", 2},
};

TEST_F(SettingsTablesTest, CodedColumnsShowTextsAndStoreCodes)
{
    addUser(1, "admin");
    for (const CodedCase& c : kCodedCases) {
        SCOPED_TRACE(QStringLiteral("%1.%2 %3").arg(QLatin1String(c.table), QLatin1String(c.field)).arg(c.stored).toStdString());
        db::Table& t = QLatin1String(c.table) == QLatin1String("FirNast")    ? tables->FirNast
                       : QLatin1String(c.table) == QLatin1String("NastUziv") ? tables->NastUziv
                                                                              : tables->HBcfg;
        t.first();
        t.edit();
        db::Field& f = t[QLatin1String(c.field)];
        if (c.stored == Null)
            f.clear();
        else
            f.setAsInteger(c.stored);
        EXPECT_EQ(f.displayText(), u(c.shown));
        EXPECT_EQ(f.editText(), u(c.shown));
        f.setText(u(c.typed));
        const int expected = c.after == Same ? c.stored : c.after;
        if (expected == Null)
            EXPECT_TRUE(f.isNull());
        else
            EXPECT_EQ(f.asInteger(), expected);
        t.post();
    }
}

TEST_F(SettingsTablesTest, SplitTextsFollowTheFirmRatesAndARateChangeResetsTheFiscalModule)
{
    EXPECT_EQ(ownAfterOpen, 1);
    db::Table& t = tables->FirNast;
    t.edit();
    t[QStringLiteral("SADZBADPH1")].setAsFloat(10);
    t[QStringLiteral("SADZBADPH2")].setAsFloat(20);
    EXPECT_EQ(fiscalResets, 2);
    db::Field& f = t[QStringLiteral("PKCIASTROZ")];
    f.setAsInteger(1);
    EXPECT_EQ(f.displayText(), u("základ a DPH 10,0%"));
    f.setText(u("základ a DPH 20,0%"));
    EXPECT_EQ(f.asInteger(), 2);
    t[QStringLiteral("SADZBADPH2")].setAsFloat(23);
    EXPECT_EQ(f.displayText(), u("základ a DPH 23,0%"));
    f.setText(u("základ a DPH 20,0%"));   // no longer a rate of the firm
    EXPECT_EQ(f.asInteger(), 0);
    f.setAsInteger(3);
    EXPECT_EQ(f.displayText(), u("mimo DPH"));
    t.post();
}

TEST_F(SettingsTablesTest, RepresentativeCodeIbanAndKindOfOrganisation)
{
    db::Table& t = tables->FirNast;
    t.edit();
    db::Field& z = t[QStringLiteral("D_ZASTKOD")];
    z.setText(u("4b - fyzická osoba daňový poradce nebo advokát"));
    EXPECT_EQ(z.asString(), QStringLiteral("4b"));
    EXPECT_EQ(z.displayText(), u("4b - fyzická osoba daňový poradce nebo advokát"));
    z.setText(QStringLiteral(" 1 "));
    EXPECT_EQ(z.displayText(), u("1 - zákonný zástupce nebo opatrovník"));
    z.setText(QStringLiteral("9 - iný"));
    EXPECT_EQ(z.asString().trimmed(), QString());
    EXPECT_EQ(z.displayText(), QStringLiteral("  "));

    t[QStringLiteral("IBAN")].setText(QStringLiteral("sk3112000000198742637541"));
    EXPECT_EQ(t[QStringLiteral("IBAN")].asString(), QStringLiteral("SK3112000000198742637541"));

    EXPECT_EQ(tables->DajTypOrg(), data::tPodnik);
    t[QStringLiteral("NEZISKORG")].setAsBoolean(true);
    EXPECT_EQ(tables->DajTypOrg(), data::tNezisk);
    t[QStringLiteral("ROZPOCT")].setAsBoolean(true);
    EXPECT_EQ(tables->DajTypOrg(), data::tRozpoct);
    t.post();
}

TEST_F(SettingsTablesTest, NewUserGetsTheNextIdDefaultsAndACopyOfTheTemplateOptions)
{
    addUser(1, "admin");
    addUser(5, "peter");
    created.clear();
    db::Table& t = tables->NastUziv;
    t.first();
    t.append();
    EXPECT_EQ(newIdUziv, 6);
    EXPECT_EQ(t[QStringLiteral("ID_UZIV")].asInteger(), 6);
    EXPECT_EQ(t[QStringLiteral("PREU_DPHFP")].asInteger(), 2);
    EXPECT_EQ(t[QStringLiteral("PREU_DPHZV")].asInteger(), 2);
    EXPECT_EQ(t[QStringLiteral("MAXMAIL")].asInteger(), 20);
    EXPECT_TRUE(t[QStringLiteral("ULOZ_FORM")].asBoolean());
    t[QStringLiteral("ID_UZIV")].clear();   // an empty id takes the next one on save
    t.post();
    EXPECT_EQ(t[QStringLiteral("ID_UZIV")].asInteger(), 6);

    ASSERT_TRUE(firPrPr->locate(QStringLiteral("ID_UZIV"), 6));
    EXPECT_EQ((*firPrPr)[QStringLiteral("IDENTIF")].asInteger(), 6);
    EXPECT_EQ((*firPrPr)[QStringLiteral("P_MENO")].asString(), QStringLiteral("vzor"));
    EXPECT_EQ(created, std::vector<int>{6});

    // An existing user saved without options gets his own, whatever the next id would be.
    ASSERT_TRUE(firPrPr->locate(QStringLiteral("ID_UZIV"), 5));
    firPrPr->remove();
    ASSERT_TRUE(t.locate(QStringLiteral("ID_UZIV"), 5));
    t.edit();
    t[QStringLiteral("MENO")].setAsString(QStringLiteral("Peter"));
    t.post();
    EXPECT_EQ(created, (std::vector<int>{6, 5}));
    // The options table is put back on the signed-in user.
    EXPECT_EQ(firPrPrUser(), 1);
    EXPECT_TRUE(firPrPr->locate(QStringLiteral("ID_UZIV"), 5));
}

TEST_F(SettingsTablesTest, DeletingTheSignedInUserFallsBackToTheAdministrator)
{
    addUser(1, "admin");
    addUser(2, "jana");
    addUser(3, "peter");
    signedIn = 3;
    doubleEntry = true;
    db::Table& t = tables->NastUziv;
    ASSERT_TRUE(t.locate(QStringLiteral("ID_UZIV"), 3));
    t.remove();
    EXPECT_EQ(signedIn, 1);
    EXPECT_EQ(deleted, std::vector<int>{3});
    EXPECT_FALSE(firPrPr->locate(QStringLiteral("ID_UZIV"), 3));
    EXPECT_EQ(firPrPrUser(), 1);

    // A user without options of his own: nobody else's record goes.
    ASSERT_TRUE(firPrPr->locate(QStringLiteral("ID_UZIV"), 2));
    firPrPr->remove();
    const int before = firPrPr->recordCount();
    ASSERT_TRUE(t.locate(QStringLiteral("ID_UZIV"), 2));
    t.remove();
    EXPECT_EQ(firPrPr->recordCount(), before);
    EXPECT_EQ(signedIn, 1);
    EXPECT_EQ(firPrPrUser(), 1);
}

TEST_F(SettingsTablesTest, CancelAsksToKeepChangedRightsAndTellsTheWindows)
{
    addUser(1, "admin");
    db::Table& t = tables->NastUziv;
    rightsShown = 0;
    t.edit();
    t.cancel();
    EXPECT_EQ(rightsShown, 1);
    EXPECT_EQ(rightsSaved, 0);

    rightsChanged = true;
    dialogs.expectExactMessage(ui::MsgDlgType::Confirmation, u("Uložiť zmenu nastavenia prístupových práv ?"),
                               ui::ModalResult::Yes);
    t.edit();
    t.cancel();
    EXPECT_EQ(rightsSaved, 1);
    EXPECT_EQ(rightsShown, 2);
}

}  // namespace
