#include "ucteka/data/addresses.h"
#include "ucteka/data/numberseries.h"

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

using data::Addresses;
using ui::ModalResult;
using ui::MsgDlgType;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class AddressesTest : public datatest::TemplateFolderTest {
protected:
    void SetUp() override
    {
        openTemplates();
        series = std::make_unique<data::NumberSeries>(*database, dialogs, [this] { return validacia; });
        series->open();

        Addresses::Context c;
        c.validacia = [this] { return validacia; };
        c.userId = [] { return 7; };
        c.today = [] { return QDate(2026, 3, 15); };
        c.workingDate = [] { return QDate(2026, 1, 31); };
        c.rightsInForce = [this] { return rightsInForce; };
        c.hasRight = [this](const QString& code) {
            askedRights << code;
            return !refusedRights.contains(code);
        };
        c.olderWriteRight = [this] {
            ++olderAsked;
            return olderWrite;
        };
        c.robimObjedFak = [this] { return robimObjedFak; };
        c.editDbfPreAdres = [this] { return editDbfPreAdres; };
        c.editDocument = [this](int kind) { editedDocuments << kind; };
        c.vratIncAktivnejCislRady = [this](const QString& a, int w, const QString& s) {
            return series->VratIncAktivnejCislRady(a, w, s);
        };
        c.vratIncID = [this](const QString& counter) { return series->VratIncID(counter); };
        c.importing = [this] { return importing; };
        c.adresJeSledovanaZmena = [] { return true; };
        c.cenSkup = [this] { return cenSkup.get(); };
        c.sharedCodebooks = [this] { return shared.get(); };
        adr = std::make_unique<Addresses>(*database, dialogs, c);
        adr->open();
    }
    void TearDown() override
    {
        adr.reset();
        cenSkup.reset();
        series.reset();
        if (shared)
            shared->close();
        closeTemplates();
    }
    // An address written as it stands, without the rules.
    void addRaw(const QString& firma, const QString& ico, const QStringList& more = {})
    {
        const bool v = validacia;
        validacia = false;
        adr->Adres.append();
        adr->Adres["FIRMA"].setAsString(firma);
        adr->Adres["ICO"].setAsString(ico);
        for (int i = 0; i + 1 < more.size(); i += 2)
            adr->Adres[more[i]].setAsString(more[i + 1]);
        adr->Adres.post();
        validacia = v;
    }
    // Saves a new address through the rules; false when the save was abandoned.
    bool save(const QStringList& values) { return saveThroughRules(adr->Adres, values); }

    std::unique_ptr<db::Database> shared;
    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<data::NumberSeries> series;
    std::unique_ptr<Addresses> adr;
    std::unique_ptr<db::Table> cenSkup;
    bool validacia = true;
    bool rightsInForce = false;
    QStringList refusedRights;
    QStringList askedRights;
    bool olderWrite = true;
    int olderAsked = 0;
    bool robimObjedFak = false;
    int editDbfPreAdres = 0;
    QList<int> editedDocuments;
    bool importing = false;
};

TEST_F(AddressesTest, PartnerWithoutIcoTakesTheNextUnusedNumberOfTheSeries)
{
    for (int i = 0; i < 7; ++i)
        series->VratIncAktivnejCislRady("AD", 8, "");   // the series last gave A00007
    addRaw("Obsadená", "A00008");
    ASSERT_TRUE(save({"FIRMA", "Nová"}));
    EXPECT_EQ(adr->Adres["ICO"].asString(), "A00009");
    // New-record defaults and the change stamp.
    EXPECT_TRUE(adr->Adres["JE_PLATNA"].asBoolean());
    EXPECT_TRUE(adr->Adres["JE_MAILOM"].asBoolean());
    EXPECT_TRUE(adr->Adres["JE_POSTOU"].asBoolean());
    EXPECT_FALSE(adr->Adres["FYZOSOB"].asBoolean());
    EXPECT_EQ(adr->Adres["ID_ZARADIL"].asInteger(), 7);
    EXPECT_EQ(adr->Adres["DAT_ZAR"].asDate(), QDate(2026, 3, 15));
    EXPECT_EQ(adr->Adres["ID_ZMENIL"].asInteger(), 7);
    EXPECT_EQ(adr->Adres["DAT_ZMENY"].asDate(), QDate(2026, 3, 15));
    EXPECT_EQ(adr->Adres["ID_ADR"].asInteger(), 2);   // the raw address took id 1
    ASSERT_TRUE(save({"FIRMA", "Ďalšia"}));
    EXPECT_EQ(adr->Adres["ICO"].asString(), "A00010");
    // The save lock was given back each time.
    EXPECT_EQ(adr->AdresLoc.lockCount(db::LockKind::Write), 0);
}

