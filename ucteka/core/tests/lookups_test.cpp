// The shared look-ups: states of the country codebook, the VAT ids of an address, the
// Intrastat file id, the service access code and the fatal error; and the plain-ASCII and
// date-building routines that lean on the code-page and date helpers.

#include "ucteka/core/dateroutines.h"
#include "ucteka/core/dmspol.h"
#include "ucteka/core/lookups.h"
#include "ucteka/core/textroutines.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include "db/database.h"
#include "db/dbffile.h"
#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/table.h"
#include "db/templatebuilder.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

TEST(LookupsTest, StatesAreFoundWithoutDisturbingTheCodebook)
{
    testsupport::TempFolder program;
    const QString schema = QStringLiteral(SCHEMA_DIR);
    auto catalog = std::make_shared<db::SchemaCatalog>(db::SchemaCatalog::loadFolder(schema));
    db::TemplateBuilder(*catalog).build(program.path());
    db::Session session;
    session.setCatalog(catalog);
    testsupport::ScriptedDialogs dialogs;
    TDMSpol dm(session, program.file("DATA00/DATAS"), dialogs, false, [] { return true; });
    dm.Staty.open();
    // The seeded states; an inactive one counts too.
    ASSERT_TRUE(dm.Staty.locate("KOD", db::Value(QStringLiteral("HR"))));
    dm.Staty.edit();
    dm.Staty.fieldByName("AKTIVNI").setAsBoolean(false);
    dm.Staty.post();
    dm.Staty.first();
    const QString place = dm.Staty.fieldByName("KOD").asString();

    const std::pair<const char*, bool> eu[] = {{"SK", true}, {"HR", true}, {"CH", false}, {"", false}, {"XX", false}};
    for (const auto& [code, expected] : eu)
        EXPECT_EQ(IsEuCountry(dm, code), expected) << code;
    EXPECT_EQ(CountryCodeByName(dm, u("Švajčiarsko")), "CH");
    EXPECT_EQ(CountryCodeByName(dm, u("švajčiarsko")), "");
    EXPECT_EQ(CountryCodeByName(dm, ""), "");
    EXPECT_EQ(dm.Staty.fieldByName("KOD").asString(), place);   // the open codebook keeps its place

    dm.Staty.close();
    EXPECT_TRUE(IsEuCountry(dm, "SK"));
    EXPECT_FALSE(dm.Staty.active());
}

TEST(LookupsTest, VatIdsOfAnAddress)
{
    testsupport::TempFolder dir;
    db::DbfFile::create(dir.file("ADRES.DBF"),
                        {{"ICO", 'C', 12, 0}, {"DIC", 'C', 17, 0}, {"FYZOSOB", 'L', 1, 0}, {"IC_DPH", 'C', 14, 0}},
                        db::CodePage::Cp852);
    db::Database database;
    database.setFolder(dir.path());
    database.open();
    db::Table adres(&database, "ADRES");
    adres.open();
    adres.appendRecord({"111", "", true, ""});
    adres.appendRecord({"222", "2020", true, ""});
    adres.appendRecord({"333", "", false, "SK 2020"});
    adres.appendRecord({"444", "CZ444", true, "   "});

    struct Case {
        const char* ico;
        bool person, vatSk, vatCz;
    };
    const Case cases[] = {
        {"111", true, false, false}, {"222", false, false, true}, {"333", false, true, false},
        {"444", false, false, true}, // spaces alone are no VAT id
        {"", false, false, false},   {"999", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPersonWithoutVatIds(adres, c.ico), c.person) << c.ico;
        EXPECT_EQ(HasVatId(adres, c.ico, false), c.vatSk) << c.ico;
        EXPECT_EQ(HasVatId(adres, c.ico, true), c.vatCz) << c.ico;
    }
}

TEST(LookupsTest, IntrastatFileIdFillsMissingSettingsToTheirWidth)
{
    testsupport::TempFolder dir;
    db::DbfFile::create(dir.file("sknast.dbf"), {{"INTR_ID", 'C', 12, 0}, {"INTR_KOD", 'C', 4, 0}, {"INTR_CISLO", 'N', 5, 0}},
                        db::CodePage::Cp852);
    db::Database database;
    database.setFolder(dir.path());
    database.open();
    db::Table nast(&database, "sknast");
    nast.open();
    nast.appendRecord({" CZ01 ", "AB", 1234});
    EXPECT_EQ(IntrastatFileId(nast, 2027, true), "CZ017AB234");
    EXPECT_EQ(IntrastatFileId(nast, 2027, false), "");
    nast.edit();
    nast.fieldByName("INTR_ID").setAsString("");
    nast.fieldByName("INTR_KOD").setAsString("");
    nast.fieldByName("INTR_CISLO").clear();
    nast.post();
    EXPECT_EQ(IntrastatFileId(nast, 5, true), "xxxxxxxxxxxx5xxxx000");
}

TEST(LookupsTest, ServiceAccessCodeComesFromTheSettingAndOnlyInDeveloperMode)
{
    const QString code = DefaultServiceAccessCode("2024.1", "abc", 17);
    EXPECT_EQ(code, "2024.1abc17");
    struct Case {
        QString typed;
        bool developer;
        QString setting;
        bool accepted;
    };
    const Case cases[] = {
        {code, true, code, true},   {code, false, code, false}, {"2024.1abc1", true, code, false},
        {"iné", true, "iné", true}, {"", true, "", false},       // a cleared setting accepts nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsServiceAccessCode(c.typed, c.developer, c.setting), c.accepted) << c.typed.toStdString();
}

TEST(LookupsTest, ShowErrorAndHaltShowsTheErrorBeforeEnding)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectExactMessage(ui::MsgDlgType::Error, u("Chýba databáza!"), ui::ModalResult::OK);
    bool halted = false;
    ShowErrorAndHalt(dialogs, u("Chýba databáza!"), [&] {
        EXPECT_EQ(dialogs.pending(), 0);
        halted = true;
    });
    EXPECT_TRUE(halted);
}

TEST(LookupsTest, PlainAsciiAndDatesBuiltFromParts)
{
    EXPECT_EQ(ToPlainAscii(u("Čučoriedky ŽĽTÉ, ťava")), "Cucoriedky ZLTE, tava");

    QDate d;
    const QDate today(2024, 6, 1);
    EXPECT_FALSE(TryTextToDateFmt("100000115", "YYYYYMMDD", d, 50, today));   // beyond year 9999
    EXPECT_FALSE(TryTextToDateFmt("29.02.2023", "DD.MM.YYYY", d, 50, today));
    EXPECT_TRUE(TryTextToDateFmt("29.02.2024", "DD.MM.YYYY", d, 50, today));
    EXPECT_EQ(d, QDate(2024, 2, 29));
    EXPECT_EQ(DateFromParts("10000", "1", "1", QDate(2000, 1, 1)), QDate(2000, 1, 1));
}

}  // namespace
