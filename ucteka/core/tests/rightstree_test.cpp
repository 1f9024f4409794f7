#include "ucteka/core/rightdescriptions.h"
#include "ucteka/core/rightstree.h"
#include "ucteka/core/userrights.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include "db/database.h"
#include "db/schemacatalog.h"
#include "db/session.h"
#include "db/table.h"
#include "db/templatebuilder.h"

#include <gtest/gtest.h>

namespace {

QString schemaDir() { return QStringLiteral(SCHEMA_DIR); }

class RightsTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto catalog = std::make_shared<db::SchemaCatalog>(db::SchemaCatalog::loadFolder(schemaDir()));
        db::TemplateBuilder(*catalog).build(program.path());
        session.setCatalog(catalog);
        templates.setFolder(program.file("DATA00/DATAT"));
        firm.setFolder(program.file("DATA00"));
        descriptions.BuildRightDescriptions();
        pravUziv.open();
        pravUziv.setFilter("ID_UZIV = 5");
        pravUziv.setFiltered(true);
        rights.setRightsTable(&pravUziv);
        rights.setAktualIdUziv(5);
        RightsModules all;
        all.singleEntry = all.anyAccounting = all.invoicing = all.stock = all.logbook = true;
        tree.setModules(all);
    }
    void fill()
    {
        db::Table prava(&templates, "Prava.dbf");
        tree.FillRightsTree(prava);
        tree.LoadUserRightsIntoTree(rights);
    }
    TProperNode& node(const QString& code) { return *tree.RightsNodeByCode(code); }
    void click(const QString& code, int action = -1)
    {
        tree.select(node(code).AbsoluteIndex);
        tree.RightsTreeClick(action, false);
    }

    testsupport::TempFolder program;
    db::Session session;
    db::Database templates{&session};
    db::Database firm{&session};
    db::Table pravUziv{&firm, "PravUziv.dbf"};
    testsupport::ScriptedDialogs dialogs;
    UserRights rights{dialogs};
    RightDescriptions descriptions;
    RightsTree tree{descriptions};
};

TEST_F(RightsTreeTest, CatalogueCoversEveryTemplateRow)
{
    EXPECT_EQ(descriptions.count(), 381);
    db::Table prava(&templates, "Prava.dbf");
    prava.open();
    for (prava.first(); !prava.eof(); prava.next()) {
        const QString code = prava.fieldByName("TYPPRAVO").asString();
        EXPECT_NE(descriptions.find(code), nullptr) << code.toStdString();
    }
    const TPopisPrava* uhr = descriptions.find("FV_F_UHR");
    ASSERT_NE(uhr, nullptr);
    EXPECT_FALSE(uhr->hasRole(pTypFak));
    EXPECT_TRUE(uhr->hasRole(pTypSpravca));
    EXPECT_TRUE(descriptions.find("FV_F_UCT")->hasRole(pTypFak));
    EXPECT_EQ(descriptions.find("sk_ins"), descriptions.find("Sk_Ins"));
    EXPECT_EQ(descriptions.find("SK_INS")->Popis, QString::fromUtf8("Pridanie"));
    EXPECT_FALSE(descriptions.find("ANL")->Prezeranie);
    EXPECT_TRUE(descriptions.find("AD")->Prezeranie);
    EXPECT_TRUE(descriptions.find("NAST_API")->Prezeranie);
    EXPECT_FALSE(descriptions.find("AD_Ins")->Prezeranie);
    EXPECT_NE(descriptions.find("AD_EI"), nullptr);
    EXPECT_EQ(descriptions.find("AD_EI_E"), nullptr);
    EXPECT_NE(descriptions.find("AD_NUL"), nullptr);
    // Settings follow KT and come before UDR.
    const QStringList codes = descriptions.codes();
    EXPECT_LT(codes.indexOf("KT_F"), codes.indexOf("NAST"));
    EXPECT_LT(codes.indexOf("NAST_API"), codes.indexOf("UDR"));
}

TEST_F(RightsTreeTest, FillBuildsTheTreeForModulesInUse)
{
    fill();
    TProperNode& sk = node("SK_V_INS");
    ASSERT_NE(sk.Parent, nullptr);
    EXPECT_EQ(sk.Parent->TypPrava, "SK_V");
    EXPECT_EQ(sk.Parent->Parent->TypPrava, "SK");
    EXPECT_EQ(sk.Parent->Parent->Parent->TypPrava, "SK/SP");
    EXPECT_EQ(sk.Level, 3);
    EXPECT_EQ(sk.StateIcon, 3);
    EXPECT_EQ(node("SK/SP").StateIcon, 1);
    EXPECT_EQ(tree.workingSet().recordCount(), tree.count());
    EXPECT_EQ(tree.RightsNodeByCode("UD"), nullptr);      // double entry not in use
    EXPECT_EQ(tree.RightsNodeByCode("F_RP"), nullptr);    // invoicing alongside other modules
    EXPECT_EQ(tree.RightsNodeByCode("NAST_D") != nullptr, true);
    EXPECT_FALSE(tree.IsRightsBranchInUse("XYZ", "", ""));
    EXPECT_FALSE(tree.IsRightsBranchInUse("NAST", "OTHER", "NAST_X"));
}

