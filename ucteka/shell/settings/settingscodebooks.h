#pragma once
// The codebooks the settings lists open, by the code an item carries. The codes are the same
// in every list of the settings window; each codebook window belongs to its own area and is
// reached through the form registry, which tells the user when the area is not part of the
// program. Arguments a window reads: "edit" (opens with its edit button down), "choose"
// (false: a codebook, not a chooser), "modeButton" (the chart of accounts: its mode button
// clicked first), "bankStatementButton" (the posting templates of bank-statement items: that
// button shown and down), "ZobrazEuroInfo" (exchange rates).

#include <QString>
#include <QVariantMap>

namespace ui {
class IUserDialogs;
}

namespace shell {

class SettingsCodebooks {
public:
    enum Code : int {
        FormyUhrad = 14,
        KonstSymboly = 15,
        Kurzy = 16,
        PlatobneKarty = 17,
        PolozkyFaktur = 18,
        SposobyDopravy = 19,
        StalePlatby = 20,
        Strediska = 21,
        TypyStredisk = 22,
        TypyPlnenia = 23,
        TypyPoloziek = 24,
        TypyPZ = 25,
        Nominaly = 27,
        Meny = 28,
        PredkontacieUcDe = 29,
        UctovaOsnova = 30,
        UctovnePredkontacie = 31,
        RozpoctovaKlasifikacia = 32,
        ParovaciSymbol = 33,
        FormularVzajVztahov = 34,
        FinancneVykazy = 36,
        SadzbyDphEU = 39,
        KodyCS = 40,
        PredkontacieUcDeBV = 41,
    };

    // The registry class and arguments of a code; false for a code this table does not know.
    static bool lookup(int code, QString& className, QVariantMap& args);
    // Opens the codebook of the code modally; a code without a codebook does nothing.
    static void open(int code, ui::IUserDialogs& dialogs);
    // Opens a window by its registry class with the arguments given.
    static void openClass(const QString& className, QVariantMap args, ui::IUserDialogs& dialogs);
};

}  // namespace shell
