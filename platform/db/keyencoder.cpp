#include "keyencoder.h"

#include "codec.h"
#include "collation.h"
#include "dberror.h"
#include "dbffile.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstring>

namespace db {

void appendNumberKey(double v, bool isNull, std::string& out)
{
    if (isNull) {
        out.append(9, '\0');
        return;
    }
    if (v == 0.0)
        v = 0.0;  // -0 and +0 are one key
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    // Flip so that unsigned big-endian order equals numeric order.
    bits = (bits & 0x8000000000000000ULL) ? ~bits : (bits | 0x8000000000000000ULL);
    out.push_back('\x01');
    for (int i = 7; i >= 0; --i)
        out.push_back(char((bits >> (i * 8)) & 0xFF));
}

void appendDateKey(const QDate& d, std::string& out)
{
    const quint32 n = d.isValid() ? quint32(d.toJulianDay()) : 0u;
    for (int i = 3; i >= 0; --i)
        out.push_back(char((n >> (i * 8)) & 0xFF));
}

KeyEncoder::KeyEncoder(const DbfFile& file, const std::vector<KeyPart>& parts, bool breakTies) : breakTies_(breakTies)
{
    for (const KeyPart& kp : parts) {
        Part p;
        p.field = file.fieldIndex(kp.field);
        if (p.field < 0)
            throwDbError(ErrorCode::FieldNotFound,
                         QStringLiteral("Index uvádza pole %1, ktoré tabuľka nemá.").arg(kp.field), file.path());
        p.type = file.field(p.field).type;
        p.width = file.field(p.field).width;
        p.def = kp;
        parts_.push_back(p);
    }
}

// Collation rank of every byte of a code page: a stored text becomes its key without
// being decoded into a QString first. With it the tie of every byte: the number of the
// page's characters of the same rank with a lower code, for the byte's character as
// stored and upper-cased.
namespace {
struct ByteTables {
    quint8 rank[256];
    quint8 tie[256];
    quint8 upperTie[256];
};
}  // namespace

static const ByteTables& byteTables(const Codec& codec)
{
    struct Tables {
        ByteTables page[3];
        Tables()
        {
            const CodePage pages[3] = {CodePage::Cp852, CodePage::Cp1250, CodePage::Raw};
            for (int p = 0; p < 3; ++p) {
                char16_t code[256];
                for (int b = 0; b < 256; ++b) {
                    code[b] = Codec::get(pages[p]).toUnicode(quint8(b));
                    page[p].rank[b] = collationRank(QChar(code[b]));
                }
                auto tieOf = [&](char16_t c) {
                    const quint8 r = collationRank(QChar(c));
                    int below = 0;
                    for (int b = 0; b < 256; ++b)
                        below += page[p].rank[b] == r && code[b] < c;
                    return quint8(std::min(below, 255));
                };
                for (int b = 0; b < 256; ++b) {
                    page[p].tie[b] = tieOf(code[b]);
                    page[p].upperTie[b] = tieOf(QChar::toUpper(code[b]));
                }
            }
        }
    };
    static const Tables tables;
    return tables.page[codec.codePage() == CodePage::Cp852 ? 0 : codec.codePage() == CodePage::Cp1250 ? 1 : 2];
}

static bool isTextType(char t) { return t == 'C' || t == 'M'; }

namespace {

// The ties of a key's texts, half a byte each, the first in the high half: a tie of 15 or
// more is 15 and two more halves of the rest, which keeps the order. Ties of 0 at the end
// are left out; as every key of equal texts has as many ties, a shorter tail sorts first
// exactly when the longer one goes on with zeros.
void appendTies(const quint8* ties, size_t n, std::string& out)
{
    while (n > 0 && ties[n - 1] == 0)
        --n;
    bool small = true;
    for (size_t i = 0; i < n; ++i)
        small = small && ties[i] < 15;
    if (small) {
        const size_t at = out.size();
        out.resize(at + (n + 1) / 2);
        char* o = out.data() + at;
        for (size_t i = 0; i + 1 < n; i += 2)
            *o++ = char((ties[i] << 4) | ties[i + 1]);
        if (n % 2)
            *o = char(ties[n - 1] << 4);
        return;
    }
    std::vector<quint8> halves;
    for (size_t i = 0; i < n; ++i) {
        if (ties[i] < 15) {
            halves.push_back(ties[i]);
        } else {
            halves.push_back(15);
            halves.push_back(quint8((ties[i] - 15) >> 4));
            halves.push_back(quint8((ties[i] - 15) & 15));
        }
    }
    for (size_t i = 0; i < halves.size(); i += 2)
        out.push_back(char((halves[i] << 4) | (i + 1 < halves.size() ? halves[i + 1] : 0)));
}

}  // namespace

void KeyEncoder::encodeRecord(const DbfFile& file, const char* record, std::string& out) const
{
    out.clear();
    thread_local std::vector<quint8> ties;
    ties.clear();
    for (const Part& p : parts_) {
        const DbfFieldInfo& fi = file.field(p.field);
        const char* src = record + fi.offset;
        if (isTextType(p.type)) {
            int start = 0, len = fi.width;
            if (p.def.transform == KeyPart::Transform::Substr) {
                start = std::min(fi.width, p.def.decimals - 1);
                len = std::min(fi.width - start, p.def.width);
            }
            const ByteTables& tables = byteTables(file.codec());
            const char* t = src + start;
            while (len > 0 && (t[len - 1] == ' ' || t[len - 1] == '\0'))
                --len;
            const size_t at = out.size();
            out.resize(at + size_t(len) + 1);
            char* o = out.data() + at;
            if (breakTies_) {
                const quint8* tie = p.def.transform == KeyPart::Transform::Upper ? tables.upperTie : tables.tie;
                const size_t from = ties.size();
                ties.resize(from + size_t(len));
                quint8* d = ties.data() + from;
                for (int i = 0; i < len; ++i) {
                    const quint8 b = quint8(t[i]);
                    o[i] = char(tables.rank[b]);
                    d[i] = tie[b];
                }
            } else {
                for (int i = 0; i < len; ++i)
                    o[i] = char(tables.rank[quint8(t[i])]);
            }
            o[len] = '\0';
        } else if (p.type == 'D') {
            appendDateKey(DbfFile::decodeDate(src), out);
        } else if (p.type == 'L') {
            const char c = src[0];
            out.push_back((c == 'T' || c == 't' || c == 'Y' || c == 'y') ? '\x02' : (c == 'F' || c == 'f' || c == 'N' || c == 'n') ? '\x01' : '\0');
        } else {
            bool isNull = false;
            const double v = DbfFile::decodeNumber(src, fi.width, &isNull);
            appendNumberKey(v, isNull, out);
        }
    }
    if (!ties.empty())
        appendTies(ties.data(), ties.size(), out);
}

void KeyEncoder::encodeValue(const Part& p, const Value& v, std::string& out, bool open) const
{
    if (isTextType(p.type)) {
        QString text = v.toString();
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        if (p.def.transform == KeyPart::Transform::Substr)
            text = text.left(p.def.width);
        else
            text = text.left(p.width);
        appendCollationKey(text, out);
        if (!open)
            out.push_back('\0');
    } else if (p.type == 'D') {
        appendDateKey(v.toDate(), out);
    } else if (p.type == 'L') {
        out.push_back(v.isNull() ? '\0' : (v.toBool() ? '\x02' : '\x01'));
    } else {
        appendNumberKey(v.toDouble(), v.isNull(), out);
    }
}

bool KeyEncoder::encodeFirstText(const char* utf8, int size, std::string& out) const
{
    if (parts_.empty() || !isTextType(parts_[0].type))
        return false;
    const Part& p = parts_[0];
    // As encodeValue: trailing blanks go, then the text is cut to the part's characters.
    const int limit = p.def.transform == KeyPart::Transform::Substr ? p.def.width : p.width;
    const auto* u = reinterpret_cast<const unsigned char*>(utf8);
    while (size > 0 && u[size - 1] == ' ')
        --size;
    out.clear();
    auto cont = [&](int i) { return i < size && (u[i] & 0xC0) == 0x80; };
    for (int i = 0, chars = 0; i < size && chars < limit; ++chars) {
        const unsigned c = u[i];
        char16_t ch;
        if (c < 0x80) {
            ch = char16_t(c);
            i += 1;
        } else if (c >= 0xC2 && c < 0xE0 && cont(i + 1)) {
            ch = char16_t(((c & 0x1F) << 6) | (u[i + 1] & 0x3F));
            i += 2;
        } else if ((c & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
            ch = char16_t(((c & 0x0F) << 12) | ((u[i + 1] & 0x3F) << 6) | (u[i + 2] & 0x3F));
            if (ch < 0x800 || (ch >= 0xD800 && ch < 0xE000))
                return false;  // overlong, or a surrogate
            i += 3;
        } else {
            return false;
        }
        out.push_back(char(collationRank(QChar(ch))));
    }
    out.push_back('\0');
    return true;
}

std::string KeyEncoder::encodeValues(const std::vector<Value>& values, bool partialText) const
{
    std::string out;
    const size_t n = std::min(values.size(), parts_.size());
    for (size_t i = 0; i < n; ++i)
        encodeValue(parts_[i], values[i], out, partialText && i + 1 == n);
    return out;
}

}  // namespace db
