#include "templatename.h"

namespace outputs::TemplateName {

QChar at(const QString& name, int position)
{
    return position >= 1 && position <= name.size() ? name.at(position - 1) : QChar();
}

bool isFr3(const QString& name)
{
    return name.endsWith(QLatin1String(".fr3"), Qt::CaseInsensitive);
}

bool isLineKind(const QString& name)
{
    return name.endsWith(QLatin1String(".zur"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String(".ptv"), Qt::CaseInsensitive);
}

bool IsTemplateExt(const QString& text)
{
    const QString t = text.trimmed().toUpper();
    return t == QLatin1String(".ZUR") || t == QLatin1String(".FR3");
}

bool isBuiltIn(const QString& name)
{
    return at(name, isFr3(name) ? 6 : 7).isDigit();
}

bool isNoData(const QString& name)
{
    return at(name, 7) == QLatin1Char('9') && at(name, 8) == QLatin1Char('9');
}

int partCount(const QString& name)
{
    const QChar c = at(name, 6);
    return c >= QLatin1Char('1') && c <= QLatin1Char('4') ? c.unicode() - '0' : 1;
}

QStringList partNames(const QString& name)
{
    QStringList parts{name};
    for (int part = 2; part <= partCount(name); ++part) {
        QString n = name;
        n[4] = QChar('0' + part);
        parts << n;
    }
    return parts;
}

bool validPrintName(const QString& name, bool designer)
{
    if (at(name, 5) != QLatin1Char('_'))
        return false;
    const QChar c = at(name, 6);
    if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
        return true;
    if (!designer)
        return false;
    const char16_t u = c.unicode();
    return u == '0' || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

QString outputNumber(int ordinal)
{
    return QStringLiteral("%1").arg(ordinal + 1, 2, 10, QLatin1Char('0'));
}

}  // namespace outputs::TemplateName
