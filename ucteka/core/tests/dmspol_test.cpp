#include "ucteka/core/dmspol.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include "db/dberror.h"
#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/templatebuilder.h"

#include <gtest/gtest.h>

using ui::ModalResult;
using ui::MsgDlgType;

namespace {

QString schemaDir() { return QStringLiteral(SCHEMA_DIR); }
QString u(const char* s) { return QString::fromUtf8(s); }

class DMSpolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto catalog = std::make_shared<db::SchemaCatalog>(db::SchemaCatalog::loadFolder(schemaDir()));
        db::TemplateBuilder(*catalog).build(program.path());
        session.setCatalog(catalog);
        make(false);
    }
    void make(bool czech)
    {
        dm.reset();
        dm = std::make_unique<TDMSpol>(session, program.file("DATA00/DATAS"), dialogs, czech, [this] { return validacia; });
    }
    void seedStates()
    {
        dm->Staty.open();
        dm->Staty.appendRecord({"SK", "Slovensko", true, true});
        dm->Staty.appendRecord({"CH", u("Švajčiarsko"), false, true});
        dm->Staty.close();
    }

    testsupport::TempFolder program;
    db::Session session;
    testsupport::ScriptedDialogs dialogs;
    bool validacia = true;
    std::unique_ptr<TDMSpol> dm;
};

TEST_F(DMSpolTest, PostalCodeIsRebuiltFromItsDigits)
{
    db::Table& psc = dm->PSC;
    psc.open();
    const std::pair<const char*, const char*> cases[] = {{"81101", "811 01"}, {"811 01", "811 01"}, {"8110", "811 0"},
                                                         {"4-0a01", "400 1"}, {"abc", ""}};
    for (const auto& [typed, stored] : cases) {
        psc.append();
        psc.fieldByName("PSC").setAsString(typed);
        psc.post();
        EXPECT_EQ(psc.fieldByName("PSC").asString(), stored) << typed;
    }
    EXPECT_TRUE(psc.indexNames().contains("MESTO"));
}

TEST_F(DMSpolTest, UnitsAreUniqueAndReturnableBottlesStay)
{
    db::Table& mj = dm->MJ;
    mj.open();
    mj.appendRecord({"ks"});
    mj.appendRecord({"_vf"});
    mj.append();
    mj.fieldByName("MJ").setAsString("ks");
    dialogs.expectExactMessage(MsgDlgType::Information, u("Zadaná MJ už existuje."), ModalResult::OK);
    EXPECT_THROW(mj.post(), db::Abort);
    mj.cancel();
    ASSERT_TRUE(mj.locate("MJ", db::Value("ks")));
    mj.edit();                                 // re-posting the same record is no duplicate
    mj.post();
    ASSERT_TRUE(mj.locate("MJ", db::Value("_vf")));
    dialogs.expectExactMessage(MsgDlgType::Information, u("MJ definovanú pre vratné fľaše nie je možné zmazať!"),
                               ModalResult::OK);
    EXPECT_THROW(mj.remove(), db::Abort);
    EXPECT_EQ(mj.recordCount(), 2);
}

TEST_F(DMSpolTest, ConversionIsRefusedInEitherDirection)
{
    db::Table& k = dm->MJKonver;
    k.open();
    k.appendRecord({1.0, "bal", 10.0, "ks"});
    for (const auto& [from, to] : {std::pair{"ks", "bal"}, std::pair{"bal", "ks"}}) {
        k.append();
        k.fieldByName("POCMJ1").setAsFloat(3);
        k.fieldByName("MJ1").setAsString(from);
        k.fieldByName("POCJEDNMJ").setAsFloat(7);
        k.fieldByName("JEDNMJ").setAsString(to);
        dialogs.expectExactMessage(MsgDlgType::Error, u("Prevodný zápis už v tabuľke existuje!"), ModalResult::OK);
        EXPECT_THROW(k.post(), db::Abort);
        k.cancel();
    }
    k.appendRecord({1.0, "kg", 1000.0, "g"});
    EXPECT_EQ(k.recordCount(), 2);
}

