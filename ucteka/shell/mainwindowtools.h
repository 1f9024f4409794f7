#pragma once
// The rules behind the main window's tools and watches: the VAT-rate choices the editors
// offer, the VAT-rate warnings, the EDI messages waiting in the watched folder, which manual
// opens, whether the remote-help tool must be fetched again, the analyses program's command.

#include "ucteka/data/oznacdph.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Dataset;
}

namespace shell {

class MainWindowTools {
public:
    // Napln_SL_DPH: the choices of the rates valid at the date, in the template's order
    // ("oslobodené", "mimo DPH", "<rate>% zo základu", "<rate>% zo základu + DPH"), and the
    // rate values of the valid rows as texts.
    static QList<data::TOznacDPH> vatChoices(db::Dataset& dphVzor, const QDate& date, QStringList* rates = nullptr);

    // The warning of a rate fault (message 0x416).
    static QString vatWarningText(int fault, int value);
    // Faults 0 to 2 take the user to the rates of the settings window.
    static bool vatWarningOpensSettings(int fault) { return fault >= 0 && fault <= 2; }

    // EDI: whether a file is a message the watch lists (its first line).
    static bool isEdiMessage(const QString& firstLine);
    struct EdiCounts {
        int orders = 0, comdis = 0, invoiceAcks = 0, despatchAcks = 0;
    };
    static void countEdiMessage(const QString& firstLine, const QString& secondLine, EdiCounts& counts);
    static QString ediSummary(const EdiCounts& counts);
    // The listed messages of a folder (files only) and their counts.
    static QStringList ediMessagesIn(const QString& folder);
    static EdiCounts countEdiFolder(const QString& folder, const QStringList& files);

    // "&Manuál": the first manual that exists in the program folder ("e-Manual.pdf", else the
    // manual of the program type); the name tried first when none exists.
    static QString manualFile(const QString& programFolder, bool singleEntry);

    // The remote-help tool must be fetched again (missing or too old for the variant).
    static bool remoteHelpOutdated(bool exists, int major, int minor, bool czech);

    // The analyses program's arguments (each key="value").
    static QStringList trendoArguments(const QString& programFolder, int firm, bool singleEntry);
};

}  // namespace shell
