#include "ucteka/shell/outsidetools.h"

#include "ucteka/shell/dialogs/gotoweb.h"

#include "ucteka/core/folderutils.h"

#include "sys/outsideprogram.h"
#include "ui/iuserdialogs.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace shell {

namespace {
QString u8(const char* text)
{
    return QString::fromUtf8(text);
}
}  // namespace

OutsideTools::OutsideTools(ui::IUserDialogs& dialogs, QObject* context) : dialogs_(dialogs), context_(context) {}

QStringList OutsideTools::calculators()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("mate-calc"),
            QStringLiteral("galculator"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

QString OutsideTools::documentFailureText(const QString& file, int exitCode, bool manual)
{
    // No opener at all, or none for this kind of file.
    if (exitCode == sys::OutsideProgram::NotStarted || exitCode == sys::OutsideProgram::NoHandler)
        return u8("K súboru \"%1\" nie je priradeny žiadny program !").arg(file);
    return (manual ? u8("Nie je možné zobraziť manuál (%1) !") : u8("Nie je možné zobraziť nápovedu (%1) !"))
        .arg(exitCode);
}

void OutsideTools::openDocument(const QString& file, bool manual)
{
    ui::IUserDialogs* dialogs = &dialogs_;
    sys::OutsideProgram::open(file, context_, [dialogs, file, manual](int code) {
        dialogs->MsgError(documentFailureText(file, code, manual));
    });
}

void OutsideTools::openHelp(const QString& helpFile)
{
    if (helpFile.isEmpty() || !QFileInfo::exists(helpFile)) {
        dialogs_.MsgError(u8(HelpMissing));
        return;
    }
    openDocument(helpFile, false);
}

void OutsideTools::openManual(const QString& file)
{
    if (!QFileInfo::exists(file)) {
        dialogs_.MsgError(u8(ManualMissing));
        return;
    }
    openDocument(file, true);
}

void OutsideTools::startCalculator()
{
    QString program;
    for (const QString& candidate : calculators()) {
        program = QStandardPaths::findExecutable(candidate);
        if (!program.isEmpty())
            break;
    }
    if (program.isEmpty()) {
        dialogs_.MsgError(u8(CalculatorFailed));
        return;
    }
    ui::IUserDialogs* dialogs = &dialogs_;
    sys::OutsideProgram::start(program, {}, context_, [dialogs](int) { dialogs->MsgError(u8(CalculatorFailed)); });
}

void OutsideTools::openProgramFolder(const QString& folder)
{
    core::OpenFolderOrFail(folder, dialogs_, context_);
}

void OutsideTools::openMakersPage()
{
    ui::IUserDialogs* dialogs = &dialogs_;
    const auto failed = [dialogs](int) { dialogs->MsgError(u8(BrowserMissing)); };
    TGoToWeb web;
    if (!web.Execute(context_, failed))
        failed(sys::OutsideProgram::NotStarted);
}

}  // namespace shell