TEST_F(DMSpolTest, EuVatRatesAreCheckedInOrder)
{
    seedStates();
    db::Table& t = dm->DPH_EU;
    t.open();
    t.append();
    t.fieldByName("TYPSADZBY").setText("b2");
    EXPECT_EQ(t.fieldByName("TYPSADZBY").asString(), "B2");
    EXPECT_EQ(t.fieldByName("OZNACENIE").asString(), u("znížená"));
    t.fieldByName("SADZBADPH").setAsFloat(99);
    dialogs.expectExactMessage(MsgDlgType::Error, u("Sadzba DPH musí byť správne vyplnená !"), ModalResult::OK);
    EXPECT_THROW(t.post(), db::Abort);         // the rate comes first, though the state is empty too
    t.fieldByName("SADZBADPH").setAsFloat(19);
    dialogs.expectExactMessage(MsgDlgType::Error, u("Kód štátu musí byť vyplnený."), ModalResult::OK);
    EXPECT_THROW(t.post(), db::Abort);
    t.fieldByName("KOD_STATU").setAsString("ch");
    dialogs.expectExactMessage(MsgDlgType::Error, u("Neplatný kód štátu."), ModalResult::OK);
    EXPECT_THROW(t.post(), db::Abort);         // not an EU state
    t.fieldByName("KOD_STATU").setAsString("sk");
    t.fieldByName("TYPSADZBY").setText("x");
    EXPECT_EQ(t.fieldByName("TYPSADZBY").asString(), "");
    dialogs.expectExactMessage(MsgDlgType::Error, u("Kód sadzby musí byť správne vyplnený !"), ModalResult::OK);
    EXPECT_THROW(t.post(), db::Abort);
    t.fieldByName("TYPSADZBY").setText("a1");
    t.post();
    EXPECT_EQ(t.fieldByName("KOD_STATU").asString(), "SK");
    EXPECT_EQ(t.fieldByName("OZNACENIE").asString(), u("základná"));
    t.close();

    EXPECT_EQ(dm->VratTypEUSadzbyDPH("SK", 19.0), "A1");
    EXPECT_EQ(dm->VratTypEUSadzbyDPH("SK", 10.0), "");
    EXPECT_EQ(dm->VratNazovStatu("CH", false), u("Švajčiarsko"));
    EXPECT_EQ(dm->VratNazovStatu("CH", true), "");
    EXPECT_EQ(dm->VratNazovStatu("XX", false), "");
    EXPECT_FALSE(dm->DPH_EU.active());         // look-ups leave tables as they found them
}

TEST_F(DMSpolTest, ItemTypesKeepBuiltInCodesUnlessValidationIsOff)
{
    db::Table& t = dm->TypyPol;
    t.open();
    validacia = false;
    t.append();
    t.fieldByName("KOD").setText("_t");
    EXPECT_EQ(t.fieldByName("KOD").asString(), "_T");
    EXPECT_EQ(t.fieldByName("DPH_HLAS").displayText(), "0 - mimo SV");
    t.post();
    validacia = true;
    t.append();
    t.fieldByName("KOD").setText("_x");
    dialogs.expectExactMessage(MsgDlgType::Warning, u("Daný typ položky nie je možné pridať !"), ModalResult::OK);
    EXPECT_THROW(t.post(), db::Abort);
    t.fieldByName("KOD").setText("tv");
    t.fieldByName("DPH_HLAS").setText("1 - tovar");
    t.fieldByName("ROZPOCITAJ").setText(u("Á"));
    t.post();
    EXPECT_EQ(t.fieldByName("DPH_HLAS").asInteger(), 1);
    t.append();
    t.fieldByName("KOD").setText("TV");
    dialogs.expectExactMessage(MsgDlgType::Information, u("Zadaný typ položky už existuje."), ModalResult::OK);
    EXPECT_THROW(t.post(), db::Abort);
    t.cancel();

    ASSERT_TRUE(t.locate("KOD", db::Value("_T")));
    t.edit();
    t.fieldByName("KOD").setText("ZZ");
    dialogs.expectExactMessage(MsgDlgType::Warning, u("Daný typ položky nie je možné meniť !"), ModalResult::OK);
    EXPECT_THROW(t.post(), db::Abort);
    t.cancel();
    dialogs.expectExactMessage(MsgDlgType::Warning, u("Daný typ položky nie je možné zmazať !"), ModalResult::OK);
    EXPECT_THROW(t.remove(), db::Abort);
    t.close();
    EXPECT_TRUE(dm->TypPolJeRozpocitavany("TV"));
    EXPECT_FALSE(dm->TypPolJeRozpocitavany("_T"));
    EXPECT_FALSE(dm->TypPolJeRozpocitavany("??"));

    db::Table& cs = dm->tKodyCS;
    cs.open();
    cs.append();
    cs.fieldByName("KOD").setAsString("1234");
    cs.fieldByName("TYP_POL").setAsString("QQ");
    dialogs.expectExactMessage(MsgDlgType::Error, u("Položka má chybný typ položky ! Vyberte typ položky."),
                               ModalResult::OK);
    EXPECT_THROW(cs.post(), db::Abort);
    cs.fieldByName("TYP_POL").setAsString("TV");
    cs.post();
}

