// Starting an animation: the file search plays the program's own drawing, another common
// animation is an unexpected state, an animation without a drawing is quietly not shown.

#include "ucteka/shell/forms/animateactivate.h"

#include "testapplication.h"

#include "db/dberror.h"
#include "tests/support/scripteddialogs.h"
#include "ui/animate.h"

#include <QTest>

#include <gtest/gtest.h>

using ui::Animate;

TEST(AnimateActivate, FindFilePlaysOthersAreUnexpectedOrNotShown)
{
    uitest::application();
    testsupport::ScriptedDialogs dialogs;

    Animate search;
    search.setCommonAVI(Animate::CommonAVI::FindFile);
    shell::AnimateActivate(search, dialogs);
    EXPECT_TRUE(search.active());
    EXPECT_EQ(search.resName(), QLatin1String(Animate::FindFileResource));
    EXPECT_EQ(search.commonAVI(), Animate::CommonAVI::None);
    EXPECT_TRUE(QTest::qWaitFor([&search] { return search.frame() > 0; }, 2000));   // it moves

    Animate copy;
    copy.setCommonAVI(Animate::CommonAVI::CopyFiles);
    dialogs.expectExactMessage(ui::MsgDlgType::Error,
                               QStringLiteral("Neočakávaná situácia: AnimateActivate: neznama animacia"),
                               ui::ModalResult::OK);
    EXPECT_THROW(shell::AnimateActivate(copy, dialogs), db::Abort);
    EXPECT_FALSE(copy.active());

    Animate unknown;
    unknown.setResName(QStringLiteral("IDAVI_INE"));
    shell::AnimateActivate(unknown, dialogs);   // cannot be opened: nothing shown, no message
    EXPECT_FALSE(unknown.active());
    EXPECT_EQ(dialogs.pending(), 0);
}
