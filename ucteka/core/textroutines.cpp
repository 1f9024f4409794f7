#include "ucteka/core/textroutines.h"

#include "common/numberformat.h"
#include "common/rounding.h"
#include "db/codec.h"
#include "ucteka/core/codepages.h"
#include "ucteka/core/econverterror.h"

#include <algorithm>

namespace core {

namespace {

QChar userDecimalSeparator() { return common::NumberFormat::process().decimalSeparator; }

// Keeps signs, digits and exponent letters, unifies the decimal separators and takes a
// leading or trailing sign off (a trailing one wins).
double splitSign(QString& text)
{
    const QChar sep = userDecimalSeparator();
    QString clean;
    for (QChar c : text) {
        if (c == u'+' || c == u'-' || c == u'e' || c == u'E' || (c.isDigit() && c.unicode() < 128))
            clean += c;
        else if (c == u',' || c == u'.')
            clean += sep;
    }
    double sign = 1;
    if (!clean.isEmpty() && (clean.front() == u'+' || clean.front() == u'-')) {
        sign = clean.front() == u'-' ? -1 : 1;
        clean.remove(0, 1);
    }
    if (!clean.isEmpty() && (clean.back() == u'+' || clean.back() == u'-')) {
        sign = clean.back() == u'-' ? -1 : 1;
        clean.chop(1);
    }
    text = clean;
    return sign;
}

}  // namespace

QString IntToPaddedText(qint64 number, int width, QChar fill)
{
    const QString s = QString::number(number).rightJustified(width, fill);
    return s.right(width);
}

QString OnlyDigits(const QString& text)
{
    QString r;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

QString DeleteDigits(const QString& text)
{
    QString r;
    for (QChar c : text)
        if (!(c >= u'0' && c <= u'9'))
            r += c;
    return r;
}

QString KeepDigitsAnd(const QString& text, const QString& keep)
{
    QString r;
    for (QChar c : text.trimmed())
        if ((c >= u'0' && c <= u'9') || keep.contains(c))
            r += c;
    return r;
}

QString KeepDigitsOnly(const QString& text) { return KeepDigitsAnd(text, QString()); }

QString TranslateChars(const QString& text, const QString& from, const QString& to)
{
    QString r = text;
    for (QChar& c : r) {
        const qsizetype i = from.indexOf(c);
        if (i >= 0 && i < to.size())
            c = to[i];
    }
    return r;
}

QString SplitLastWord(QString& text)
{
    const qsizetype i = text.lastIndexOf(u' ');
    if (i < 0)
        return QString();
    const QString last = text.mid(i + 1);
    text.truncate(i + 1);
    return last;
}

bool StartsWithText(const QString& prefix, const QString& text)
{
    return QString::localeAwareCompare(text.left(prefix.size()), prefix) == 0;
}

bool EndsWithText(const QString& suffix, const QString& text)
{
    if (suffix.isEmpty() || suffix.size() > text.size())
        return false;
    const qsizetype start = text.size() - suffix.size();
    if (text[start].isLowSurrogate())
        return false;
    return QString::localeAwareCompare(text.mid(start), suffix) == 0;
}

bool ContainsText(const QString& part, const QString& text) { return text.contains(part); }

int CountChar(QChar c, const QString& text) { return int(text.count(c)); }

int NthCharPos(QChar c, const QString& text, int n)
{
    int seen = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == c && ++seen == n)
            return int(i + 1);
    return 0;
}

QString AppendUniquePart(const QString& text, const QString& part)
{
    const QString t = text.trimmed();
    const QString p = part.trimmed();
    if (p.isEmpty() || t.contains(p))
        return t;
    return t.isEmpty() ? p : t + u'|' + p;
}

bool AllCharsIn(const QString& text, const QString& set)
{
    return std::all_of(text.begin(), text.end(), [&](QChar c) { return set.contains(c); });
}

QString InsertBeforeExtension(const QString& fileName, const QString& insert)
{
    const qsizetype dot = fileName.indexOf(u'.');
    if (dot < 0)
        return insert + fileName;
    return fileName.left(dot) + insert + fileName.mid(dot);
}

QString ToPlainAscii(const QString& text)
{
    return QString::fromLatin1(ConvertToDosCodePage(text, 0));
}

QString PadEanBase(const QString& code, const QString& eanPrefix)
{
    QString r = code;
    while (r.size() < 12) {
        if (!eanPrefix.isEmpty() && r.size() == 12 - eanPrefix.size())
            r = eanPrefix + r;
        else
            r = u'0' + r;
    }
    return r.left(12);
}

QString MoneyFormatMask(int decimals)
{
    return QStringLiteral("#,##0.") + QString::number(0).rightJustified(decimals, u'0');
}

QString QuarterRoman(int quarter)
{
    static const char* const roman[] = {"I", "II", "III", "IV"};
    return quarter >= 1 && quarter <= 4 ? QString::fromLatin1(roman[quarter - 1]) : QString();
}

bool IntInSet(int n, std::initializer_list<int> list)
{
    return std::find(list.begin(), list.end(), n) != list.end();
}

bool TryTextToInt(const QString& text, int& out)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (ok)
        out = n;
    return ok;
}

