#include "firmtemplates.h"

#include <QStringList>

namespace outputs {

namespace {

QStringList linesOf(const QString& memo)
{
    QString m = memo;
    m.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = m.split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines;
}

}  // namespace

QString PrvaPredlohaZFirPrPr(const QString& memo, const QString& Maska)
{
    const QString key = (QStringLiteral("VZ") + Maska).toUpper();
    for (const QString& l : linesOf(memo))
        if (l.toUpper().startsWith(key))
            return l.mid(2);
    return {};
}

QString PrvaPredlohaDoFirPrPr(const QString& memo, const QString& Maska, const QString& Predloha)
{
    const QString key = (QStringLiteral("VZ") + Maska).toUpper();
    QStringList lines = linesOf(memo);
    lines.sort();
    lines.removeIf([&](const QString& l) { return l.toUpper().startsWith(key); });
    lines << QStringLiteral("VZ") + Predloha;
    lines.sort();
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

}  // namespace outputs
