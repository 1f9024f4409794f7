#pragma once
// What an outputs window needs of the program around it: the template and firm folders, the
// working date, the country and developer modes, the rights check, the firm's print settings
// and remembered templates, the firm lock and the firm values of the positional parameters.
// The program fills it from the open firm; tests fill it with their own folders and answers.
// Unset functions mean: allowed, no setting, nothing remembered, no lock needed.

#include "commonvariables.h"
#include "outputmail.h"
#include "reportfunctions.h"
#include "reportparameters.h"

#include <QDate>
#include <QString>

#include <functional>

namespace data {
class FirmConfigItems;
}

namespace outputs {

struct OutputsEnvironment {
    QString templateFolder;           // "PREDLOHY/" of the program folder
    QString firmFolder;               // the open firm's data folder, where runs make work tables
    QDate workingDate = QDate::currentDate();
    bool czech = false;
    bool developerMode = false;       // "LA"/"LAH"
    bool testMode = false;            // "TEST"
    QString installation;             // the installation's identification before the maker line
    // The engine session's private folder where stock-taking outputs leave "FyzInv"; empty
    // when the stock module is not part of the program.
    QString privateFolder;

    // The right of the active agenda for the operation ("V_Edit" ...); silent, the window
    // shows the refusal.
    std::function<bool(const QString& operation)> hasRight;
    // The firm's TLACOVLAD: copies made by the printer driver in one job.
    std::function<bool()> driverCopies;
    // The memo of remembered templates (FirPrPr.PRVEZOST) and its store.
    std::function<QString()> readTemplateMemo;
    std::function<void(const QString& memo)> writeTemplateMemo;
    // The firm lock table's write lock around the sweep of leftovers.
    std::function<bool()> lockFirm;
    std::function<void()> unlockFirm;
    // Firm values of block 1 for the bank account id (0: the firm's own bank).
    std::function<FirmParameters(int IdBanky)> firmParameters;
    // Shows the register of stock-takings after a stock-taking output asked for it.
    std::function<void()> showStockTakings;
    // The euro rate valid at a date (the main data module's informative rate).
    EuroRateAt euroRateAt;
    // Closes the main data module's print query and tables at the end of a run.
    std::function<void()> closePrintTables;
    // The firm, settings and user values every designer template may read; the window adds
    // its own range and filters. Unset: the templates read no common variables.
    std::function<CommonVariablesInput()> commonVariables;
    // The user's mail settings with the password decoded; unset: the desktop's mail client.
    std::function<MailSettings()> mailSettings;
    // Where the mail's SMTP connection trusts its server (tests: their own authority).
    net::SmtpLimits smtpLimits;

    // "Do súboru": the firm's export folder (VYEXCESTA) and its store, the user's choice to
    // keep diacritics in table exports (XLSDIAKR) and default file type
    // (cfgVystupDefaultExport). Unset: the home folder, diacritics removed, HTML.
    std::function<QString()> exportFolder;
    std::function<void(const QString& folder)> storeExportFolder;
    std::function<bool()> keepDiacritics;
    std::function<int()> defaultExportType;
    // The firm's PDF options and their dialog; null: PDF files with the default options.
    data::FirmConfigItems* firmConfig = nullptr;
};

}  // namespace outputs
