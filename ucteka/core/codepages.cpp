#include "ucteka/core/codepages.h"

#include "db/codec.h"

#include <array>

namespace core {

namespace {

using ByteTable = std::array<unsigned char, 256>;

// Kamenický (895) 0x80-0xAB: the Slovak and Czech letters.
constexpr char16_t kKamenickyLetters[] = {
    0x010C, 0x00FC, 0x00E9, 0x010F, 0x00E4, 0x010E, 0x0164, 0x010D, 0x011B, 0x011A, 0x0139,
    0x00CD, 0x013E, 0x013A, 0x00C4, 0x00C1, 0x00C9, 0x017E, 0x017D, 0x00F4, 0x00F6, 0x00D3,
    0x016F, 0x00DA, 0x00FD, 0x00D6, 0x00DC, 0x0160, 0x013D, 0x00DD, 0x0158, 0x0165, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x0148, 0x0147, 0x016E, 0x00D4, 0x0161, 0x0159, 0x0155, 0x0154};
constexpr int kKamenickyFirst = 0x80;
constexpr int kKamenickyLast = 0xAB;
constexpr unsigned char kKamenickySection = 0xAD;

int kamenickyOf(char16_t c)
{
    for (int i = 0; i <= kKamenickyLast - kKamenickyFirst; ++i)
        if (kKamenickyLetters[i] == c)
            return kKamenickyFirst + i;
    return -1;
}

ByteTable identity()
{
    ByteTable t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<unsigned char>(i);
    return t;
}

// 1250 -> 852, with the program's substitutes for what the old partner programs lacked.
const ByteTable& winTo852()
{
    static const ByteTable table = [] {
        const auto& win = db::Codec::get(db::CodePage::Cp1250);
        const auto& latin2 = db::Codec::get(db::CodePage::Cp852);
        ByteTable t = identity();
        for (int b = 0x80; b < 256; ++b) {
            const QChar c(win.toUnicode(static_cast<unsigned char>(b)));
            if (b <= 0x89)
                continue;                       // passed unchanged
            switch (c.unicode()) {
            case 0x2019: t[b] = 0xEF; continue; // right single quote
            case 0x201D: t[b] = 0xF1; continue; // right double quote
            case 0x2013: t[b] = 0xF0; continue; // en dash
            case 0x00AC: case 0x00AD: case 0x00B4: case 0x00BB: case 0x02DD: case 0x00F7:
                t[b] = 0xFE;
                continue;
            default:
                break;
            }
            t[b] = latin2.canEncode(c) ? static_cast<unsigned char>(latin2.fromUnicode(c.unicode())) : 0xFE;
        }
        return t;
    }();
    return table;
}

// 852 -> 895: the letters move, every other byte stays.
const ByteTable& latin2ToKamenicky()
{
    static const ByteTable table = [] {
        const auto& latin2 = db::Codec::get(db::CodePage::Cp852);
        ByteTable t = identity();
        for (int b = 0x80; b < 256; ++b) {
            const char16_t c = latin2.toUnicode(static_cast<unsigned char>(b));
            const int k = kamenickyOf(c);
            if (k >= 0)
                t[b] = static_cast<unsigned char>(k);
            else if (c == u'§')
                t[b] = kKamenickySection;
        }
        return t;
    }();
    return table;
}

// 895 -> ASCII: the letters lose their marks.
const ByteTable& kamenickyToAscii()
{
    static const ByteTable table = [] {
        ByteTable t = identity();
        for (int b = kKamenickyFirst; b <= kKamenickyLast; ++b) {
            const QString base = QChar(kKamenickyLetters[b - kKamenickyFirst]).decomposition();
            t[b] = static_cast<unsigned char>(base.isEmpty() ? '?' : base.at(0).toLatin1());
        }
        return t;
    }();
    return table;
}

// 895 -> 1250: letters and quotes back, box drawing as "+", "|" or "—", blocks as 0x80,
// characters 1250 lacks as the no-break space.
const ByteTable& kamenickyToWin()
{
    static const ByteTable table = [] {
        const auto& win = db::Codec::get(db::CodePage::Cp1250);
        ByteTable t = identity();
        constexpr unsigned char nbsp = 0xA0;
        t[0x7F] = nbsp;
        for (int b = kKamenickyFirst; b <= kKamenickyLast; ++b)
            t[b] = static_cast<unsigned char>(win.fromUnicode(kKamenickyLetters[b - kKamenickyFirst]));
        t[0xAC] = nbsp;
        t[0xAD] = 0xA7;  // §
        t[0xAE] = 0xAB;  // «
        t[0xAF] = 0xBB;  // »
        for (int b = 0xB0; b <= 0xDF; ++b) {
            if (b <= 0xB2 || b >= 0xDB)
                t[b] = 0x80;                    // shades and blocks
            else if (b == 0xB3 || b == 0xBA)
                t[b] = '|';
            else if (b == 0xC4 || b == 0xCD)
                t[b] = 0x97;                    // em dash
            else
                t[b] = '+';
        }
        for (int b = 0xE0; b <= 0xFF; ++b)
            t[b] = nbsp;
        t[0xE1] = 0xDF;  // ß
        t[0xE6] = 0xB5;  // µ
        t[0xF1] = 0xB1;  // ±
        t[0xF6] = 0xF7;  // ÷
        t[0xF8] = 0xB0;  // °
        t[0xF9] = 0x95;  // bullet
        t[0xFA] = 0xB7;  // ·
        t[0xFE] = 0x80;  // block
        return t;
    }();
    return table;
}

QByteArray mapBytes(const QByteArray& text, const ByteTable& table)
{
    QByteArray out = text;
    for (char& c : out)
        c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return out;
}

// The FDF replacement of every byte of a Windows-1250 text.
const std::array<QByteArray, 256>& fdfTable()
{
    static const std::array<QByteArray, 256> table = [] {
        std::array<QByteArray, 256> t;
        for (int b = 0; b < 256; ++b)
            t[b] = QByteArray(1, static_cast<char>(b));
        t['('] = "\\(";
        t[')'] = "\\)";
        t['\\'] = "\\\\";
        // Bytes the form font cannot show: left as they are.
        static const unsigned char unchanged[] = {
            0x81, 0x83, 0x88, 0x90, 0x98, 0x85, 0x86, 0x87, 0x95, 0x99, 0xA4, 0xA9, 0xAE, 0xB1,
            0xB6, 0xB7, 0xB8, 0xAC, 0xA1, 0xA2, 0xB2, 0xBD, 0xFF, 0xA0, 0x8C, 0x8F, 0x9C, 0x9F,
            0xA3, 0xB3, 0xA5, 0xB9, 0xAA, 0xBA, 0xAF, 0xBF, 0xC2, 0xE2, 0xC3, 0xE3, 0xC6, 0xE6,
            0xC7, 0xE7, 0xCA, 0xEA, 0xCE, 0xEE, 0xD0, 0xF0, 0xD1, 0xF1, 0xDE, 0xFE};
        bool keep[256] = {};
        for (unsigned char b : unchanged)
            keep[b] = true;
        // 1250 byte -> code in the form font: PDFDocEncoding, and the Slovak and Czech
        // letters it lacks placed on free codes.
        static const std::pair<unsigned char, int> placed[] = {
            {0xC8, 0225}, {0xE8, 0226}, {0xCF, 0230}, {0xEF, 0232}, {0xCC, 0233}, {0xEC, 0234},
            {0x8D, 0222}, {0x9D, 0243}, {0xC5, 0241}, {0xE5, 0242}, {0xBC, 0245}, {0xBE, 0251},
            {0xD2, 0252}, {0xF2, 0254}, {0xC0, 0203}, {0xE0, 0261}, {0xD8, 0277}, {0xF8, 0272},
            {0xD9, 0262}, {0xF9, 0263}, {0xD5, 0266}, {0xF5, 0271}, {0xDB, 0201}, {0xFB, 0202},
            {0xAD, 0212},
            // PDFDocEncoding proper for characters outside Latin-1
            {0x80, 0240}, {0x82, 0221}, {0x84, 0214}, {0x89, 0213}, {0x8A, 0227}, {0x8B, 0210},
            {0x8E, 0231}, {0x91, 0217}, {0x92, 0220}, {0x93, 0215}, {0x94, 0216}, {0x96, 0205},
            {0x97, 0204}, {0x9A, 0235}, {0x9B, 0211}, {0x9E, 0236}};
        int code[256];
        std::fill(std::begin(code), std::end(code), -1);
        for (const auto& [b, c] : placed)
            code[b] = c;
        const auto& win = db::Codec::get(db::CodePage::Cp1250);
        for (int b = 0x80; b < 256; ++b) {
            if (keep[b])
                continue;
            int c = code[b];
            if (c < 0) {
                const char16_t u = win.toUnicode(static_cast<unsigned char>(b));
                if (u < 0xA1 || u > 0xFF)
                    continue;                   // not reached: every other byte is Latin-1
                c = u;
            }
            t[b] = QByteArray("\\") + QByteArray::number(c, 8).rightJustified(3, '0');
        }
        return t;
    }();
    return table;
}

// The scrambled order of the printable range: i -> (37 i + 11) mod 94 is a permutation
// because 37 and 94 share no divisor.
constexpr int kPrintableFirst = 0x21;
constexpr int kPrintableCount = 94;
int scrambleIndex(int i) { return (37 * i + 11) % kPrintableCount; }

}  // namespace

QByteArray ConvertToDosCodePage(const QByteArray& cp1250Text, int mode)
{
    if (mode < 0)
        return cp1250Text;
    QByteArray out = mapBytes(cp1250Text, winTo852());
    if (mode >= 2)
        return out;
    out = mapBytes(out, latin2ToKamenicky());
    if (mode == 1)
        return out;
    return mapBytes(out, kamenickyToAscii());
}

QByteArray ConvertToDosCodePage(const QString& text, int mode)
{
    return ConvertToDosCodePage(db::Codec::get(db::CodePage::Cp1250).encode(text), mode);
}

QByteArray ConvertFromDosCodePage(const QByteArray& dosText, int mode)
{
    if (mode <= 0)
        return dosText;
    QByteArray kamenicky = mode >= 2 ? mapBytes(dosText, latin2ToKamenicky()) : dosText;
    return mapBytes(kamenicky, kamenickyToWin());
}

QByteArray FdfEscapeText(const QByteArray& cp1250Text)
{
    const auto& table = fdfTable();
    QByteArray out;
    out.reserve(cp1250Text.size());
    for (char c : cp1250Text)
        out += table[static_cast<unsigned char>(c)];
    return out;
}

QByteArray FdfEscapeText(const QString& text)
{
    return FdfEscapeText(db::Codec::get(db::CodePage::Cp1250).encode(text));
}

QByteArray ScramblePassword(const QByteArray& text)
{
    QByteArray out = text;
    for (char& c : out) {
        const int i = static_cast<unsigned char>(c) - kPrintableFirst;
        if (i >= 0 && i < kPrintableCount)
            c = static_cast<char>(kPrintableFirst + scrambleIndex(i));
    }
    return out;
}

QByteArray UnscramblePassword(const QByteArray& text)
{
    static const std::array<char, kPrintableCount> inverse = [] {
        std::array<char, kPrintableCount> inv{};
        for (int i = 0; i < kPrintableCount; ++i)
            inv[scrambleIndex(i)] = static_cast<char>(kPrintableFirst + i);
        return inv;
    }();
    QByteArray out = text;
    for (char& c : out) {
        const int i = static_cast<unsigned char>(c) - kPrintableFirst;
        if (i >= 0 && i < kPrintableCount)
            c = inverse[i];
    }
    return out;
}

}  // namespace core