TEST_F(AddressesTest, SeriesThatOutgrowsEightCharactersRefusesTheSave)
{
    series->VratIncAktivnejCislRady("AD", 8, "");
    series->CislRad.setFiltered(false);
    ASSERT_TRUE(series->CislRad.locate("AGENDA", db::Value("AD")));
    validacia = false;
    series->CislRad.edit();
    series->CislRad["PORCISLO"].setAsString("9999999");
    series->CislRad.post();
    validacia = true;
    dialogs.expectMessage(MsgDlgType::Information, u("Zadané IČO už existuje."), ModalResult::OK);
    EXPECT_FALSE(save({"FIRMA", "Nová"}));
    EXPECT_EQ(adr->AdresLoc.lockCount(db::LockKind::Write), 0);
}

TEST_F(AddressesTest, IcoMustBeUnique)
{
    addRaw("Prvá", "12345678");
    addRaw("Druhá", "87654321");
    dialogs.expectMessage(MsgDlgType::Information, u("Zadané IČO už existuje."), ModalResult::OK);
    EXPECT_FALSE(save({"FIRMA", "Tretia", "ICO", "12345678"}));
    // Saving an address under its own ICO is no duplicate; taking another's is.
    ASSERT_TRUE(adr->Adres.locate("ICO", db::Value("87654321")));
    adr->Adres.edit();
    adr->Adres["MENO"].setAsString("Ján");
    EXPECT_NO_THROW(adr->Adres.post());
    adr->Adres.edit();
    adr->Adres["ICO"].setAsString("12345678");
    dialogs.expectMessage(MsgDlgType::Information, u("Zadané IČO už existuje."), ModalResult::OK);
    EXPECT_THROW(adr->Adres.post(), db::Abort);
    adr->Adres.cancel();
    EXPECT_EQ(adr->AdresLoc.lockCount(db::LockKind::Write), 0);
    EXPECT_TRUE(adr->NajdiAdresu("87654321"));
    EXPECT_FALSE(adr->NajdiAdresu("1234567"));
    EXPECT_FALSE(adr->NajdiAdresu(""));
    EXPECT_EQ(adr->VratHodnotuFielduAdresy("87654321", "MENO"), u("Ján"));
    EXPECT_EQ(adr->VratHodnotuFielduAdresy("999", "MENO"), "");
}

TEST_F(AddressesTest, FiveDigitPostalCodeIsSplit)
{
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"81101", "811 01"}, {" 8 1101", "811 01"}, {"811 01", "811 01"},
                 {"SK-811 01", "SK-811 01"}, {"8110", "8110"}, {"811011", "811011"}};
    int n = 0;
    for (const auto& c : cases) {
        ASSERT_TRUE(save({"FIRMA", "F", "ICO", QString::number(++n), "PSC", c.typed})) << c.typed;
        EXPECT_EQ(adr->Adres["PSC"].asString(), c.stored) << c.typed;
    }
}

