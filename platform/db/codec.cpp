#include "db/codec.h"

#include <cstring>

namespace db {

namespace {

// Upper halves (0x80-0xFF) of the two code pages, produced once with the system's iconv:
//   for b in 0x80..0xFF: printf "\\x$b" | iconv -f CP852 -t UTF-16LE   (likewise CP1250)
// Bytes iconv rejects (undefined in 1250: 0x81 0x83 0x88 0x90 0x98) are U+FFFD.
constexpr char16_t kCp852Upper[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7,  // 80
    0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106,  // 88
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A,  // 90
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E,  // A0
    0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A,  // B0
    0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE,  // D0
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,  // E0
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4,  // E8
    0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,  // F8
};

constexpr char16_t kCp1250Upper[128] = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// Typographic characters that 852 lacks but users type (or paste from 1250 print tables):
// written as their plain ASCII look-alikes rather than '?'.
char bestFit852(char16_t c)
{
    switch (c) {
    case 0x201A: return ',';          // single low quote
    case 0x2018: case 0x2019: case 0x2039: case 0x203A: return '\'';
    case 0x201C: case 0x201D: case 0x201E: return '"';
    case 0x2013: case 0x2014: return '-';
    default: return '?';
    }
}

}  // namespace

Codec::Codec(CodePage codePage)
    : codePage_(codePage), fromUnicode_(new unsigned char[kReverseSize]())
{
    const char16_t* upper = codePage == CodePage::Cp852 ? kCp852Upper
                          : codePage == CodePage::Cp1250 ? kCp1250Upper
                                                         : nullptr;
    for (int b = 0; b < 256; ++b)
        toUnicode_[b] = (b < 0x80 || !upper) ? char16_t(b) : upper[b - 0x80];
    for (int b = 1; b < 256; ++b) {
        const char16_t c = toUnicode_[b];
        if (c != 0xFFFD && c < kReverseSize)
            fromUnicode_[c] = static_cast<unsigned char>(b);
    }
    for (int b = 0; b < 256; ++b) {
        const char16_t c = toUnicode_[b];
        char* o = utf8_[b];
        if (c < 0x80) {
            o[0] = char(c);
            utf8Len_[b] = 1;
        } else if (c < 0x800) {
            o[0] = char(0xC0 | (c >> 6));
            o[1] = char(0x80 | (c & 0x3F));
            utf8Len_[b] = 2;
        } else {
            o[0] = char(0xE0 | (c >> 12));
            o[1] = char(0x80 | ((c >> 6) & 0x3F));
            o[2] = char(0x80 | (c & 0x3F));
            utf8Len_[b] = 3;
        }
    }
}

void Codec::appendUtf8Trimmed(const char* p, int n, std::string& out) const
{
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
        --n;
    for (int i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        if (b < 0x80)
            out.push_back(char(b));
        else
            out.append(utf8_[b], utf8Len_[b]);
    }
}

const Codec& Codec::get(CodePage codePage)
{
    static const Codec cp852(CodePage::Cp852);
    static const Codec cp1250(CodePage::Cp1250);
    static const Codec raw(CodePage::Raw);
    switch (codePage) {
    case CodePage::Cp852: return cp852;
    case CodePage::Cp1250: return cp1250;
    case CodePage::Raw: break;
    }
    return raw;
}

CodePage Codec::fromLanguageDriver(quint8 ldid, CodePage fallback)
{
    switch (ldid) {
    case 0x64:   // Eastern European MS-DOS (852)
    case 0x87:   // the 852 driver the firm's alias names; stamped into every firm table
        return CodePage::Cp852;
    case 0xC8:   // Eastern European Windows (1250)
        return CodePage::Cp1250;
    default:
        return fallback;
    }
}

quint8 Codec::languageDriver(CodePage codePage)
{
    switch (codePage) {
    case CodePage::Cp852: return 0x87;
    case CodePage::Cp1250: return 0xC8;
    case CodePage::Raw: break;
    }
    return 0;
}

QString Codec::decode(const char* p, int n) const
{
    QString s(n, Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(s.data());
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    for (int i = 0; i < n; ++i)
        d[i] = toUnicode_[u[i]];
    return s;
}

QString Codec::decodeTrimmed(const char* p, int n) const
{
    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
        --n;
    return n == 0 ? QString() : decode(p, n);
}

char Codec::fromUnicode(char16_t c) const
{
    if (c < kReverseSize) {
        const unsigned char b = fromUnicode_[c];
        if (b != 0 || c == 0)
            return static_cast<char>(b);
    }
    return codePage_ == CodePage::Cp852 ? bestFit852(c) : '?';
}

bool Codec::canEncode(QChar c) const
{
    const char16_t u = c.unicode();
    return u == 0 || (u < kReverseSize && fromUnicode_[u] != 0);
}

bool Codec::encodeInto(QStringView text, char* out, int width) const
{
    const qsizetype n = text.size();
    qsizetype needed = n;
    if (n > width) {
        // A surrogate pair is one character and becomes one '?'.
        for (qsizetype i = 0; i + 1 < n; ++i)
            if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate())
                --needed, ++i;
        if (needed > width)
            return false;
    }
    const char16_t* s = text.utf16();
    int o = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (QChar::isHighSurrogate(s[i]) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            out[o++] = '?';
            ++i;
            continue;
        }
        out[o++] = fromUnicode(s[i]);
    }
    if (o < width)
        std::memset(out + o, ' ', size_t(width - o));
    return true;
}

QByteArray Codec::encode(QStringView text) const
{
    QByteArray out(text.size(), Qt::Uninitialized);
    int o = 0;
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (QChar::isHighSurrogate(s[i]) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            out[o++] = '?';
            ++i;
            continue;
        }
        out[o++] = fromUnicode(s[i]);
    }
    out.truncate(o);
    return out;
}

}  // namespace db
