#include "ucteka/core/typedefs.h"

#include "db/codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <functional>
#include <limits>

qint32 MaxNines(int n)
{
    if (n <= 0)
        return 9;
    if (n >= 10)
        return std::numeric_limits<qint32>::max();
    qint32 v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + 9;
    return v;
}

QString UniqueRandomFilePath(const QString& folder, const QString& extension, int digits, const QString& prefix)
{
    digits = qBound(7, digits, 10);
    QString dir = folder.trimmed().isEmpty() ? QString() : folder;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\')))
        dir += QLatin1Char('/');
    QString ext = extension;
    ext.remove(QLatin1Char('.'));
    for (;;) {
        const qint64 n = QRandomGenerator::global()->bounded(qint64(MaxNines(digits)));
        const QString path = dir + prefix + QLatin1Char('_') + QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0'))
            + QLatin1Char('.') + ext;
        if (!QFileInfo::exists(path))
            return path;
    }
}

void ClearReadOnly(const QString& fileName)
{
    QFile f(fileName);
    const auto p = f.permissions();
    if (f.exists() && !(p & QFileDevice::WriteOwner))
        f.setPermissions(p | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

bool ForceDeleteFile(const QString& fileName)
{
    ClearReadOnly(fileName);
    return QFile::remove(fileName);
}

TVersionNumbers ParseVersion(const QString& text)
{
    TVersionNumbers v;
    quint16* parts[] = {&v.major, &v.minor, &v.release, &v.build};
    const QStringList items = text.split(QLatin1Char('.'));
    for (int i = 0; i < items.size() && i < 4; ++i) {
        bool ok = false;
        const uint n = items[i].trimmed().toUInt(&ok);
        *parts[i] = ok && n <= 0xFFFF ? quint16(n) : 0;
    }
    return v;
}

QByteArray ToAnsi(const QString& text) { return db::Codec::get(db::CodePage::Cp1250).encode(text); }

QString FromAnsi(const QByteArray& bytes)
{
    return db::Codec::get(db::CodePage::Cp1250).decode(bytes.constData(), int(bytes.size()));
}

QString AnsiToHex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

QByteArray HexToAnsi(const QString& hex)
{
    if (hex.size() % 2 != 0)
        return {};
    for (QChar c : hex)
        if (!isxdigit(c.toLatin1()) || c.unicode() > 127)
            return {};
    return QByteArray::fromHex(hex.toLatin1());
}

QString ExtractField(const QString& text, const QString& delimiters, int fieldNo, bool keepQuotes,
                     const QString& quotes)
{
    bool inQuotes = false;
    int field = 1;
    QString out;
    for (QChar c : text) {
        if (quotes.contains(c)) {
            inQuotes = !inQuotes;
            if (field == fieldNo && keepQuotes)
                out += c;
            continue;
        }
        if (!inQuotes && delimiters.contains(c)) {
            if (field == fieldNo)
                return out;
            ++field;
            continue;
        }
        if (field == fieldNo)
            out += c;
    }
    return field == fieldNo ? out : QString();
}

int CountFields(const QString& text, const QString& delimiters, const QString& quotes)
{
    if (text.isEmpty())
        return 0;
    bool inQuotes = false;
    int n = 1;
    for (QChar c : text) {
        if (quotes.contains(c))
            inQuotes = !inQuotes;
        else if (!inQuotes && delimiters.contains(c))
            ++n;
    }
    return n;
}

QString CopyFrom(const QString& text, int position) { return text.mid(qMax(position, 1) - 1); }

int FirstPosOfAny(const QString& text, const QStringList& what)
{
    int best = 0;
    for (const QString& w : what) {
        if (w.isEmpty())
            continue;
        const int p = int(text.indexOf(w));
        if (p >= 0 && (best == 0 || p + 1 < best))
            best = p + 1;
    }
    return best;
}

TRichColor HtmlColorToColor(const QString& rrggbb)
{
    QString t = rrggbb.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.size() < 6)
        t = QString(6 - t.size(), QLatin1Char('0')) + t;
    t = t.right(6);
    bool ok = false;
    const uint v = t.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return quint32(v);
}

namespace {

struct NamedColor {
    const char* name;
    quint32 rgb;
};

constexpr NamedColor kHtmlColors[] = {
    {"aqua", 0x00FFFF}, {"black", 0x000000}, {"blue", 0x0000FF}, {"fuchsia", 0xFF00FF},
    {"gray", 0x808080}, {"green", 0x008000}, {"lime", 0x00FF00}, {"maroon", 0x800000},
    {"navy", 0x000080}, {"olive", 0x808000}, {"purple", 0x800080}, {"red", 0xFF0000},
    {"silver", 0xC0C0C0}, {"teal", 0x008080}, {"white", 0xFFFFFF}, {"yellow", 0xFFFF00},
};

bool startsAt(const QString& text, int pos, const QString& what)
{
    return QStringView(text).mid(pos).startsWith(what, Qt::CaseInsensitive);
}

// Characters up to the next ">" or blank.
QString valueAt(const QString& text, int pos)
{
    int e = pos;
    while (e < text.size() && text[e] != QLatin1Char('>') && text[e] != QLatin1Char(' '))
        ++e;
    return text.mid(pos, e - pos);
}

}  // namespace

QString HtmlToRichText(std::vector<TRichTextRun>* runs, const QString& text, bool clear)
{
    if (runs && clear)
        runs->clear();
    TRichTextRun cur;
    const TRichTextRun defaults;
    QString plain;
    auto put = [&](const QString& s, const TRichTextRun& attrs) {
        plain += s;
        if (!runs)
            return;
        if (!runs->empty()) {
            TRichTextRun& last = runs->back();
            if (last.bold == attrs.bold && last.italic == attrs.italic && last.strike == attrs.strike
                && last.color == attrs.color && last.size == attrs.size && last.align == attrs.align
                && last.bullet == attrs.bullet) {
                last.text += s;
                return;
            }
        }
        TRichTextRun r = attrs;
        r.text = s;
        runs->push_back(r);
    };
    struct Tag {
        const char* text;
        std::function<void()> apply;
    };
    const std::vector<Tag> tags = {
        {"<b>", [&] { cur.bold = true; }},        {"</b>", [&] { cur.bold = false; }},
        {"<i>", [&] { cur.italic = true; }},      {"</i>", [&] { cur.italic = false; }},
        {"<strike>", [&] { cur.strike = true; }}, {"</strike>", [&] { cur.strike = false; }},
        {"<s>", [&] { cur.strike = true; }},      {"</s>", [&] { cur.strike = false; }},
        {"<ul>", [&] { cur.bullet = true; }},     {"</ul>", [&] { cur.bullet = false; }},
        {"<align=left>", [&] { cur.align = TRichAlign::Left; }},
        {"<align=center>", [&] { cur.align = TRichAlign::Center; }},
        {"<align=right>", [&] { cur.align = TRichAlign::Right; }},
        {"</align>", [&] { cur.align = TRichAlign::Left; }},
        {"</font>", [&] { cur.color = defaults.color; cur.size = defaults.size; }},
    };
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        bool matched = false;
        for (const Tag& t : tags) {
            const QString tt = QString::fromLatin1(t.text);
            if (startsAt(text, i, tt)) {
                t.apply();
                i += int(tt.size());
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        if (startsAt(text, i, QStringLiteral("<br>")) || startsAt(text, i, QStringLiteral("<tab>"))) {
            const bool br = startsAt(text, i, QStringLiteral("<br>"));
            TRichTextRun attrs = defaults;
            attrs.align = cur.align;
            attrs.bullet = cur.bullet;
            put(br ? QStringLiteral("\r") : QStringLiteral("\t"), attrs);
            i += br ? 4 : 5;
            continue;
        }
        if (startsAt(text, i, QStringLiteral("<font "))) {
            i += 6;
            for (;;) {
                while (i < n && text[i] == QLatin1Char(' '))
                    ++i;
                if (i >= n)
                    break;
                if (text[i] == QLatin1Char('>')) {
                    ++i;
                    break;
                }
                if (startsAt(text, i, QStringLiteral("color=#"))) {
                    const QString v = valueAt(text, i + 7);
                    if (v.size() > 6) {
                        i += 6;  // the tag ends; the rest is text
                        break;
                    }
                    cur.color = HtmlColorToColor(v);
                    i += 7 + int(v.size());
                    continue;
                }
                if (startsAt(text, i, QStringLiteral("color="))) {
                    bool found = false;
                    for (const NamedColor& c : kHtmlColors) {
                        const QString name = QString::fromLatin1(c.name);
                        if (startsAt(text, i + 6, name)) {
                            cur.color = c.rgb;
                            i += 6 + int(name.size());
                            found = true;
                            break;
                        }
                    }
                    if (found)
                        continue;
                    break;
                }
                if (startsAt(text, i, QStringLiteral("size="))) {
                    const QString v = valueAt(text, i + 5);
                    if (v.size() > 2 || v.isEmpty())
                        break;
                    bool ok = false;
                    const int sz = v.toInt(&ok);
                    cur.size = ok ? sz : 8;
                    i += 5 + int(v.size());
                    continue;
                }
                break;  // anything else ends the tag
            }
            continue;
        }
        put(QString(text[i]), cur);
        ++i;
    }
    return plain;
}

namespace {

constexpr quint8 kSecretMarker = 1;
const QByteArray kScrambleKey = QByteArrayLiteral("Uc7e-K4\x5f\x93pRf");

quint8 checkByte(const QByteArray& bytes)
{
    quint32 sum = 0x5C;
    for (char c : bytes)
        sum = (sum * 33 + quint8(c)) & 0xFFFF;
    return quint8((sum ^ (sum >> 8)) & 0xFF);
}

// Each output byte depends on the key, its position and the bytes before it, so equal
// characters do not give equal digits.
QByteArray scramble(const QByteArray& in, bool decode)
{
    QByteArray out(in.size(), '\0');
    quint8 state = 0xA7;
    for (int i = 0; i < in.size(); ++i) {
        const quint8 k = quint8(kScrambleKey[i % kScrambleKey.size()]) ^ state ^ quint8(i * 29);
        const quint8 b = quint8(in[i]);
        const quint8 o = b ^ k;
        out[i] = char(o);
        const quint8 cipher = decode ? b : o;
        state = quint8(state * 31 + cipher + 17);
    }
    return out;
}

}  // namespace

QString EncodeStoredSecret(const QString& secret)
{
    if (secret.isEmpty())
        return {};
    QByteArray plain = ToAnsi(secret);
    plain.append(char(checkByte(plain)));
    QByteArray stored;
    stored.append(char(kSecretMarker));
    stored.append(scramble(plain, false));
    return AnsiToHex(stored);
}

QString DecodeStoredSecret(const QString& stored)
{
    const QByteArray bytes = HexToAnsi(stored);
    if (bytes.size() < 2 || quint8(bytes[0]) != kSecretMarker)
        return {};
    const QByteArray plain = scramble(bytes.mid(1), true);
    const QByteArray text = plain.left(plain.size() - 1);
    if (quint8(plain.back()) != checkByte(text))
        return {};
    return FromAnsi(text);
}
