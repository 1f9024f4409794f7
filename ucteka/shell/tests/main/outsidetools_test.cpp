// The main window's outside programs: help, manuals, calculator, folder and web pages each
// give a message when the program is missing or fails, and start with the file as one argument.

#include "ucteka/shell/dialogs/gotoweb.h"
#include "ucteka/shell/outsidetools.h"

#include "tests/support/fakeoutsideprograms.h"
#include "tests/support/scripteddialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using shell::OutsideTools;
using sys::OutsideProgram;
using ui::ModalResult;
using ui::MsgDlgType;

namespace {

// The search path of the test holds only the given programs.
class PathDouble {
public:
    PathDouble() : old_(qgetenv("PATH")) { qputenv("PATH", dir_.path().toLocal8Bit()); }
    ~PathDouble() { qputenv("PATH", old_); }
    QString install(const QString& name)
    {
        const QString path = dir_.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n");
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

private:
    QTemporaryDir dir_;
    QByteArray old_;
};

}  // namespace

TEST(OutsideTools, DocumentsOpenOrSayWhyNot)
{
    QTemporaryDir dir;
    const QString help = dir.filePath(QStringLiteral("Ucteka.chm"));
    const QString manual = dir.filePath(QStringLiteral("e-Manual.pdf"));
    for (const QString& f : {help, manual})
        QFile(f).open(QIODevice::WriteOnly);

    testsupport::ScriptedDialogs dialogs;
    testsupport::FakeOutsidePrograms programs;
    OutsideTools tools(dialogs, nullptr);

    tools.openHelp(help);
    tools.openManual(manual);
    ASSERT_EQ(programs.started().size(), 2u);
    EXPECT_EQ(programs.started()[0].program, QStringLiteral("xdg-open"));
    EXPECT_EQ(programs.started()[0].arguments, QStringList{help});
    EXPECT_EQ(programs.started()[1].arguments, QStringList{manual});
    EXPECT_TRUE(dialogs.shown().empty());

    // No help installed; a manual that is missing.
    dialogs.expectExactMessage(MsgDlgType::Error, QString::fromUtf8(OutsideTools::HelpMissing), ModalResult::OK);
    tools.openHelp(QString());
    dialogs.expectExactMessage(MsgDlgType::Error, QString::fromUtf8(OutsideTools::ManualMissing), ModalResult::OK);
    tools.openManual(dir.filePath(QStringLiteral("ManualPU.pdf")));

    // The opener finds no program for the file, is not installed, or fails otherwise.
    const QString noProgram = QStringLiteral("K súboru \"%1\" nie je priradeny žiadny program !");
    programs.fail(QStringLiteral("xdg-open"), OutsideProgram::NoHandler);
    dialogs.expectExactMessage(MsgDlgType::Error, noProgram.arg(help), ModalResult::OK);
    tools.openHelp(help);
    programs.fail(QStringLiteral("xdg-open"), OutsideProgram::NotStarted);
    dialogs.expectExactMessage(MsgDlgType::Error, noProgram.arg(manual), ModalResult::OK);
    tools.openManual(manual);
    programs.fail(QStringLiteral("xdg-open"), 4);
    dialogs.expectExactMessage(MsgDlgType::Error, QStringLiteral("Nie je možné zobraziť manuál (4) !"), ModalResult::OK);
    tools.openManual(manual);
    dialogs.expectExactMessage(MsgDlgType::Error, QStringLiteral("Nepodarilo sa otvoriť priečinok aplikácie !"),
                               ModalResult::OK);
    tools.openProgramFolder(dir.path());
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST(OutsideTools, CalculatorAndWebPagesSayWhenThereIsNone)
{
    testsupport::ScriptedDialogs dialogs;
    testsupport::FakeOutsidePrograms programs;
    OutsideTools tools(dialogs, nullptr);
    const QString failed = QString::fromUtf8(OutsideTools::CalculatorFailed);
    {
        PathDouble path;
        dialogs.expectExactMessage(MsgDlgType::Error, failed, ModalResult::OK);
        tools.startCalculator();   // none installed
        EXPECT_TRUE(programs.started().empty());

        path.install(QStringLiteral("xcalc"));
        const QString kcalc = path.install(QStringLiteral("kcalc"));
        tools.startCalculator();   // the desktop's own before the plain X one
        ASSERT_EQ(programs.started().size(), 1u);
        EXPECT_EQ(programs.started()[0].program, kcalc);

        programs.fail(kcalc, OutsideProgram::NotStarted);
        dialogs.expectExactMessage(MsgDlgType::Error, failed, ModalResult::OK);
        tools.startCalculator();
    }

    const shell::TGoToWeb::Finder oldFinder = shell::TGoToWeb::finder;
    const QString browser = QString::fromUtf8(OutsideTools::BrowserMissing);
    shell::TGoToWeb::finder = [](const QString&) { return QString(); };
    dialogs.expectExactMessage(MsgDlgType::Error, browser, ModalResult::OK);
    tools.openMakersPage();   // no opener installed
    shell::TGoToWeb::finder = [](const QString& p) { return QStringLiteral("/usr/bin/") + p; };
    programs.fail(QStringLiteral("/usr/bin/xdg-open"), OutsideProgram::NoHandler);
    dialogs.expectExactMessage(MsgDlgType::Error, browser, ModalResult::OK);
    tools.openMakersPage();   // an opener without a browser
    shell::TGoToWeb::finder = oldFinder;
    EXPECT_EQ(dialogs.pending(), 0);
}
