#include "ucteka/core/userrights.h"

#include "tests/support/scripteddialogs.h"

#include "db/memdataset.h"

#include <gtest/gtest.h>

using ui::ModalResult;
using ui::MsgDlgType;

namespace {

const QString kRefused = QString::fromUtf8("Na túto operáciu nie ste oprávnený!");

class UserRightsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.fieldDefs().add("ID_UZIV", db::FieldType::Integer);
        table.fieldDefs().add("TYPPRAVO", db::FieldType::String, 15);
        table.fieldDefs().add("HODNOTA", db::FieldType::Integer);
        table.createDataSet();
        table.setFilter("ID_UZIV = 5");
        table.setFiltered(true);
        rights.setRightsTable(&table);
        rights.setAktualIdUziv(5);
        rights.setRightsInForce(true);
    }
    void grant(int user, const QString& code, int value) { table.appendRecord({user, code, value}); }

    db::MemDataset table;
    testsupport::ScriptedDialogs dialogs;
    UserRights rights{dialogs};
};

TEST_F(UserRightsTest, ChecksReadTheUsersRowsWithoutCase)
{
    grant(5, "FV_Ins", 1);
    grant(5, "SK_V", 2);
    grant(6, "FV_Del", 1);   // another user's row
    EXPECT_TRUE(rights.HasRights({"fv_ins"}, false));
    EXPECT_TRUE(rights.HasRights({"SK_V"}, false));   // view only passes
    EXPECT_EQ(rights.RightLevel("SK_V"), 2);
    EXPECT_EQ(rights.RightValue("FV_DEL"), 0);
    EXPECT_TRUE(rights.HasAgendaRight(agFV, "Ins"));

    dialogs.expectExactMessage(MsgDlgType::Information, kRefused, ModalResult::OK);
    EXPECT_FALSE(rights.HasRights({"FV_Ins", "FV_Del"}, true));
    dialogs.expectExactMessage(MsgDlgType::Information, kRefused, ModalResult::OK);
    EXPECT_FALSE(rights.HasAgendaRight(agPDed, "Ins"));   // an agenda without a code never passes
}

TEST_F(UserRightsTest, AdministratorAndSuspensionPassWithoutTheTable)
{
    rights.setRightsTable(nullptr);
    rights.setAktualIdUziv(1);
    EXPECT_TRUE(rights.HasRights({"UD_NUL"}, true));
    EXPECT_EQ(rights.RightLevel("NAST_FIR"), 1);
    EXPECT_EQ(rights.RightValue("NAST_FIR"), 0);   // the stored value has no bypass
    rights.setAktualIdUziv(7);
    rights.setRightsSuspended(true);
    EXPECT_TRUE(rights.HasAgendaRightsEx(agZV, {"ZV_Ins"}, true));
    EXPECT_TRUE(rights.SetAgendaAccess(agZV, true));
}

TEST_F(UserRightsTest, ExceptionsLetNamedCodesPassUntilCleared)
{
    rights.setEditorOpeningMode(4);
    rights.GrantAgendaEditException(agZV);
    EXPECT_TRUE(rights.HasAgendaRightsEx(agZV, {"ZV_Ins"}, true));
    EXPECT_TRUE(rights.HasAgendaRightsEx(agZV, {"zv_edit", "ZV_Ins"}, true));
    rights.ClearAgendaExceptions({agZV});
    dialogs.expectExactMessage(MsgDlgType::Information, kRefused, ModalResult::OK);
    EXPECT_FALSE(rights.HasAgendaRightsEx(agZV, {"ZV_Ins"}, true));

    // One listed code is compared with the first requested code only; a longer list must hold every one.
    rights.SetAgendaExceptions(agZV, {"ZV_Edit"});
    EXPECT_TRUE(rights.HasAgendaRightsEx(agZV, {"ZV_Edit", "ZV_Del"}, false));
    rights.SetAgendaExceptions(agZV, {"ZV_Edit", "ZV_Ins"});
    EXPECT_FALSE(rights.HasAgendaRightsEx(agZV, {"ZV_Edit", "ZV_Del"}, false));

    rights.setEditorOpeningMode(1);
    rights.GrantAgendaEditException(agZV);
    EXPECT_EQ(rights.editorOpeningMode(), 5);
    EXPECT_TRUE(rights.agendaEntry("ZV")->Vynimka.isEmpty());

    // Not in force: exceptions are not recorded.
    rights.setRightsInForce(false);
    rights.SetAgendaExceptions(agFP, {"FP_Ins"});
    EXPECT_EQ(rights.agendaEntry("FP"), nullptr);
}

TEST_F(UserRightsTest, AgendaAccessEntries)
{
    grant(5, "PD", 1);
    EXPECT_FALSE(rights.SetAgendaAccess(agUD, true));
    EXPECT_EQ(rights.agendaEntry("UD"), nullptr);
    EXPECT_TRUE(rights.SetAgendaAccess(agPD, true));
    ASSERT_NE(rights.agendaEntry("pd"), nullptr);
    EXPECT_TRUE(rights.agendaEntry("PD")->Aktivny);
    rights.SetAgendaExceptions(agPD, {"PD_Ins"});
    EXPECT_FALSE(rights.SetAgendaAccess(agPD, false));
    EXPECT_FALSE(rights.agendaEntry("PD")->Aktivny);
    EXPECT_TRUE(rights.agendaEntry("PD")->Pravo.isEmpty());
    EXPECT_TRUE(rights.agendaEntry("PD")->Vynimka.isEmpty());
    EXPECT_TRUE(rights.SetAgendaAccess(agFVed, true));   // no code: nothing to check
    EXPECT_EQ(UserRights::AgendaCode(agObnov), "UDR_OBN");
    EXPECT_EQ(UserRights::AgendaCode(agEKasa), "");
}

TEST_F(UserRightsTest, StockFilterHidesReceiptsOrIssues)
{
    rights.setCurrentWarehouse([] { return 7; });
    EXPECT_EQ(rights.StockRightsFilter(agSP), "scislo >= '007R' and scislo < '007V'");
    grant(5, "SP_Z_SP", 1);
    EXPECT_EQ(rights.StockRightsFilter(agSP), "scislo < '007V'");
    EXPECT_EQ(rights.StockRightsFilter(agSKed), "scislopoh < '007V'");
    grant(5, "SP_Z_SV", 1);
    EXPECT_EQ(rights.StockRightsFilter(agSP), "");
    EXPECT_EQ(rights.StockRightsFilter(agFV), "");
    rights.setRightsInForce(false);
    table.emptyDataSet();
    EXPECT_EQ(rights.StockRightsFilter(agSP), "");
}

}  // namespace
