#pragma once
// What the About window shows: the days since the program file changed, the operating
// system with its language, the locale names by Windows locale identifier (kept because
// the texts are the program's vocabulary), and the firm number.

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace shell {

struct TOS {
    QString Name;
    QString Version;
    QString Build;
    QString Architecture;
    QString LanguageId;
    QString Language;
};

class AboutInfo {
public:
    // Today at midnight minus the change time, cut to whole days.
    static int DaysSinceChange(const QDateTime& changed, const QDate& today);
    // Above a year the number is shown in red.
    static bool isOutdated(int days) { return days > 365; }

    // The running system, queried from Qt; Name and Architecture end with a blank as the
    // old system query gave them, since OSDescription joins the parts without separators.
    static TOS GetOSInfo();
    static QString OSDescription(const TOS& os);
    static QString OSDescription() { return OSDescription(GetOSInfo()); }
    // The English name of a decimal locale identifier, empty when it is not known.
    static QString LanguageNameOfLcid(const QString& lcid);
    // The identifier of a BCP 47 locale name ("sk-SK"), 0 when it is not in the table.
    static int LcidOfLocaleName(const QString& bcp47);
    // The system language of a locale: its identifier (for a locale without a country, as
    // the C locale, that of its language's first country in the table) and its name: the
    // table's, else Qt's own "language - country", so the name is never empty.
    static void LanguageOfLocale(const QLocale& locale, int& lcid, QString& name);

    // A path as a label shows it: it may wrap after each folder separator, never inside a
    // folder name.
    static QString wrappablePath(const QString& path);

    // The firm number as shown: empty without an open firm.
    static QString firmNumberText(int firm) { return firm > 0 ? QString::number(firm) : QString(); }
};

}  // namespace shell
