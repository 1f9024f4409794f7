#include "ucteka/core/stringhelper.h"

namespace core {

namespace {

QStringList splitValues(const QString& text, const QString& separator, QChar quote)
{
    QStringList out;
    if (text.isEmpty())
        return out;
    const bool quoted = !quote.isNull();
    QString open;          // a quoted value that has swallowed separators so far
    bool inOpen = false;
    qsizetype start = 0;
    while (!separator.isEmpty()) {
        const qsizetype at = text.indexOf(separator, start);
        if (at < 0)
            break;
        const QString candidate = text.mid(start, at - start);
        const QString whole = inOpen ? open + candidate : candidate;
        if (quoted && whole.startsWith(quote) && !whole.endsWith(quote)) {
            open = whole + separator;
            inOpen = true;
        } else {
            out << whole;
            open.clear();
            inOpen = false;
        }
        start = at + separator.size();
    }
    out << (inOpen ? open : QString()) + text.mid(start);
    if (quoted) {
        for (QString& v : out) {
            if (v.startsWith(quote))
                v.remove(0, 1);
            if (v.endsWith(quote))
                v.chop(1);
        }
    }
    return out;
}

}  // namespace

QStringList TStringHelper::Split(const QString& text, const QString& separator)
{
    return splitValues(text, separator, QChar());
}

std::vector<db::Value> TStringHelper::SplitQuoted(const QString& text, const QString& separator, QChar quote)
{
    std::vector<db::Value> out;
    for (const QString& v : splitValues(text, separator, quote))
        out.emplace_back(v);
    return out;
}

QString TStringHelper::Join(const QStringList& values, const QString& separator, const TTransform& transform)
{
    QString out;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += separator;
        out += transform ? transform(values[i]) : values[i];
    }
    return out;
}

}  // namespace core