TEST_F(AddressesTest, SlovakVatIdFillsOrCorrectsTheTaxId)
{
    const QString wrong = u("Nesprávny formát IČ DPH !");
    ASSERT_TRUE(save({"FIRMA", "A", "ICO", "1", "IC_DPH", "SK2020123456"}));
    EXPECT_EQ(adr->Adres["DIC"].asString(), "2020123456");

    dialogs.expectMessage(MsgDlgType::Confirmation, u("Prepísať DIČ : 1111 na novú hodnotu : 2020123456 ?"),
                          ModalResult::Yes);
    ASSERT_TRUE(save({"FIRMA", "B", "ICO", "2", "IC_DPH", "sk2020123456", "DIC", "1111"}));
    EXPECT_EQ(adr->Adres["DIC"].asString(), "2020123456");
    dialogs.expectMessage(MsgDlgType::Confirmation, u("Prepísať DIČ"), ModalResult::No);
    ASSERT_TRUE(save({"FIRMA", "C", "ICO", "3", "IC_DPH", "SK2020123456", "DIC", "1111"}));
    EXPECT_EQ(adr->Adres["DIC"].asString(), "1111");

    // A Slovak prefix abroad and a foreign prefix at home are reported; the save goes on.
    dialogs.expectExactMessage(MsgDlgType::Information, wrong, ModalResult::OK);
    ASSERT_TRUE(save({"FIRMA", "D", "ICO", "4", "IC_DPH", "SK2020123456", "KODSTAT", "cz"}));
    EXPECT_EQ(adr->Adres["DIC"].asString(), "");
    dialogs.expectExactMessage(MsgDlgType::Information, wrong, ModalResult::OK);
    ASSERT_TRUE(save({"FIRMA", "E", "ICO", "5", "IC_DPH", "CZ12345678", "KODSTAT", "SK"}));
    // A foreign partner with its own country's id is in order.
    ASSERT_TRUE(save({"FIRMA", "F", "ICO", "6", "IC_DPH", "CZ12345678", "KODSTAT", "CZ"}));
    // Imports stay quiet.
    importing = true;
    ASSERT_TRUE(save({"FIRMA", "G", "ICO", "7", "IC_DPH", "CZ12345678"}));
    importing = false;
    // The Czech variant leaves VAT ids alone.
    common::VatSettings::process().country = common::CountryVariant::Czech;
    ASSERT_TRUE(save({"FIRMA", "H", "ICO", "8", "IC_DPH", "XX1"}));
    EXPECT_EQ(adr->Adres["DIC"].asString(), "");
}

TEST_F(AddressesTest, RightsDecideInsertEditAndDelete)
{
    addRaw("Prvá", "1");
    rightsInForce = true;
    refusedRights = QStringList{"AD_INS", "AD_DEL"};
    EXPECT_THROW(adr->Adres.append(), db::Abort);
    ASSERT_TRUE(adr->Adres.locate("ICO", db::Value("1")));
    editDbfPreAdres = 2;
    adr->Adres.edit();   // AD_EDIT granted; the open issued-invoice editor follows
    adr->Adres.cancel();
    EXPECT_EQ(editedDocuments, QList<int>{2});
    EXPECT_THROW(adr->Adres.remove(), db::Abort);
    EXPECT_EQ(askedRights, (QStringList{"AD_INS", "AD_EDIT", "AD_DEL"}));
    EXPECT_EQ(olderAsked, 0);

    // The older scheme; a stock movement turned into a document inserts without asking.
    rightsInForce = false;
    olderWrite = false;
    EXPECT_THROW(adr->Adres.append(), db::Abort);
    EXPECT_THROW(adr->Adres.edit(), db::Abort);
    robimObjedFak = true;
    EXPECT_NO_THROW(adr->Adres.append());
    adr->Adres.cancel();
    EXPECT_EQ(olderAsked, 2);
    // Without the rules nothing is asked.
    validacia = false;
    robimObjedFak = false;
    EXPECT_NO_THROW(adr->Adres.append());
    adr->Adres.cancel();
    EXPECT_EQ(olderAsked, 2);
}

TEST_F(AddressesTest, AddressUsedInADocumentIsKeptUnlessDuplicated)
{
    exec("CREATE TABLE Fakpr (CISLO CHAR(10), ICO CHAR(12), IDBANKY NUMERIC(6,0))");
    exec("INSERT INTO Fakpr (CISLO, ICO) VALUES ('1', '11111111')");
    addRaw("Použitá", "11111111");
    addRaw("Voľná", "22222222");
    ASSERT_TRUE(adr->Adres.locate("ICO", db::Value("11111111")));
    dialogs.expectMessage(MsgDlgType::Information, u("Adresa sa nedá zmazať, IČO je použité v doklade."),
                          ModalResult::OK);
    EXPECT_THROW(adr->Adres.remove(), db::Abort);

    ASSERT_TRUE(adr->Adres.locate("ICO", db::Value("22222222")));
    dialogs.expectExactMessage(MsgDlgType::Confirmation, u("Zmazať adresu?"), ModalResult::No);
    EXPECT_THROW(adr->Adres.remove(), db::Abort);
    dialogs.expectExactMessage(MsgDlgType::Confirmation, u("Zmazať adresu?"), ModalResult::Yes);
    adr->Adres.remove();
    EXPECT_FALSE(adr->NajdiAdresu("22222222"));

    // A second address of the used ICO may go.
    addRaw("Kópia", "11111111");
    ASSERT_TRUE(adr->Adres.locate("FIRMA", db::Value(u("Kópia"))));
    dialogs.expectExactMessage(MsgDlgType::Confirmation, u("Zmazať adresu?"), ModalResult::Yes);
    adr->Adres.remove();
    EXPECT_TRUE(adr->NajdiAdresu("11111111"));
}

