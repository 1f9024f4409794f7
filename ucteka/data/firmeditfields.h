#pragma once
// What the firm add/edit window is given before it shows and hands back after OK, and the
// rules of that window that need no widget: the currency by year, the next period, the
// change of the year, the accounting type on closing and the reading of the source firm.

#include <QDate>
#include <QString>
#include <QStringList>

namespace core {
class ProgramPaths;
}

namespace data {

struct FirmEditFields {
    int Rezim = 0;              // 0 new, 1 correction, 2 copy, 3 next period
    int cisloZdrojFirmy = 0;    // source firm (modes 2 and 3)
    int cisloPrepojFirmy = 0;   // link number for the new firm (modes 2 and 3)
    QString pov_Nazov;
    int pov_Rok = 0;
    QString menaDat;
    QDate DatumUctOD;
    QDate DatumUctDO;
    QString Ucto_Typ;
};

// The module switches of the main window that give a firm without accounting its letter.
struct ModuleSwitches {
    bool invoicing = false;
    bool stock = false;
    bool assets = false;
    bool logbook = false;
};

class FirmEditRules {
public:
    // Years up to 1980 and after 2008 keep euro books, the others crowns.
    static QString currencyByYear(int year);
    // 2008 and 2009 were the changeover years: the user picks the currency.
    static bool currencyChoosable(int year) { return year == 2008 || year == 2009; }

    // Moves the period twelve months on; a 365-day period that would stop one day short of
    // a full year (it ended on 28 February before a leap year) gets that day.
    static void nextPeriod(QDate& from, QDate& to);

    // The year typed into the window: from 1990 on it is taken and the period moves with it
    // (true); an earlier year is refused and the caller puts pov_Rok back (false). The same
    // year changes nothing and counts as taken.
    static bool changeYear(int typedYear, int& povRok, QDate& from, QDate& to);

    // The proposed name of a copy, "kópia - " and the source's name, cut to the width of the
    // name field (a width of 0 or less cuts nothing).
    static QString copyName(const QString& sourceName, int width);

    // The whole calendar year.
    static void calendarYear(int year, QDate& from, QDate& to);

    // "J" or "P" by the accounting choice; without one the first module in use, else the
    // letter read from the source firm.
    static QString uctoTypOnClose(bool singleEntry, bool doubleEntry, const ModuleSwitches& modules,
                                  const QString& read);

    // What a source firm's folder tells the window: the currencies to offer, the home
    // currency, the accounting type and the period. Without its program settings the home
    // currency is "SKK". Fields missing from older tables are left as they are.
    struct SourceFirm {
        QStringList extraCurrencies;   // NEWMENA and OLDMENA, when filled
        QString menaDat;
        QString uctoTyp;
        QDate from;
        QDate to;
        bool hasProgramSettings = false;
    };
    static SourceFirm readSourceFirm(const core::ProgramPaths& paths, int firm);
};

}  // namespace data
