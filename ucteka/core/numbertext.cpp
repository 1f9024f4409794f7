#include "ucteka/core/numbertext.h"

#include "common/numberformat.h"
#include "ucteka/core/econverterror.h"
#include "ucteka/core/textroutines.h"
#include "ucteka/core/textutils.h"

namespace core {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

const char16_t* const kUnits[] = {u"",         u"jedna",     u"dva",      u"tri",       u"štyri",
                                  u"päť",      u"šesť",      u"sedem",    u"osem",      u"deväť",
                                  u"desať",    u"jedenásť",  u"dvanásť",  u"trinásť",   u"štrnásť",
                                  u"pätnásť",  u"šestnásť",  u"sedemnásť", u"osemnásť", u"devätnásť"};
const char16_t* const kTens[] = {u"",           u"",           u"dvadsať",     u"tridsať",     u"štyridsať",
                                 u"päťdesiat",  u"šesťdesiat", u"sedemdesiat", u"osemdesiat", u"deväťdesiat"};

QString words(qint64 n)
{
    auto s = [](const char16_t* w) { return QString::fromUtf16(w); };
    if (n <= 0)
        return {};
    if (n < 20)
        return s(kUnits[n]);
    if (n < 100)
        return s(kTens[n / 10]) + words(n % 10);
    if (n < 200)
        return QStringLiteral("sto") + words(n % 100);
    if (n < 300)
        return QStringLiteral("dvesto") + words(n % 100);
    if (n < 1000)
        return words(n / 100) + QStringLiteral("sto") + words(n % 100);
    if (n < 2000)
        return QStringLiteral("jedentisíc") + words(n % 1000);
    if (n < 3000)
        return QStringLiteral("dvetisíc") + words(n % 1000);
    if (n < 20000)
        return words(n / 1000) + QStringLiteral("tisíc") + words(n % 1000);
    if (n < 1000000) {
        const qint64 thousands = n / 1000;
        const qint64 t = thousands % 10;
        const bool teenThousands = n >= 100000 && (n / 10000) % 10 == 1;
        if (teenThousands || t == 0)
            return words(thousands) + QStringLiteral("tisíc") + words(n % 1000);
        if (t == 2)
            return words(thousands - t) + QStringLiteral("dvatisíc") + words(n % 1000);
        return words(thousands - t) + words(t * 1000) + words(n % 1000);
    }
    if (n < 2000000)
        return QStringLiteral("milión") + words(n % 1000000);
    if (n < 5000000)
        return words(n / 1000000) + QStringLiteral("milióny") + words(n % 1000000);
    if (n < 1000000000)
        return words(n / 1000000) + QStringLiteral("miliónov") + words(n % 1000000);
    if (n < 2000000000)
        return QStringLiteral("jednamiliarda") + words(n % 1000000000);
    return QStringLiteral("dvemiliardy") + words(n - 2000000000);
}

// Splits off the trailing run of ASCII digits.
void splitTrailing(const QString& text, QString& head, QString& digits)
{
    int i = int(text.size());
    while (i > 0 && isDigit(text.at(i - 1)))
        --i;
    head = text.left(i);
    digits = text.mid(i);
}

QString stepTrailing(const QString& text, int maxLength, int step)
{
    QString head, digits;
    splitTrailing(text, head, digits);
    const int width = int(digits.size());
    // A counter of more than 18 digits would overflow; such codes are not counters.
    const qint64 value = (digits.isEmpty() ? (step > 0 ? 0 : 1) : digits.right(18).toLongLong()) + step;
    QString number = QString::number(qAbs(value)).rightJustified(width, u'0');
    if (value < 0)
        number.prepend(u'-');
    QString out = head + number;
    if (maxLength >= 0 && out.size() > maxLength)
        out = out.right(maxLength);
    return out;
}

}  // namespace

QString NumberTextWithComma(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (!(c == u' ' || c == u'+' || c == u'-' || isDigit(c) || c == u'E' || c == u'e'))
            c = u',';
    return out;
}

common::Currency TextToCurrency(const QString& text)
{
    const QChar sep = common::NumberFormat::process().decimalSeparator;
    QString cleaned;
    for (QChar c : text) {
        if (c == u'+' || c == u'-' || isDigit(c) || c == u'E' || c == u'e')
            cleaned += c;
        else if (c == u',' || c == u'.')
            cleaned += sep;
    }
    const auto value = common::Currency::fromString(cleaned, sep);
    if (!value)
        throw EConvertError(QStringLiteral("'%1' nie je platné číslo.").arg(text));
    return *value;
}

common::Currency TextToCurrencyOrZero(const QString& text)
{
    try {
        return TextToCurrency(text);
    } catch (const EConvertError&) {
        return {};
    }
}

QString NumberInWords(qint32 number)
{
    qint64 n = number;
    QString sign;
    if (n < 0) {
        sign = QStringLiteral("- ");
        n = -n;
    }
    QString finalTwo;
    if (n % 10 == 2 && n % 100 != 12) {
        finalTwo = QStringLiteral("dve");
        n -= 2;
    }
    QString leading;
    if ((n >= 100 && n <= 199) || (n >= 100000 && n <= 199999) || (n >= 100000000 && n <= 199999999))
        leading = QStringLiteral("jedno");
    else if (n >= 1000000 && n <= 1999999)
        leading = QStringLiteral("jeden");
    return sign + leading + words(n) + finalTwo;
}

QString IncrementTrailingNumber(const QString& text, int maxLength) { return stepTrailing(text, maxLength, 1); }
QString DecrementTrailingNumber(const QString& text, int maxLength) { return stepTrailing(text, maxLength, -1); }

QString SeriesUpperBound(const QString& text, int maxLength)
{
    QString out = StripTrailingDigits(IncrementTrailingNumber(text, maxLength));
    while (out.size() < maxLength)
        out += u'9';
    if (!out.isEmpty())
        out.back() = u'A';
    return out;
}

QString Ean13CheckDigit(const QString& twelveDigits)
{
    int sum = 0;
    for (int i = 0; i < twelveDigits.size(); ++i) {
        const QChar c = twelveDigits.at(i);
        if (!isDigit(c))
            throw EConvertError(QStringLiteral("'%1' nie je platný kód EAN.").arg(twelveDigits));
        sum += (c.unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    }
    return twelveDigits + QChar(u'0' + (10 - sum % 10) % 10);
}

QString MakeEan13(const QString& code, const QString& eanPrefix)
{
    return Ean13CheckDigit(PadEanBase(code, eanPrefix));
}

void SplitLeadingCode(const QString& text, int n, QString& code, QString& rest)
{
    const QString t = text.trimmed();
    code.clear();
    rest = t;
    if (t.isEmpty()) {
        rest.clear();
        return;
    }
    if (t.size() < n)
        return;
    QString digits;
    int i = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (isDigit(c)) {
            if (digits.size() == n)
                break;          // a longer number is no code of this length
            digits += c;
        } else if (c != u' ') {
            break;
        }
    }
    if (digits.size() == n && (i == t.size() || !isDigit(t.at(i)))) {
        code = digits;
        rest = t.mid(i).trimmed();
    }
}

void SplitPhonePrefix(QString& text, QString& prefix)
{
    int at = int(text.indexOf(u'/'));
    if (at < 0)
        at = int(text.indexOf(u' '));
    if (at < 0)
        return;
    prefix = text.left(at);
    text = text.mid(at + 1);
    if (!prefix.isEmpty())
        prefix = StripLeadingZeros(prefix);
}

}  // namespace core