TEST_F(AddressesTest, CalculatedDiscountTypeTextAndEdiVersion)
{
    adr->AdrTypy.appendRecord({db::Value("VO"), db::Value(u("Veľkoobchod"))});
    cenSkup = std::make_unique<db::Table>(database.get(), "CenSkup.dbf");
    cenSkup->open();
    cenSkup->append();
    cenSkup->fieldByName("CISLO").setAsInteger(3);
    cenSkup->fieldByName("SKUPINA").setAsString("X");   // an item group's discount, not the general one
    cenSkup->fieldByName("ZLAVA").setAsFloat(9);
    cenSkup->post();
    cenSkup->append();
    cenSkup->fieldByName("CISLO").setAsInteger(3);
    cenSkup->fieldByName("CISLOKAR").setAsInteger(0);
    cenSkup->fieldByName("ZLAVA").setAsFloat(12.5);
    cenSkup->post();
    addRaw("A", "1", {"CENSKUP", "3", "TYP_ADRESY", "VO", "EDI_SUBSET", "1"});
    addRaw("B", "2", {"CENSKUP", "4"});
    ASSERT_TRUE(adr->Adres.locate("ICO", db::Value("1")));
    EXPECT_DOUBLE_EQ(adr->Adres["Zlava"].asFloat(), 12.5);
    EXPECT_EQ(adr->Adres["Typ_Adr_TEXT"].asString(), u("Veľkoobchod"));
    EXPECT_EQ(adr->Adres["EDI_SUBSET"].displayText(), "D01B");
    ASSERT_TRUE(adr->Adres.locate("ICO", db::Value("2")));
    EXPECT_DOUBLE_EQ(adr->Adres["Zlava"].asFloat(), 0);
    EXPECT_EQ(adr->Adres["Typ_Adr_TEXT"].asString(), "");

    adr->Adres.edit();
    adr->Adres["EDI_SUBSET"].setText("D96A");
    EXPECT_EQ(adr->Adres["EDI_SUBSET"].asInteger(), 0);
    adr->Adres["EDI_SUBSET"].setText("D01B");
    adr->Adres["EDI_SUBSET"].setText("iné");
    EXPECT_EQ(adr->Adres["EDI_SUBSET"].asInteger(), 1);
    adr->Adres["IBAN"].setText("sk31 1200");
    EXPECT_EQ(adr->Adres["IBAN"].asString(), "SK31 1200");
    adr->Adres.cancel();

    // Maintenance: groups that no longer exist are emptied.
    adr->NastavCenSkupAdies();
    adr->Adres.refresh();
    ASSERT_TRUE(adr->Adres.locate("ICO", db::Value("2")));
    EXPECT_TRUE(adr->Adres["CENSKUP"].isNull());
    ASSERT_TRUE(adr->Adres.locate("ICO", db::Value("1")));
    EXPECT_EQ(adr->Adres["CENSKUP"].asInteger(), 3);
}

TEST_F(AddressesTest, UnknownCountryCodesAreEmptied)
{
    shared = std::make_unique<db::Database>(&session);
    shared->setFolder(program.file("DATA00/DATAS"));
    shared->open();
    {
        db::Table staty(shared.get(), "Staty.DBF");
        staty.open();
        staty.appendRecord({db::Value("SK"), db::Value("Slovensko")});
        staty.appendRecord({db::Value("CZ"), db::Value(u("Česko"))});
    }
    addRaw("A", "1", {"KODSTAT", "SK"});
    addRaw("B", "2", {"KODSTAT", "XY"});
    addRaw("C", "3");
    adr->NastavKODstatuAdies();
    adr->Adres.refresh();
    const char* expected[] = {"SK", "", ""};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(adr->Adres.locate("ICO", db::Value(QString::number(i + 1))));
        EXPECT_EQ(adr->Adres["KODSTAT"].asString(), expected[i]) << i;
    }
}

