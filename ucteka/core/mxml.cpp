#include "ucteka/core/mxml.h"

#include <QDateTime>

#include <cmath>

namespace core {

namespace {
QString spaces(int n) { return QString(qMax(0, n), QLatin1Char(' ')); }
}

void TMXML::NodeBegin(const QString& NodeName)
{
    FNodeList.append(NodeName);
    lines_.append(spaces(2 * Depth()) + QLatin1Char('<') + NodeName + QLatin1Char('>'));
}

void TMXML::NodeEnd()
{
    if (FNodeList.isEmpty())
        return;
    lines_.append(spaces(2 * Depth()) + QStringLiteral("</") + FNodeList.last() + QLatin1Char('>'));
    FNodeList.removeLast();
}

void TMXML::AddTag(const QString& ATag, const QString& AValue)
{
    lines_.append(spaces(2 * Depth() + 2) + QLatin1Char('<') + ATag + QLatin1Char('>')
                  + MXmlEscape(AValue, true).trimmed() + QStringLiteral("</") + ATag + QLatin1Char('>'));
}

void TMXML::AddTag2(const QString& ATag, const QString& ASubTag, const QString& AValue)
{
    lines_.append(spaces(2 * Depth() + 2) + QLatin1Char('<') + ATag + QLatin1Char(' ') + ASubTag
                  + QLatin1Char('>') + MXmlEscape(AValue, true).trimmed() + QStringLiteral("</") + ATag
                  + QLatin1Char('>'));
}

QString TMXML::Text() const
{
    QString out;
    for (const QString& line : lines_)
        out += line + QStringLiteral("\r\n");
    return out;
}

QString MXmlEscape(const QString& text, bool quotes)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"':
            if (quotes)
                out += QStringLiteral("&quot;");
            else
                out += c;
            break;
        default: out += c;
        }
    }
    return out;
}

QString MXmlTagText(const QString& tagSpec, const QString& attrSpec, const QStringList& values)
{
    QString tag = tagSpec;
    QString indent;
    while (tag.startsWith(QLatin1Char('>'))) {
        indent += QStringLiteral("  ");
        tag.remove(0, 1);
    }
    bool empty = false;
    if (tag.endsWith(QLatin1Char('/'))) {
        empty = true;
        tag.chop(1);
    }
    QString attrs;
    const QString attrList = attrSpec.trimmed();
    if (!attrList.isEmpty()) {
        const QStringList entries = attrList.split(QLatin1Char(';'));
        for (int i = 0; i < entries.size(); ++i) {
            const QString name = entries[i].section(QLatin1Char(','), 0, 0).trimmed();
            const QString flags = entries[i].section(QLatin1Char(','), 1).toLower();
            if (name.isEmpty())
                continue;
            QString value = i < values.size() ? values[i] : QString();
            if (flags.contains(QLatin1Char('t')))
                value = value.trimmed();
            if (flags.contains(QLatin1Char('n')) && value.isEmpty())
                continue;
            attrs += QLatin1Char(' ') + name + QStringLiteral("= \"") + MXmlEscape(value, true) + QLatin1Char('"');
        }
    }
    if (tag.isEmpty() && !empty)
        return indent + attrs;
    return indent + QLatin1Char('<') + tag + attrs + (empty ? QStringLiteral("/>") : QStringLiteral(">"));
}

QString MXmlDateText(const QVariant& value, const QString& format)
{
    if (value.typeId() == QMetaType::QDate && value.toDate().isValid())
        return value.toDate().toString(format);
    if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid())
        return value.toDateTime().toString(format);
    return {};
}

QString MXmlIntText(qint64 n)
{
    return n == 0 ? QString() : QString::number(n);
}

QString MXmlCurrText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    const double v = std::round(value.toDouble() * 10000.0) / 10000.0;
    QString s = QString::number(v, 'f', 4);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

}  // namespace core
