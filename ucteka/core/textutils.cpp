#include "ucteka/core/textutils.h"

#include <QStringList>

namespace core {

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Items of a comma text: a double-quoted item may hold commas ("" inside stands for one
// quote); items are trimmed; a text with nothing but blanks holds no items.
QStringList splitCommaText(const QString& text)
{
    QStringList items;
    if (text.trimmed().isEmpty())
        return items;
    QString item;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    item += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                item += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            items << item.trimmed();
            item.clear();
        } else {
            item += c;
        }
    }
    items << item.trimmed();
    return items;
}

QString normalize(const QString& text, bool upper)
{
    if (text.isEmpty())
        return {};
    QString out = QStringLiteral(",");
    for (const QString& item : splitCommaText(text))
        out += (upper ? item.toUpper() : item) + u',';
    return out;
}

}  // namespace

QString PadText(const QString& text, const QString& fill, int side, int width)
{
    if (fill.isEmpty())
        return text;
    QString out = text;
    while (out.size() < width)
        out = side == -1 ? fill + out : out + fill;
    return out;
}

QString PadLeftTo(const QString& text, int width, QChar fill)
{
    if (width <= 0)
        return {};
    if (text.size() > width)
        return u'*' + text.right(width - 1);
    return text.rightJustified(width, fill);
}

QString PadRightTo(const QString& text, int width, QChar fill)
{
    if (width <= 0)
        return {};
    if (text.size() > width)
        return text.left(width - 1) + u'*';
    return text.leftJustified(width, fill);
}

QString PadLeftZeros(const QString& text, int width) { return text.rightJustified(width, u'0'); }
QString PadRightZeros(const QString& text, int width) { return text.leftJustified(width, u'0'); }
QString PadLeftSpaces(const QString& text, int width) { return text.rightJustified(width, u' '); }
QString PadRightSpaces(const QString& text, int width) { return text.leftJustified(width, u' '); }
QString FitRightAligned(const QString& text, int width) { return text.rightJustified(width, u' ').left(qMax(width, 0)); }
QString FitLeftAligned(const QString& text, int width) { return text.leftJustified(width, u' ').left(qMax(width, 0)); }

QString LeftText(const QString& text, int n) { return text.left(qMax(n, 0)); }
QString RightText(const QString& text, int n) { return text.right(qMax(n, 0)); }

QString ReplaceAt(const QString& text, int position, int count, const QString& insert)
{
    const int at = qBound(0, position - 1, int(text.size()));
    QString out = text;
    out.replace(at, qMax(count, 0), insert);
    return out;
}

QString ReplaceAllText(const QString& text, const QString& oldText, const QString& newText)
{
    if (oldText.isEmpty())
        return text;
    return QString(text).replace(oldText, newText, Qt::CaseSensitive);
}

QString ReplaceAllNoCase(const QString& text, const QString& oldText, const QString& newText)
{
    if (oldText.isEmpty())
        return text;
    return QString(text).replace(oldText, newText, Qt::CaseInsensitive);
}

QString IfThenString(bool condition, const QString& text1, const QString& text2) { return condition ? text1 : text2; }

QString StripLeadingZeros(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    while (i < t.size() && t.at(i) == u'0')
        ++i;
    return t.mid(i);
}

QString StripTrailingDigits(const QString& text)
{
    QString out = text;
    while (out.size() >= 2 && isAsciiDigit(out.back()))
        out.chop(1);
    return out;
}

QString LeadingDigits(const QString& text)
{
    int i = 0;
    while (i < text.size() && (isAsciiDigit(text.at(i)) || text.at(i) == u' '))
        ++i;
    return text.left(i);
}

QString ExtractDigits(const QString& text, int n)
{
    QString out;
    for (QChar c : text.trimmed()) {
        if (out.size() >= n)
            break;
        if (isAsciiDigit(c))
            out += c;
    }
    return out;
}

QString DigitsOnly(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (isAsciiDigit(c))
            out += c;
    return out;
}

QString StripNonDigits(const QString& text) { return DigitsOnly(text.trimmed()); }

QString KeepNumberChars(const QString& text)
{
    QString out;
    for (QChar c : text.trimmed())
        if (isAsciiDigit(c) || c == u',' || c == u'-' || c == u'.')
            out += c;
    return out;
}

QString RemoveSpaces(const QString& text) { return text.trimmed().remove(u' '); }

QString SafeFileName(const QString& text)
{
    static const QString bad = QStringLiteral("\\/:*?\"<>|");
    QString out = text.trimmed();
    for (QChar& c : out)
        if (bad.contains(c))
            c = u'_';
    return out;
}

bool IsAllDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

bool IsDigitsOfLength(const QString& text, int n, bool blankResult)
{
    if (IsBlank(text))
        return blankResult;
    if (n < 1)
        return IsAllDigits(text);
    return text.size() == n && IsAllDigits(text);
}

QString NormalizeCommaList(const QString& text) { return normalize(text, false); }
QString NormalizeCommaListUpper(const QString& text) { return normalize(text, true); }

QString AllItemsCommaEntry() { return u',' + QStringLiteral("Všetky").toUpper() + u','; }

bool NotInFilterList(const QString& value, const QString& normalizedList)
{
    if (normalizedList.isEmpty() || normalizedList == AllItemsCommaEntry())
        return false;
    return !normalizedList.contains(u',' + value.trimmed().toUpper() + u',');
}

QString QuotedCommaList(const QString& text)
{
    if (text == QLatin1String("ALL"))
        return text;
    QString noBlanks = text;
    noBlanks.remove(u' ');
    QStringList quoted;
    for (QString item : splitCommaText(noBlanks))
        quoted << u'\'' + item.replace(u'\'', QLatin1String("''")) + u'\'';
    return quoted.join(u',');
}

}  // namespace core