TEST_F(AddressesTest, ConsentsDefaultToThreeYearsAndNeedACode)
{
    addRaw("A", "12345678");
    ASSERT_TRUE(adr->Adres.locate("ICO", db::Value("12345678")));
    adr->AdrGDPR.append();
    EXPECT_EQ(adr->AdrGDPR["ICO"].asString(), "12345678");
    EXPECT_EQ(adr->AdrGDPR["TYP"].displayText(), u("súhlas"));
    EXPECT_EQ(adr->AdrGDPR["PLATNE_OD"].asDate(), QDate(2026, 1, 31));
    EXPECT_EQ(adr->AdrGDPR["PLATNE_DO"].asDate(), QDate(2026, 1, 31).addDays(1095));
    EXPECT_EQ(adr->AdrGDPR["DAT_ZARAD"].asDate(), QDate(2026, 3, 15));
    EXPECT_EQ(adr->AdrGDPR["ID_ZARADIL"].asInteger(), 7);
    dialogs.expectExactMessage(MsgDlgType::Error, u("Kód musí byť vyplnený !"), ModalResult::OK);
    EXPECT_THROW(adr->AdrGDPR.post(), db::Abort);
    adr->AdrGDPR["KOD"].setAsString("MK");
    adr->AdrGDPR["TYP"].setText(u("zrušenie"));
    EXPECT_EQ(adr->AdrGDPR["TYP"].asInteger(), 0);
    adr->AdrGDPR["TYP"].setText("hocičo");
    EXPECT_EQ(adr->AdrGDPR["TYP"].asInteger(), 1);
    adr->AdrGDPR.post();
    EXPECT_EQ(adr->AdrGDPR.recordCount(), 1);
}

TEST_F(AddressesTest, PartnerTypeCodes)
{
    const struct {
        const char* kod;
        const char* message;
    } refused[] = {{"", "K danému typu adresy nie je vyplnený kód !"},
                   {"_01", "Kód obsahuje na prvej pozícii nedovolený znak  '_' ."},
                   {"VO", "Zadaný kód 'VO' už existuje ! \r\nNastavte iné kódové označenie."}};
    adr->AdrTypy.appendRecord({db::Value("VO"), db::Value(u("Veľkoobchod"))});
    for (const auto& c : refused) {
        adr->AdrTypy.append();
        adr->AdrTypy["KOD"].setAsString(c.kod);
        dialogs.expectExactMessage(MsgDlgType::Information, u(c.message), ModalResult::OK);
        EXPECT_THROW(adr->AdrTypy.post(), db::Abort) << c.kod;
        adr->AdrTypy.cancel();
    }
    // Built-in and duplicated codes as older data may hold them.
    validacia = false;
    adr->AdrTypy.appendRecord({db::Value("_01"), db::Value("Vstavaný")});
    adr->AdrTypy.appendRecord({db::Value("MO"), db::Value("Maloobchod")});
    adr->AdrTypy.appendRecord({db::Value("MO"), db::Value("Maloobchod 2")});
    validacia = true;
    ASSERT_TRUE(adr->AdrTypy.locate("KOD", db::Value("_01")));
    dialogs.expectExactMessage(MsgDlgType::Information, u("Tento kód nie je možné vymazať !"), ModalResult::OK);
    EXPECT_THROW(adr->AdrTypy.remove(), db::Abort);
    ASSERT_TRUE(adr->AdrTypy.locate("KOD", db::Value("MO")));
    adr->AdrTypy.remove();
    adr->AdrTypy.refresh();
    QStringList left;
    for (adr->AdrTypy.first(); !adr->AdrTypy.eof(); adr->AdrTypy.next())
        left << adr->AdrTypy["KOD"].asString();
    left.sort();
    EXPECT_EQ(left, (QStringList{"VO", "_01"}));
}

}  // namespace
