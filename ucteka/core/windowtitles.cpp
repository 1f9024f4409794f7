#include "ucteka/core/windowtitles.h"

#include "db/displayformat.h"

namespace core {

namespace {

QString shortDate(const QDate& date)
{
    return db::formatDateTime(u"ddddd", date);
}

}  // namespace

QString ApplicationTitle(const ModuleSwitches& m)
{
    const QString withStock = m.stock ? QStringLiteral(" + sklad") : QString();
    QString modules;
    if (m.accounting && m.singleEntry)
        modules = QStringLiteral("Jednoduché účtovníctvo") + withStock;
    else if (m.accounting && m.doubleEntry)
        modules = QStringLiteral("Podvojné účtovníctvo") + withStock;
    else if (m.invoicing)
        modules = QStringLiteral("Fakturácia") + withStock;
    else if (m.stock)
        modules = QStringLiteral("Sklad");
    else if (m.assets)
        modules = QStringLiteral("Evidencia majetku");
    else
        modules = QStringLiteral("Kniha jázd");
    return QStringLiteral("Zelk ") + modules;
}

QString MainCaption(const QString& applicationTitle, int firmNumber, const QString& firmName,
                    const QDate& workingDate, const QDate& periodFrom, const QDate& periodTo)
{
    return applicationTitle + u'~' + QString::number(firmNumber) + u'-' + firmName + u'~' +
           QStringLiteral("Účt.dátum: ") + shortDate(workingDate) + u'~' + QStringLiteral("Účt.obdobie: ") +
           shortDate(periodFrom) + u'-' + shortDate(periodTo);
}

}  // namespace core
