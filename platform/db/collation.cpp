#include "db/collation.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace db {

namespace {

// Every Windows-1250 character lies below U+2200 (™ is the highest); beyond it only the
// base-letter fallback applies.
constexpr int kTableSize = 0x2200;

struct RankTable {
    std::array<quint8, kTableSize> rank{};
    quint8 count = 0;
    quint8 question = 0;

    void own(std::u16string_view members)
    {
        ++count;
        for (char16_t c : members) {
            rank[c] = count;
            rank[QChar::toLower(c)] = count;
        }
    }

    RankTable()
    {
        // 1. The blank with 0x01, the other control characters in order, then NUL.
        own(u" \x01");
        for (char16_t c = 0x02; c <= 0x1F; ++c)
            own(std::u16string_view(&c, 1));
        own(std::u16string_view(u"\0", 1));

        // 2. "!" and the double quote, then one rank for "#", DEL and the typographic symbols
        // of 1250 (0x80-0x9F; the undefined codes as Windows reads them), © ¦ ® ± µ ¶ ·.
        own(u"!");
        own(u"\"");
        own(u"#\x7F"
            u"\u20AC\u201A\u201E\u2026\u2020\u2021\u2030\u2039\u2018\u2019\u201C\u201D"
            u"\u2022\u2013\u2014\u2122\u203A"
            u"\u0081\u0083\u0088\u0090\u0098"
            u"\u00A9\u00A6\u00AE\u00B1\u00B5\u00B6\u00B7");

        // 3. "$" to "@" in ASCII order, digits included.
        for (char16_t c = 0x24; c <= 0x40; ++c)
            own(std::u16string_view(&c, 1));

        // 4. The letters; Č, Ć, Đ, Š and Ž are letters of their own.
        for (std::u16string_view letter : {
                 u"AĄÁÂĂÄ", u"B", u"CÇ", u"Č", u"Ć", u"DĎ", u"Đ", u"EÉĘËĚ", u"F", u"G", u"H",
                 u"IÍÎ", u"J", u"K", u"LŁĽĹ", u"M", u"NŃŇ", u"OÓÔŐÖ", u"P", u"Q", u"RŔŘ",
                 u"SŚŞß", u"Š", u"TŤŢ", u"UŮÚŰÜ", u"V", u"W", u"X", u"YÝ", u"ZŹŻ", u"Ž"})
            own(letter);

        // 5. The remaining ASCII signs, then the remaining 1250 signs, each on its own.
        for (char16_t c : std::u16string_view(
                 u"[\\]^_`{|}~"
                 u"\u00D7\u00AC\u00AB\u00BB\u00A4\u00B4\u00AD\u02DD\u02DB\u02C7\u02D8\u00A7"
                 u"\u00F7\u00B8\u00B0\u00A8\u02D9\u00A0"))
            own(std::u16string_view(&c, 1));

        question = rank[u'?'];
        for (int c = 1; c < kTableSize; ++c)
            if (rank[c] == 0)
                rank[c] = fallback(char16_t(c));
    }

    // A character outside 1250 sorts by the base letter or digit it decomposes to (à as a,
    // ² as 2), as the Windows best-fit conversion would have written it; otherwise like '?'.
    quint8 fallback(char16_t c) const
    {
        const QString d = QChar(c).decomposition();
        if (!d.isEmpty()) {
            const char16_t base = d.at(0).unicode();
            if ((base >= u'0' && base <= u'9') || (base >= u'A' && base <= u'Z')
                || (base >= u'a' && base <= u'z'))
                return rank[base];
        }
        return question;
    }
};

const RankTable& table()
{
    static const RankTable t;
    return t;
}

inline quint8 rankOf(const RankTable& t, char16_t c)
{
    return c < kTableSize ? t.rank[c] : t.fallback(c);
}

}  // namespace

quint8 collationRank(QChar c)
{
    return rankOf(table(), c.unicode());
}

int collationRankCount()
{
    return table().count;
}

QString CollationKey(QStringView text)
{
    const RankTable& t = table();
    QString key(text.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(key.data());
    const char16_t* s = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i)
        d[i] = rankOf(t, s[i]);
    return key;
}

void appendCollationKey(QStringView text, std::string& out)
{
    const RankTable& t = table();
    const size_t start = out.size();
    out.resize(start + size_t(text.size()));
    char* d = out.data() + start;
    const char16_t* s = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i)
        d[i] = static_cast<char>(rankOf(t, s[i]));
}

QByteArray collationKey(QStringView text)
{
    const RankTable& t = table();
    QByteArray key(text.size(), Qt::Uninitialized);
    char* d = key.data();
    const char16_t* s = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i)
        d[i] = static_cast<char>(rankOf(t, s[i]));
    return key;
}

int compareCollated(QStringView a, QStringView b)
{
    const RankTable& t = table();
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        if (pa[i] == pb[i])
            continue;
        const quint8 ra = rankOf(t, pa[i]);
        const quint8 rb = rankOf(t, pb[i]);
        if (ra != rb)
            return ra < rb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b, Qt::CaseSensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace db

namespace db {

namespace {

// Next UTF-16 unit of a UTF-8 text (characters beyond the basic plane read as U+FFFD).
inline char16_t nextUnit(const unsigned char*& p, const unsigned char* end)
{
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    if ((c & 0xE0) == 0xC0 && p < end) {
        const char16_t u = char16_t(((c & 0x1F) << 6) | (*p++ & 0x3F));
        return u;
    }
    if ((c & 0xF0) == 0xE0 && p + 1 < end) {
        const char16_t u = char16_t(((c & 0x0F) << 12) | ((p[0] & 0x3F) << 6) | (p[1] & 0x3F));
        p += 2;
        return u;
    }
    while (p < end && (*p & 0xC0) == 0x80)
        ++p;
    return 0xFFFD;
}

}  // namespace

int compareCollatedUtf8(const char* a, int na, const char* b, int nb)
{
    const RankTable& t = table();
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    const auto* ea = pa + na;
    const auto* eb = pb + nb;
    // Equal bytes are equal characters: start at the character of the first difference
    // (grouped names share long prefixes, and a sort compares many equal ones).
    const int common = std::min(na, nb);
    int same = 0;
    while (same + 8 <= common && std::memcmp(pa + same, pb + same, 8) == 0)
        same += 8;
    while (same < common && pa[same] == pb[same])
        ++same;
    if (same == common)   // one is the other, or begins it
        return na < nb ? -1 : na > nb ? 1 : 0;
    if (pa[same] < 0x80 && pb[same] < 0x80 && t.rank[pa[same]] != t.rank[pb[same]])
        return t.rank[pa[same]] < t.rank[pb[same]] ? -1 : 1;   // the usual case, decided at once
    while (same > 0 && ((same < na && (pa[same] & 0xC0) == 0x80) || (same < nb && (pb[same] & 0xC0) == 0x80)))
        --same;
    pa += same;
    pb += same;
    int tie = 0;  // the first difference of the characters themselves
    while (pa < ea && pb < eb) {
        const char16_t ca = nextUnit(pa, ea);
        const char16_t cb = nextUnit(pb, eb);
        if (ca == cb)
            continue;
        const quint8 ra = rankOf(t, ca);
        const quint8 rb = rankOf(t, cb);
        if (ra != rb)
            return ra < rb ? -1 : 1;
        if (!tie)
            tie = ca < cb ? -1 : 1;
    }
    if (pa < ea)
        return 1;
    if (pb < eb)
        return -1;
    return tie;
}

}  // namespace db
