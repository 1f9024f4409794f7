#include "ucteka/core/textlists.h"

#include "db/codec.h"

namespace core {

void ParseSemicolonCsv(QIODevice& stream, TCSVData& data)
{
    data.clear();
    stream.seek(0);
    QByteArray bytes = stream.readAll();
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(bytes.mid(3));
    else
        text = db::Codec::get(db::CodePage::Cp1250).decode(bytes.constData(), int(bytes.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())   // the text's final line break ends no row
        lines.removeLast();
    bool quoted = false;
    for (const QString& line : lines) {
        std::vector<QString> row;
        QString field;
        for (QChar c : line) {
            if (c == u'"')
                quoted = !quoted;
            else if (c == u';' && !quoted) {
                row.push_back(field);
                field.clear();
            } else
                field += c;
        }
        row.push_back(field);
        data.push_back(std::move(row));
    }
}

QStringList SplitToList(const QString& text, const QString& separator)
{
    if (separator.isEmpty())
        return text.isEmpty() ? QStringList() : QStringList{text};
    QStringList parts = text.split(separator);
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts;
}

QString JoinList(const QStringList& list, const QString& separator, const QString& prefix)
{
    QString out;
    for (int i = 0; i < list.size(); ++i) {
        if (i)
            out += separator;
        out += prefix + list.at(i);
    }
    return out;
}

namespace {

// The whole number of the text, or nothing; number gets what the leading digits make.
bool readWholeNumber(const QString& text, qint64& number)
{
    bool ok = false;
    number = text.trimmed().toLongLong(&ok);
    if (ok)
        return true;
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        negative = t.at(i++) == u'-';
    qint64 n = 0;
    for (; i < t.size() && t.at(i) >= u'0' && t.at(i) <= u'9' && n < (qint64(1) << 58); ++i)
        n = n * 10 + (t.at(i).unicode() - u'0');
    number = negative ? -n : n;
    return false;
}

}  // namespace

int CompareNumericItems(const QStringList& list, int index1, int index2)
{
    const QString& a = list.at(index1);
    const QString& b = list.at(index2);
    qint64 n1 = 0, n2 = 0;
    const bool isNumber1 = readWholeNumber(a, n1);
    const bool isNumber2 = readWholeNumber(b, n2);
    if (isNumber1 || isNumber2)
        return n1 < n2 ? -1 : (n1 > n2 ? 1 : 0);
    return QString::localeAwareCompare(a, b);
}

}  // namespace core
