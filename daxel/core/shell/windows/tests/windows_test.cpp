// The main window and the document list on a temporary firm: start-up connection, the
// File/Open result handling, the stored year, the list's empty row and year choice.
#include "daxel/core/registry/formregistry.h"
#include "daxel/core/shell/windows/mainform.h"
#include "daxel/core/fieldset/booleancfgitem.h"
#include "daxel/core/fieldset/currencycfgitem.h"
#include "daxel/core/fieldset/mcfgstore.h"
#include "daxel/core/shell/windows/cfgitembinders.h"
#include "daxel/core/shell/windows/instrform.h"
#include "platform/ui/editnum.h"
#include "daxel/core/shell/windows/openform.h"
#include "daxel/core/storage/tests/storagefixture.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace daxel;

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "daxel_windows_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = qApp ? static_cast<QApplication*>(qApp) : new QApplication(argc, argv);
    return *instance;
}

class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app();
        QDir(dir.path()).mkpath(QStringLiteral("DATA0001"));
        QDir(dir.path()).mkpath(QStringLiteral("DATASPOL"));
        daxeltest::writeStorageTables(firm(), {QStringLiteral("DXDIR.DBF"), QStringLiteral("DXFILES.DBF"),
                                               QStringLiteral("DXVYKAZY.DBF")});
        daxeltest::writeStorageTables(dir.file(QStringLiteral("DATASPOL")), {QStringLiteral("DXCFG.DBF")});
    }

    QString firm() const { return dir.file(QStringLiteral("DATA0001")); }

    CommandLine line(const QString& bktype = QStringLiteral("D")) const
    {
        return ParseCommandLine({QStringLiteral("DBDIR=") + firm(), QStringLiteral("CFGDIR=") + dir.file(QStringLiteral("DATASPOL")),
                                 QStringLiteral("USER=J.Novak"), QStringLiteral("BKHWND=0"),
                                 QStringLiteral("BKTYPE=") + bktype, QStringLiteral("COUNTRY=SK")});
    }

    testsupport::TempFolder dir;
    testsupport::ScriptedDialogs dialogs;
};

TEST_F(WindowsTest, StartConnectsAndFileOpenReportsAFormNotYetAvailable)
{
    TMainForm window(line(), dialogs, dir.path());
    window.runOpenForm = [](TOpenForm& form) {
        form.YearFilter = 2024;
        form.ChosenCode = QStringLiteral("FSDPFB24");
        return 10;
    };
    dialogs.expectExactMessage(ui::MsgDlgType::Warning, QStringLiteral("Neznámy druh formulára \"FSDPFB24\""),
                               ui::ModalResult::OK);
    window.WMStartup();
    EXPECT_FALSE(window.ending());
    ASSERT_NE(window.CfgHandle(), nullptr);
    EXPECT_EQ(window.CfgHandle()->path(), QStringList(QStringLiteral("J Novak")));
    EXPECT_EQ(window.CfgHandle()->ReadInteger(QStringLiteral("OpenYear")), 2024);
    EXPECT_TRUE(window.mdiArea()->subWindowList().isEmpty());

    // "Všetky" stores 0; a cancelled list opens nothing.
    window.runOpenForm = [](TOpenForm& form) {
        form.YearFilter = 0;
        return 2;
    };
    window.OpenChildForm();
    EXPECT_EQ(window.CfgHandle()->ReadInteger(QStringLiteral("OpenYear")), 0);
}

TEST_F(WindowsTest, MissingTableEndsTheStartNamingIt)
{
    QFile::remove(dir.file(QStringLiteral("DATA0001/DXDIR.DBF")));
    TMainForm window(line(), dialogs, dir.path());
    window.runOpenForm = [](TOpenForm&) -> int {
        ADD_FAILURE() << "the list must not open";
        return 2;
    };
    dialogs.expectMessage(ui::MsgDlgType::Warning, QStringLiteral("DXDIR nenájdená"), ui::ModalResult::OK);
    window.WMStartup();
    EXPECT_TRUE(window.ending());
}

TEST_F(WindowsTest, HelpWithoutItsTextSaysWhichFileIsMissing)
{
    TMainForm window(line(), dialogs, dir.path());
    dialogs.expectMessage(ui::MsgDlgType::Warning, QStringLiteral("IDHLP_SHELP.txt nebol nájdený"), ui::ModalResult::OK);
    window.ShowHelpTopic(0);
}

