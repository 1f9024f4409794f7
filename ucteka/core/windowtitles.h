#pragma once
// The texts of the application title and of the main window's caption; the main window
// applies them after a firm opens, a module is switched or the settings close.

#include <QDate>
#include <QString>

namespace core {

// The main window's module switches as far as the title reads them.
struct ModuleSwitches {
    bool accounting = false;
    bool singleEntry = false;
    bool doubleEntry = false;
    bool invoicing = false;
    bool stock = false;
    bool assets = false;
};

// "Zelk " and the modules in use ("Podvojné účtovníctvo + sklad", ..., "Kniha jázd").
QString ApplicationTitle(const ModuleSwitches& modules);

// Title~firm-name~Účt.dátum: date~Účt.obdobie: from-to.
QString MainCaption(const QString& applicationTitle, int firmNumber, const QString& firmName,
                    const QDate& workingDate, const QDate& periodFrom, const QDate& periodTo);

}  // namespace core
