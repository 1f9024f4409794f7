// Setting up a window's controls, switching a window between viewing and editing, and the
// record navigator.

#include "testapplication.h"

#include "tests/support/scripteddialogs.h"

#include "ui/dbcheckbox.h"
#include "ui/dbedit.h"
#include "ui/dbnavigator.h"
#include "ui/formsetup.h"
#include "ui/maskedit.h"

#include "db/dberror.h"
#include "db/memdataset.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ui;

namespace {

// A dataset of the numbers 1 to n in its field CISLO, on its first record.
void numbers(db::MemDataset& ds, int n)
{
    ds.fieldDefs().add(QStringLiteral("CISLO"), db::FieldType::Integer);
    ds.createDataSet();
    for (int i = 1; i <= n; ++i)
        ds.appendRecord({i});
    ds.first();
}

class FormSetupTest : public testing::Test {
protected:
    static void SetUpTestSuite() { uitest::application(); }
};

TEST_F(FormSetupTest, MaskedEditsGetTheDateMaskUnlessTheirTagSaysOtherwise)
{
    QWidget form;
    auto* panel = new QWidget(&form);
    auto* date = new MaskEdit(panel);
    auto* iban = new MaskEdit(panel);
    iban->setProperty(TagProperty, TagIbanEdit);
    auto* own = new MaskEdit(panel);
    own->setProperty(TagProperty, TagKeepMask);
    own->setEditMask(QStringLiteral("0000;0"));
    auto* bound = new DbEdit(panel);
    SetupFormControls(&form);
    EXPECT_EQ(date->editMask(), "!99/99/9999;1;_");
    EXPECT_EQ(date->text(), "__.__.____");
    EXPECT_EQ(iban->editMask(), ">LL00 aaaa aaaa aaaa aaaa aaaa;0; ");
    EXPECT_EQ(own->editMask(), "0000;0");
    EXPECT_EQ(bound->editMask(), "");
}

TEST_F(FormSetupTest, ReadOnlyWindowKeepsViewingAndNavigation)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* edit = new QLineEdit;
    auto* dbEdit = new DbEdit;
    auto* memo = new QPlainTextEdit;
    auto* check = new QCheckBox;
    auto* dbCheck = new DbCheckBox;
    auto* okButton = new QPushButton(QStringLiteral("&OK"));
    auto* nav = new DbNavigator;
    auto* tabs = new QTabWidget;
    auto* group = new QGroupBox;
    auto* onPage = new QLineEdit(group);
    tabs->addTab(group, QStringLiteral("Strana"));
    for (QWidget* w : std::initializer_list<QWidget*>{edit, dbEdit, memo, check, dbCheck, okButton, nav, tabs})
        layout->addWidget(w);

    SetControlsEditable(&form, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(edit->palette().color(QPalette::Base), form.palette().color(QPalette::Button));
    EXPECT_TRUE(dbEdit->userReadOnly());
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(dbCheck->isEnabled());
    EXPECT_TRUE(dbCheck->readOnly());
    EXPECT_FALSE(okButton->isEnabled());
    EXPECT_TRUE(onPage->isReadOnly());
    for (auto b : {DbNavigator::First, DbNavigator::Prior, DbNavigator::Next, DbNavigator::Last})
        EXPECT_TRUE(nav->isButtonVisible(b));
    for (auto b : {DbNavigator::Insert, DbNavigator::Delete, DbNavigator::Edit, DbNavigator::Post,
                   DbNavigator::Cancel, DbNavigator::Refresh})
        EXPECT_FALSE(nav->isButtonVisible(b));

    SetControlsEditable(&form, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(edit->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(edit->palette().color(QPalette::Base), form.palette().color(QPalette::Base));
    EXPECT_FALSE(dbEdit->userReadOnly());
    EXPECT_FALSE(memo->isReadOnly());
    EXPECT_TRUE(check->isEnabled());
    EXPECT_TRUE(okButton->isEnabled());
    EXPECT_FALSE(onPage->isReadOnly());
    EXPECT_FALSE(nav->isButtonVisible(DbNavigator::Insert));   // left as it was
}

TEST_F(FormSetupTest, DialogVariableIsMadeOnceAndReleasedLater)
{
    QPointer<QDialog> dialog;
    MakeDialogForm(dialog);
    QDialog* made = dialog;
    ASSERT_TRUE(made);
    MakeDialogForm(dialog);
    EXPECT_EQ(dialog, made);
    FormRelease(dialog);
    EXPECT_FALSE(dialog);
    QPointer<QDialog> watch(made);
    EXPECT_TRUE(watch);   // gone only once its pending events are handled
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watch);
    FormRelease(dialog);   // an empty variable only beeps
}

TEST_F(FormSetupTest, NavigatorFollowsTheCursorAndBeforeActionMayAbort)
{
    db::MemDataset ds;
    numbers(ds, 3);
    db::DataSource source(&ds);
    DbNavigator nav;
    nav.setDataSource(&source);
    EXPECT_FALSE(nav.button(DbNavigator::First)->isEnabled());
    EXPECT_TRUE(nav.button(DbNavigator::Next)->isEnabled());
    EXPECT_FALSE(nav.button(DbNavigator::Post)->isEnabled());

    std::vector<DbNavigator::Button> asked;
    nav.beforeAction = [&](DbNavigator::Button b) {
        asked.push_back(b);
        if (b == DbNavigator::Delete)
            throw db::Abort{};
    };
    nav.button(DbNavigator::Last)->click();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("CISLO")).asInteger(), 3);
    EXPECT_FALSE(nav.button(DbNavigator::Next)->isEnabled());
    EXPECT_TRUE(nav.button(DbNavigator::Prior)->isEnabled());

