#include "reportfilters.h"

#include "platform/ui/dialogrules.h"

namespace outputs {

namespace {

const QString& vsetky()
{
    static const QString s = QStringLiteral("Všetky");
    return s;
}

QString enclosed(const QString& s)
{
    return QLatin1Char(',') + s + QLatin1Char(',');
}

}  // namespace

QString filterOf(const QString& editText)
{
    return enclosed(editText.toUpper());
}

QString jobFilterOf(const QString& editText)
{
    return enclosed(editText.trimmed());
}

bool TotoStrediskoNie(const QString& FilterStredis, const QString& S)
{
    const QString centre = S.trimmed().toUpper();
    if (FilterStredis.contains(enclosed(QStringLiteral("žiadne").toUpper())) && centre.isEmpty())
        return false;
    if (FilterStredis == enclosed(vsetky().toUpper()))
        return false;
    return !FilterStredis.contains(enclosed(centre));
}

bool NieJeVoFiltr(const QString& S, const QString& Filter)
{
    if (Filter.isEmpty() || Filter == enclosed(vsetky().toUpper()))
        return false;
    return !Filter.contains(enclosed(S.trimmed().toUpper()));
}

bool TatoZakazkaNie(const QString& FilterZakazka, const QString& S)
{
    if (FilterZakazka.isEmpty())
        return !S.trimmed().isEmpty();
    if (FilterZakazka == enclosed(vsetky()))
        return false;
    return !FilterZakazka.contains(enclosed(S.trimmed()));
}

QString UpravParam(const QString& Param, bool html)
{
    if (!html)
        return Param;
    QString s = Param;
    s.replace(QLatin1Char('&'), QLatin1String("&amp"));
    s.replace(QLatin1Char('<'), QLatin1String("&lt"));
    s.replace(QLatin1Char('>'), QLatin1String("&gt"));
    s.replace(QLatin1Char('"'), QLatin1String("&quot"));
    return s;
}

QStringList periodItems()
{
    return QStringList{QString()} + ui::periodChoiceTexts();
}

std::optional<std::pair<QDate, QDate>> periodOfItem(int index, const QDate& workingDate)
{
    if (index <= 0)
        return std::nullopt;
    return ui::periodChoiceRange(index - 1, workingDate);
}

}  // namespace outputs
