// The message dialog's choice of default and cancel button, and its captions.

#include "ui/msgdlg.h"

#include <gtest/gtest.h>

using namespace ui;
using B = MsgDlgBtn;

namespace {

struct ButtonRuleCase {
    MsgDlgButtons buttons;
    B requested;
    B expectedDefault;
    B expectedCancel;
};

class MsgDlgButtonRule : public testing::TestWithParam<ButtonRuleCase> {};

TEST_P(MsgDlgButtonRule, ChoosesDefaultAndCancel)
{
    const ButtonRuleCase& c = GetParam();
    EXPECT_EQ(msgDlgDefaultButton(c.buttons, c.requested), c.expectedDefault);
    EXPECT_EQ(msgDlgCancelButton(c.buttons), c.expectedCancel);
}

INSTANTIATE_TEST_SUITE_P(
    ButtonSets, MsgDlgButtonRule,
    testing::Values(
        // A requested default that is not listed falls back to yes; no answers Escape.
        ButtonRuleCase{{B::Yes, B::No}, B::Cancel, B::Yes, B::No},
        ButtonRuleCase{{B::No, B::Yes}, B::No, B::No, B::No},
        ButtonRuleCase{{B::OK}, B::OK, B::OK, B::OK},
        ButtonRuleCase{{B::OK, B::Cancel}, B::Cancel, B::Cancel, B::Cancel},
        ButtonRuleCase{{B::Yes, B::No, B::Cancel}, B::No, B::No, B::Cancel},
        ButtonRuleCase{{B::Ignore, B::OK}, B::Help, B::OK, B::OK},
        ButtonRuleCase{{B::YesToAll, B::Yes, B::No}, B::OK, B::Yes, B::No},
        // Neither OK nor yes: the first listed; the cancel kind (OK) is not listed at all.
        ButtonRuleCase{{B::Abort, B::Retry, B::Ignore}, B::OK, B::Abort, B::OK},
        ButtonRuleCase{{B::Retry, B::Cancel}, B::Close, B::Retry, B::Cancel}));

TEST(MsgDlgCaptions, OwnCaptionOnlyWhereNotBlank)
{
    const MsgDlgButtons buttons{B::Yes, B::No, B::Cancel, B::Retry};
    const QStringList captions{QStringLiteral("&Pokračovať"), QStringLiteral("   "), QString()};
    EXPECT_EQ(msgDlgButtonCaption(buttons, captions, 0), QStringLiteral("&Pokračovať"));
    EXPECT_EQ(msgDlgButtonCaption(buttons, captions, 1), QStringLiteral("&Nie"));
    EXPECT_EQ(msgDlgButtonCaption(buttons, captions, 2), QStringLiteral("Storno"));
    EXPECT_EQ(msgDlgButtonCaption(buttons, captions, 3), QStringLiteral("Znovu"));  // past the list
}

TEST(MsgDlgCaptions, TypesAndButtons)
{
    EXPECT_EQ(msgDlgTypeCaption(MsgDlgType::Warning), QStringLiteral("Varovanie"));
    EXPECT_EQ(msgDlgTypeCaption(MsgDlgType::Error), QStringLiteral("Chyba"));
    EXPECT_EQ(msgDlgTypeCaption(MsgDlgType::Information), QStringLiteral("Informácia"));
    EXPECT_EQ(msgDlgTypeCaption(MsgDlgType::Confirmation), QStringLiteral("Potvrdenie"));
    EXPECT_TRUE(msgDlgTypeCaption(MsgDlgType::Custom).isEmpty());

    EXPECT_EQ(msgDlgStandardCaption(B::Yes), QStringLiteral("&Ano"));
    EXPECT_EQ(msgDlgStandardCaption(B::Ignore), QStringLiteral("&Ignorovať"));
    EXPECT_EQ(msgDlgStandardCaption(B::All), QStringLiteral("&Všetko"));
    EXPECT_EQ(msgDlgModalResult(B::Yes), ModalResult::Yes);
    EXPECT_EQ(static_cast<int>(msgDlgModalResult(B::Close)), 11);
    EXPECT_EQ(msgDlgModalResult(B::Help), ModalResult::None);
}

}  // namespace