TEST_F(RightsTreeTest, StoredRightsLoadAndClicksCycle)
{
    pravUziv.appendRecord({5, "SK/SP", 1});
    pravUziv.appendRecord({5, "SK", 2});
    pravUziv.appendRecord({6, "AD", 1});
    fill();
    EXPECT_EQ(node("SK/SP").StateIcon, 2);
    EXPECT_EQ(node("SK").StateIcon, 4);
    EXPECT_EQ(node("SKL_NUL").StateIcon, 1);   // parent allowed: may be changed
    EXPECT_EQ(node("SK_INS").StateIcon, 3);    // parent only viewed
    EXPECT_EQ(node("AD").StateIcon, 1);        // another user's row

    // Denied with a view level: view only, allowed, denied; without: allowed, denied.
    click("AD");
    EXPECT_EQ(node("AD").Stav, 2);
    click("AD");
    EXPECT_EQ(node("AD").Stav, 1);
    EXPECT_EQ(node("AD_Ins").StateIcon, 2);    // allowing a node allows what lies below
    click("AD");
    EXPECT_EQ(node("AD").Stav, 0);
    EXPECT_EQ(node("AD_Ins").StateIcon, 3);
    click("SKL_NUL");
    EXPECT_EQ(node("SKL_NUL").Stav, 1);
    click("SKL_NUL");
    EXPECT_EQ(node("SKL_NUL").Stav, 0);
    click("SK_INS");                           // inactive nodes do not change
    EXPECT_EQ(node("SK_INS").StateIcon, 3);
    EXPECT_TRUE(tree.rightsChanged());
}

TEST_F(RightsTreeTest, AllowingBelowAViewOnlyNodeRaisesIt)
{
    fill();
    click("SK/SP", 2);
    EXPECT_EQ(node("SK").StateIcon, 4);        // offers viewing: view only below
    EXPECT_EQ(node("SKL_NUL").StateIcon, 3);   // does not: inactive
    click("SK", 1);
    EXPECT_EQ(node("SK/SP").StateIcon, 2);
    EXPECT_EQ(node("SK_INS").StateIcon, 2);
    tree.workingSet().setIndexName("AGINDEX");
    ASSERT_TRUE(tree.workingSet().locate("TYPPRAVO", db::Value("SK/SP")));
    EXPECT_EQ(tree.workingSet().fieldByName("HODNOTA").asInteger(), 1);
    click("SKL_NUL", 2);                       // no view level offered: nothing
    EXPECT_EQ(node("SKL_NUL").StateIcon, 3);
}

TEST_F(RightsTreeTest, DenyTopLevelRoleTemplatesAndSave)
{
    fill();
    click("SK/SP", 1);
    EXPECT_EQ(node("SK_V_INS").StateIcon, 2);
    click("SK/SP", 0);
    EXPECT_EQ(node("SK/SP").StateIcon, 1);
    EXPECT_EQ(node("SK").StateIcon, 3);
    EXPECT_EQ(node("SK_V_INS").StateIcon, 3);

    click("AD", 2);
    tree.ApplyRoleTemplate(pTypSpravca);
    EXPECT_EQ(node("AD").Stav, 2);             // view only stays
    EXPECT_EQ(node("SK_V_INS").Stav, 1);
    EXPECT_EQ(node("FV_F_UHR").Stav, 1);

    tree.DenyAllRights();
    EXPECT_EQ(node("SK/SP").StateIcon, 1);
    EXPECT_EQ(node("SK").StateIcon, 3);
    tree.ApplyRoleTemplate(pTypFak);
    EXPECT_EQ(node("FV").Stav, 1);
    EXPECT_EQ(node("FV_F_UHR").Stav, 0);
    EXPECT_EQ(node("SK/SP").Stav, 0);

    pravUziv.appendRecord({5, "OLD", 1});
    pravUziv.appendRecord({6, "AD", 1});
    tree.SaveUserRights(pravUziv, 5);
    EXPECT_FALSE(tree.rightsChanged());
    EXPECT_EQ(rights.RightValue("OLD"), 0);
    EXPECT_EQ(rights.RightValue("FV"), 1);
    EXPECT_EQ(rights.RightValue("FV_F_UHR"), 0);
    pravUziv.setFilter("ID_UZIV = 6");
    EXPECT_EQ(rights.RightValue("AD"), 1);      // another user's rows stay
}

}  // namespace