TEST_F(WindowsTest, DocumentListShowsAnEmptyRowAndRemembersNoUnknownYear)
{
    StartupSettings settings = line().settings;
    TDbfDataConnection connection(firm(), settings, dialogs, nullptr);
    TOpenForm form;
    QTimer::singleShot(0, &form, [&form] {
        auto* grid = form.findChild<QTableWidget*>(QStringLiteral("sgDirectory"));
        auto* years = form.findChild<QComboBox*>(QStringLiteral("cbYear"));
        EXPECT_EQ(grid->rowCount(), 1);
        EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("btnOpen"))->isEnabled());
        EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("btnDelete"))->isEnabled());
        EXPECT_TRUE(form.findChild<QPushButton*>(QStringLiteral("btnNewFile"))->isEnabled());
        EXPECT_TRUE(form.findChild<QPushButton*>(QStringLiteral("btnImport"))->isHidden());
        EXPECT_EQ(years->currentText(), QStringLiteral("Všetky"));
        EXPECT_EQ(years->itemText(0), QStringLiteral("2000"));
        years->setCurrentIndex(years->findText(QStringLiteral("2013")));
        EXPECT_EQ(form.YearFilter, 2013);
        form.reject();
    });
    EXPECT_EQ(form.Execute(false, nullptr, 1999, connection), 2);
    EXPECT_TRUE(form.ChosenCode.isEmpty());

    // Road-tax books in the Slovak variant list no kinds and no years.
    StartupSettings roadTax = settings;
    roadTax.BookkeepingKind = 3;
    TDbfDataConnection roadConnection(firm(), roadTax, dialogs, nullptr);
    TOpenForm second;
    QTimer::singleShot(0, &second, [&second] {
        auto* years = second.findChild<QComboBox*>(QStringLiteral("cbYear"));
        EXPECT_EQ(years->count(), 1);
        second.reject();
    });
    EXPECT_EQ(second.Execute(false, nullptr, 0, roadConnection), 2);
}

}  // namespace

namespace {

TEST(InstrForm, OpensAtTheAnchorsRow)
{
    app();
    TMRowText text(QStringLiteral("Nápoveda"));
    text.AddLines({QStringLiteral("Úvod"), QStringLiteral("#h1100"), QStringLiteral("@b__Otvoriť@b__ - text"),
                   QStringLiteral("Koniec")});
    TInstrForm form(text, QStringLiteral("H1100_7"), nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Nápoveda"));
    EXPECT_EQ(form.markedRow(), 1);
    EXPECT_EQ(form.grid()->count(), 3);
    EXPECT_EQ(form.grid()->currentRow(), 1);
    TInstrForm unknown(text, QStringLiteral("H9"), nullptr);
    EXPECT_EQ(unknown.markedRow(), 0);
}

}  // namespace

namespace {

TEST_F(WindowsTest, DamagedDirectoryEndsTheStartWithTheEnginesMessageAndChangesNothing)
{
    const QString path = dir.file(QStringLiteral("DATA0001/DXDIR.DBF"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    bytes.truncate(20);   // a header cut short
    file.resize(0);
    file.write(bytes);
    file.close();
    TMainForm window(line(), dialogs, dir.path());
    window.runOpenForm = [](TOpenForm&) -> int {
        ADD_FAILURE() << "the list must not open";
        return 2;
    };
    dialogs.expectMessage(ui::MsgDlgType::Warning, QString(), ui::ModalResult::OK);
    window.WMStartup();
    EXPECT_TRUE(window.ending());
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), bytes);
}

TEST(CfgItemBinders, ControlsAndItemsExchangeValues)
{
    app();
    cfg::TMCfgStore store;
    cfg::TStringCfgItem code(store, QStringLiteral("kod"), QStringLiteral("002"), 3);
    QComboBox combo;
    combo.addItems({QStringLiteral("001 - prvý"), QStringLiteral("002 - druhý")});
    cfg::SetComboBox(code, combo);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(code.Control, &combo);

    cfg::TCurrencyCfgItem amount(store, QStringLiteral("r01"), common::Currency::FromInteger(12), 15, 2);
    ui::TEditNum edit;
    cfg::SetEditNum(amount, edit);
    EXPECT_EQ(edit.maxDecim(), 2);
    EXPECT_DOUBLE_EQ(edit.value(), 12.0);
    edit.setValue(1234.567);
    cfg::GetEditNum(amount, edit);
    EXPECT_EQ(amount.ReadValueText(), QStringLiteral("1234.57"));

    cfg::TBooleanCfgItem flag(store, QStringLiteral("b"), true);
    QCheckBox box;
    int clicks = 0;
    QObject::connect(&box, &QCheckBox::toggled, [&] { ++clicks; });
    cfg::SetCheckBox(flag, box, false);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(clicks, 0);
    flag.SetBool(false);
    cfg::SetCheckBox(flag, box, true);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

TEST_F(WindowsTest, DocumentListRemembersItsSizePerUser)
{
    cfg::TCfgStore registry(dialogs);
    cfg::TCfgHandle handle(registry);
    handle.EnterLevel({QStringLiteral("J.Novak")});
    StartupSettings settings = line().settings;
    settings.UserCfgHandle = &handle;
    TDbfDataConnection connection(firm(), settings, dialogs, nullptr);
    {
        TOpenForm form;
        QTimer::singleShot(0, &form, [&form] {
            form.resize(700, 520);
            form.reject();
        });
        form.Execute(false, nullptr, 0, connection);
    }
    EXPECT_EQ(handle.ReadInteger(QStringLiteral("OpenFormWidth")), 700);
    EXPECT_EQ(handle.ReadInteger(QStringLiteral("OpenFormHeight")), 520);
    TOpenForm again;
    QSize shown;
    QTimer::singleShot(0, &again, [&] {
        shown = again.size();
        again.reject();
    });
    again.Execute(false, nullptr, 0, connection);
    EXPECT_EQ(shown, QSize(700, 520));
}

}  // namespace