QString Latin2ToWin1250(const QString& text)
{
    const db::Codec& cp852 = db::Codec::get(db::CodePage::Cp852);
    const db::Codec& cp1250 = db::Codec::get(db::CodePage::Cp1250);
    QString r;
    r.reserve(text.size());
    for (QChar ch : text) {
        const int b = ch.unicode() & 0xFF;
        switch (b) {
        case 15: r += u'¤'; continue;
        case 20: r += u'¶'; continue;
        case 21: r += u'§'; continue;
        case 176: case 177: case 178: case 179: case 188: case 201: case 217: case 218: case 219: case 220: case 223:
            r += u'-'; continue;
        case 180: case 193: case 195: case 197: case 206: r += u'+'; continue;
        case 205: r += u'='; continue;
        case 192: case 200: r += u'L'; continue;
        case 194: case 203: r += u'T'; continue;
        case 185: case 186: case 196: case 202: case 204: case 254: r += u'¦'; continue;
        case 187: case 191: r += u'¬'; continue;
        default: break;
        }
        const QChar c(cp852.toUnicode(static_cast<unsigned char>(b)));
        r += cp1250.canEncode(c) ? c : QChar(u'?');
    }
    return r;
}

QString TranscodeByCodePageSetting(const QString& text, const QString& setting)
{
    static const QString letters = QStringLiteral("áäčďéěíĺľňóôöřšťúůýžÁÄČĎÉĚÍĹĽŇÓÔÖŘŠŤÚŮÝŽ");
    // Kamenický (code page 895) bytes of the same 40 letters.
    static const unsigned char kamenicky[40] = {
        0xA0, 0x84, 0x87, 0x83, 0x82, 0x88, 0xA1, 0x8D, 0x8C, 0xA4, 0xA2, 0x93, 0x94, 0xA9, 0xA8, 0x9F, 0xA3, 0x96, 0x98, 0x91,
        0x8F, 0x8E, 0x80, 0x85, 0x90, 0x89, 0x8B, 0x8A, 0x9C, 0xA5, 0x95, 0xA7, 0x99, 0x9E, 0x9B, 0x86, 0x97, 0xA6, 0x9D, 0x92};
    bool ok = false;
    const int mode = setting.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' nie je platné celé číslo").arg(setting));
    if (mode == 1)
        return text;
    const db::Codec& cp852 = db::Codec::get(db::CodePage::Cp852);
    const db::Codec& cp1250 = db::Codec::get(db::CodePage::Cp1250);
    QString r = text;
    for (QChar& c : r) {
        const qsizetype i = letters.indexOf(c);
        if (i < 0)
            continue;
        if (mode == 2)
            c = QChar(cp1250.toUnicode(static_cast<unsigned char>(cp852.fromUnicode(c.unicode()))));
        else if (mode == 3)
            c = QChar(cp1250.toUnicode(kamenicky[i]));
        else
            c = QStringLiteral("aacdeeillnooorstuuyzAACDEEILLNOOORSTUUYZ")[i];
    }
    return r;
}

QChar KeyToDigit(QChar c)
{
    static const struct { const char16_t* chars; char16_t digit; } map[] = {
        {u"+", u'1'}, {u"ěĚľĽ", u'2'}, {u"šŠ", u'3'}, {u"čČ", u'4'}, {u"řŘťŤ", u'5'}, {u"žŽ", u'6'},
        {u"ýÝ", u'7'}, {u"áÁ", u'8'}, {u"íÍ", u'9'}, {u"éÉ", u'0'}, {u"=", u'-'}, {u"\"", u':'},
    };
    for (const auto& m : map)
        if (QStringView(m.chars).contains(c))
            return QChar(m.digit);
    return c;
}

void SplitCurrencySign(QString& text, common::Currency& sign)
{
    sign = splitSign(text) < 0 ? common::Currency::FromInteger(-1) : common::Currency::FromInteger(1);
}

void SplitFloatSign(QString& text, double& sign) { sign = splitSign(text); }

common::Currency SignedTextToCurrency(const QString& text, common::Currency def)
{
    QString t = text;
    const double sign = splitSign(t);
    const common::Currency value = common::Currency::fromString(t, userDecimalSeparator()).value_or(def);
    return sign < 0 ? -value : value;
}

double SignedTextToFloat(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    QString t = text;
    const double sign = splitSign(t);
    const auto v = common::NumberFormat::process().parse(t);
    if (!v)
        throw EConvertError(QStringLiteral("'%1' nie je platné číslo").arg(text));
    return *v * sign;
}

double SignedTextToFloatDef(const QString& text, double def)
{
    if (text.trimmed().isEmpty())
        return 0;
    QString t = text;
    const double sign = splitSign(t);
    return common::NumberFormat::process().parse(t).value_or(def) * sign;
}

QString FloatToTextSep(double number, int decimals, QChar separator)
{
    if (decimals < 0) {
        QString s = QString::number(number, 'g', 15);
        return s.replace(u'.', separator);
    }
    common::NumberFormat fmt = common::NumberFormat::process();
    fmt.decimalSeparator = separator;
    return fmt.format(number, common::fchFixed, decimals);
}

QString NumberTextWithDot(const QString& text, int decimals)
{
    const auto v = common::NumberFormat::process().parse(text);
    return v ? FloatToTextSep(*v, decimals, u'.') : text;
}

double TextToFloat(const QString& text)
{
    QString t = text;
    if (userDecimalSeparator() == u',')
        t.replace(u'.', u',');
    return common::NumberFormat::process().parse(t).value_or(0);
}

double RoundToDecimals(double number, int decimals) { return common::DecimalRound(number, decimals); }

}  // namespace core