    nav.button(DbNavigator::Delete)->click();
    EXPECT_EQ(ds.recordCount(), 3);

    nav.button(DbNavigator::Edit)->click();
    EXPECT_EQ(ds.state(), db::DsState::Edit);
    EXPECT_TRUE(nav.button(DbNavigator::Post)->isEnabled());
    EXPECT_FALSE(nav.button(DbNavigator::Edit)->isEnabled());
    nav.button(DbNavigator::Cancel)->click();
    EXPECT_EQ(ds.state(), db::DsState::Browse);
    EXPECT_EQ(asked, (std::vector<DbNavigator::Button>{DbNavigator::Last, DbNavigator::Delete, DbNavigator::Edit,
                                                       DbNavigator::Cancel}));
    nav.setDataSource(nullptr);
}

TEST_F(FormSetupTest, PanelButtonCaptionsWrapToTheirWidth)
{
    QWidget panel;
    auto* narrow = new QPushButton(QStringLiteral("&Prepočítať všetky doklady"), &panel);
    auto* wide = new QPushButton(QStringLiteral("Zavrieť okno"), &panel);
    auto* inner = new QWidget(&panel);
    auto* nested = new QPushButton(QStringLiteral("Prepočítať všetky doklady"), inner);
    narrow->setGeometry(0, 0, 90, 60);
    wide->setGeometry(100, 0, 300, 30);
    nested->setGeometry(0, 0, 90, 30);
    panel.show();
    MultilineButtons(&panel);

    const QStringList lines = narrow->text().split(QLatin1Char('\n'));
    EXPECT_GT(lines.size(), 1);
    EXPECT_EQ(QString(narrow->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')),
              QStringLiteral("&Prepočítať všetky doklady"));   // the same words, the accelerator kept
    for (QString line : lines)
        EXPECT_LE(narrow->fontMetrics().horizontalAdvance(line.remove(QLatin1Char('&'))), narrow->width());
    EXPECT_EQ(wide->text(), QStringLiteral("Zavrieť okno"));
    EXPECT_EQ(nested->text(), QStringLiteral("Prepočítať všetky doklady"));   // not directly on the panel

    narrow->resize(400, 30);   // room enough again: one line
    EXPECT_EQ(narrow->text(), QStringLiteral("&Prepočítať všetky doklady"));
}

TEST_F(FormSetupTest, NavigatorAsksBeforeDeletingUnlessTurnedOff)
{
    db::MemDataset ds;
    numbers(ds, 3);
    db::DataSource source(&ds);
    testsupport::ScriptedDialogs dialogs;
    DbNavigator nav;
    nav.setDataSource(&source);
    nav.setUserDialogs(&dialogs);
    EXPECT_TRUE(nav.confirmDelete());

    dialogs.expectExactMessage(MsgDlgType::Confirmation, QStringLiteral("Zmazať záznam?"), ModalResult::Cancel);
    nav.button(DbNavigator::Delete)->click();
    EXPECT_EQ(ds.recordCount(), 3);
    dialogs.expectExactMessage(MsgDlgType::Confirmation, QStringLiteral("Zmazať záznam?"), ModalResult::OK);
    nav.button(DbNavigator::Delete)->click();
    EXPECT_EQ(ds.recordCount(), 2);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].buttons, (MsgDlgButtons{MsgDlgBtn::OK, MsgDlgBtn::Cancel}));

    nav.setConfirmDelete(false);
    nav.button(DbNavigator::Delete)->click();
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(dialogs.shown().size(), 2u);
    nav.setDataSource(nullptr);
}

}  // namespace
