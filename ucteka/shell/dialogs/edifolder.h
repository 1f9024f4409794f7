#pragma once
// The EDIFACT exchange folder (NastCest.EDI): always with the subfolders IN/archiv and OUT.

#include <QString>

namespace db {
class Table;
}

namespace shell {

class EdiFolder {
public:
    static constexpr const char* BrowseTitle = "Vyberte cestu (adresár) pre súbory pre Edifact";

    // The program folder + "EDIFACT/".
    static QString defaultFolder(const QString& programFolder);
    // Creates the folder and IN/archiv and OUT under it when missing; raises core::EOSError
    // "Nepodarilo sa vytvoriť adresár %s" naming the folder that could not be made.
    static void makeFolders(const QString& folder);
    // Writes the folder (ending with '/') into the current row of NastCest and posts it.
    static void storeFolder(db::Table& nastCest, const QString& folder);
    // The stored folder; a blank one becomes the default folder, made and stored.
    static QString prepare(db::Table& nastCest, const QString& programFolder);
    // A chosen folder: made with its subfolders, then stored.
    static QString choose(db::Table& nastCest, const QString& folder);
};

}  // namespace shell
