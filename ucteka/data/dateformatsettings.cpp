#include "ucteka/data/dateformatsettings.h"

namespace data {

namespace {

// Completes each run of one letter: a lone day or month letter is doubled, a two-letter year
// ("yy", or the Slovak "rr") becomes four letters; longer runs stay as they are.
QString completed(const QString& format)
{
    QString out;
    int i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        int run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        QString piece(run, c);
        if (run == 1 && (c == u'd' || c == u'm' || c == u'M'))
            piece = QString(2, c);
        else if (run == 2 && (c == u'y' || c == u'r'))
            piece = QString(4, c);
        out += piece;
        i += run;
    }
    return out;
}

}  // namespace

DateFormatSettings DateFormatSettings::fromLocale(const QString& shortDateFormat, QChar sep,
                                                  const QString& previousTwoDigit)
{
    DateFormatSettings s;
    const bool yearFirst = shortDateFormat.startsWith(u'y');
    s.DateEditMask = yearFirst ? QStringLiteral("!9999/99/99;1;_") : QStringLiteral("!99/99/9999;1;_");

    QString f = completed(shortDateFormat);
    if (f.contains(QLatin1String("ddd")) || f.contains(QLatin1String("mmm")) || f.contains(QLatin1String("MMM"))) {
        f = f.startsWith(u'y') ? QStringLiteral("yyyy") + sep + QStringLiteral("mm") + sep + QStringLiteral("dd")
                               : QStringLiteral("dd") + sep + QStringLiteral("mm") + sep + QStringLiteral("yyyy");
    }
    s.ShortDateFormat = f;

    s.TwoDigitYearFormat = previousTwoDigit;
    int at = f.indexOf(QLatin1String("rrrr"));
    if (at < 0)
        at = f.indexOf(QLatin1String("yyyy"));
    if (at >= 0)
        s.TwoDigitYearFormat = QString(f).remove(at, 2);
    return s;
}

}  // namespace data