TEST_F(DMSpolTest, YesNoFieldsAndPackages)
{
    db::Table& st = dm->Staty;
    st.open();
    const std::pair<const char*, bool> typed[] = {{"y", true}, {"Á", true}, {"á", false}, {"ano", true}, {"n", false}, {"", false}};
    for (const auto& [text, value] : typed) {
        st.append();
        st.fieldByName("AKTIVNI").setText(u(text));
        EXPECT_EQ(st.fieldByName("AKTIVNI").asBoolean(), value) << text;
        EXPECT_EQ(st.fieldByName("AKTIVNI").displayText(), value ? u("Áno") : u("Nie"));
        st.cancel();
    }
    EXPECT_EQ(st.filter(), "(AKTIVNI = 'True')");
    EXPECT_FALSE(st.filtered());

    dm->AktivnyKodSBL = "8580000000001";
    db::Table& sb = dm->SkupBal;
    sb.open();
    sb.append();
    EXPECT_EQ(sb.fieldByName("EAN_SB").asString(), "8580000000001");
    sb.fieldByName("EAN_SBL").setAsString("x' or 'a'='a");   // typed text never becomes filter syntax
    sb.post();
    sb.append();
    sb.fieldByName("EAN_SBL").setAsString("x' or 'a'='a");
    dialogs.expectExactMessage(MsgDlgType::Information, u("Zadaný typ položky už existuje."), ModalResult::OK);
    EXPECT_THROW(sb.post(), db::Abort);
    sb.fieldByName("EAN_SBL").setAsString("8580000000002");
    sb.post();
}

TEST_F(DMSpolTest, CzechVariantFiltersActiveRegions)
{
    make(true);
    db::Table& kr = dm->Kraje;
    kr.open();
    EXPECT_TRUE(kr.filtered());
    kr.appendRecord({"PR", "Praha", true});
    kr.appendRecord({"XX", "Staré", false});
    EXPECT_EQ(kr.recordCount(), 1);
    EXPECT_EQ(dm->DodPodm.tableName(), "DodPodm.dbf");
    make(false);
    dm->Kraje.open();
    EXPECT_FALSE(dm->Kraje.filtered());
    EXPECT_FALSE(dm->Kraje.fieldByName("AKTIVNI").visible);
}

TEST_F(DMSpolTest, BankProviderAnswersFromTheCodeList)
{
    dm->KodyBank.open();
    dm->KodyBank.appendRecord({"0900", "", u("Slovenská sporiteľňa"), "GIBASKBX"});
    dm->KodyBank.close();
    IEPABanksProvider* p = EPABanksProvider();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->ValidBankCode("0900"));
    EXPECT_FALSE(p->ValidBankCode("1111"));
    EXPECT_EQ(p->BICFromBankCode("0900"), "GIBASKBX");
    EXPECT_EQ(p->BICFromBankCode("1111"), "");
    EXPECT_EQ(p->BankCodeFromBIC("GIBASKBX"), "0900");
    dm.reset();
    EXPECT_EQ(EPABanksProvider(), nullptr);
}

}  // namespace
