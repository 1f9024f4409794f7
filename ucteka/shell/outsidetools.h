#pragma once
// The main window's commands that hand over to outside programs: help, the manuals, the
// desktop's calculator, the program folder and the maker's web pages. Each tells the user
// when the program cannot be found or started, or fails at once, instead of leaving a line
// on the console.

#include <QObject>
#include <QString>
#include <QStringList>

namespace ui {
class IUserDialogs;
}

namespace shell {

class OutsideTools {
public:
    // context: the window that asks; failures that arrive after it is gone are dropped.
    OutsideTools(ui::IUserDialogs& dialogs, QObject* context);

    // The help file with the desktop's viewer (empty name: no help installed).
    void openHelp(const QString& helpFile);
    // A manual; a missing file is reported, a file no program opens too.
    void openManual(const QString& file);
    // The first installed of the desktop calculators.
    void startCalculator();
    void openProgramFolder(const QString& folder);
    void openMakersPage();

    // The calculators looked for, in this order.
    static QStringList calculators();
    // The message for a document the opener could not show (its exit code).
    static QString documentFailureText(const QString& file, int exitCode, bool manual);

    static constexpr const char* HelpMissing = "Súbor s nápovedou nebol nájdený !";
    static constexpr const char* ManualMissing = "Súbor s manuálom nebol nájdený !";
    static constexpr const char* CalculatorFailed = "Nepodarilo sa spustiť kalkulačku !";
    static constexpr const char* BrowserMissing = "WWW prehliadač nenajdený.";

private:
    void openDocument(const QString& file, bool manual);

    ui::IUserDialogs& dialogs_;
    QObject* context_;
};

}  // namespace shell
