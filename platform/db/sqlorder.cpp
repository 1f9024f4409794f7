#include "sqlorder.h"

#include "codec.h"
#include "collation.h"
#include "dbffile.h"
#include "keyencoder.h"
#include "keysort.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace db {

namespace {

bool isTextField(char t) { return t == 'C'; }

// The stored text of a C field as SQL sees it: trailing blanks and NULs dropped.
int trimmedLength(const char* p, int width)
{
    while (width > 0 && (p[width - 1] == ' ' || p[width - 1] == '\0'))
        --width;
    return width;
}

// Texts with the same collation key differ only in character codes: the first differing
// code decides, column by column, as COLLATE SK breaks the tie.
int compareCodes(const DbfFile& f, const std::vector<int>& columns, const char* a, const char* b)
{
    const Codec& codec = f.codec();
    for (int c : columns) {
        const DbfFieldInfo& fi = f.field(c);
        if (!isTextField(fi.type))
            continue;
        const char* pa = a + fi.offset;
        const char* pb = b + fi.offset;
        const int n = std::min(trimmedLength(pa, fi.width), trimmedLength(pb, fi.width));
        for (int i = 0; i < n; ++i) {
            const char16_t ca = codec.toUnicode(quint8(pa[i])), cb = codec.toUnicode(quint8(pb[i]));
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
    }
    return 0;
}

}  // namespace

bool sqlOrderable(const DbfFile& file, int column)
{
    if (column < 0 || column >= file.fieldCount())
        return false;
    const char t = file.field(column).type;
    return t == 'C' || t == 'N' || t == 'F' || t == 'D' || t == 'L';
}

std::vector<quint32> sqlOrder(DbfFile& file, const std::vector<int>& columns)
{
    quint8 ranks[256];
    for (int b = 0; b < 256; ++b)
        ranks[b] = collationRank(QChar(file.codec().toUnicode(quint8(b))));
    // The key of a row: per column its collation key and an end mark (texts), or the
    // order-preserving form of its number, date or logical. A text followed by other columns
    // adds its character codes, so that texts tying on the collation key stay apart; the
    // last column's ties are broken afterwards.
    const Codec& codec = file.codec();
    auto appendKey = [&](const char* rec, std::string& out) {
        for (size_t k = 0; k < columns.size(); ++k) {
            const DbfFieldInfo& fi = file.field(columns[k]);
            const char* p = rec + fi.offset;
            switch (fi.type) {
            case 'C': {
                const int n = trimmedLength(p, fi.width);
                for (int i = 0; i < n; ++i)
                    out.push_back(char(ranks[quint8(p[i])]));
                out.push_back('\0');
                for (int i = 0; k + 1 < columns.size() && i < n; ++i) {
                    const char16_t u = codec.toUnicode(quint8(p[i]));
                    out.push_back(char(u >> 8));
                    out.push_back(char(u & 0xFF));
                }
                break;
            }
            case 'D':
                if (sqlDateDigits(p)) {
                    out.push_back('\1');
                    out.append(p, 8);
                } else {
                    out.push_back('\0');
                }
                break;
            case 'L': out.push_back(char(sqlLogical(p[0]) + 1)); break;
            default: {
                bool isNull = false;
                double v = DbfFile::decodeNumber(p, fi.width, &isNull);
                if (fi.decimals == 0)
                    v = double(qint64(v));   // SQL sees the integer
                appendNumberKey(v, isNull, out);
                break;
            }
            }
        }
    };
    const quint32 n = file.recordCount();
    std::string arena, key;
    std::vector<quint32> offset(size_t(n) + 1);   // key of record r: [offset[r-1], offset[r])
    KeySort sorted;
    sorted.reserve(n);
    for (quint32 r = 1; r <= n; ++r) {
        const char* rec = file.record(r);
        if (rec && rec[0] != '*') {
            key.clear();
            appendKey(rec, key);
            sorted.add(r, key);
            arena += key;
        }
        offset[r] = quint32(arena.size());
    }
    auto keyOf = [&](quint32 r) { return std::string_view(arena).substr(offset[r - 1], offset[r] - offset[r - 1]); };
    sorted.sort(keyOf);
    std::vector<quint32> out(sorted.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = sorted.at(i);
    // Runs of equal keys are in record order; where their texts differ, by code.
    const bool anyText = std::any_of(columns.begin(), columns.end(), [&](int c) { return isTextField(file.field(c).type); });
    const size_t len = size_t(file.recordLength());
    for (size_t i = 0; anyText && i < out.size();) {
        size_t j = i + 1;
        bool differ = false;
        const std::string first(file.record(out[i]), len);
        for (; j < out.size() && keyOf(out[j]) == keyOf(out[i]); ++j)
            differ = differ || compareCodes(file, columns, first.data(), file.record(out[j])) != 0;
        if (differ) {
            std::vector<std::string> recs;
            for (size_t k = i; k < j; ++k)
                recs.emplace_back(file.record(out[k]), len);
            std::vector<size_t> pos(j - i);
            for (size_t k = 0; k < pos.size(); ++k)
                pos[k] = k;
            std::stable_sort(pos.begin(), pos.end(), [&](size_t a, size_t b) {
                return compareCodes(file, columns, recs[a].data(), recs[b].data()) < 0;
            });
            std::vector<quint32> run(j - i);
            for (size_t k = 0; k < pos.size(); ++k)
                run[k] = out[i + pos[k]];
            std::copy(run.begin(), run.end(), out.begin() + ptrdiff_t(i));
        }
        i = j;
    }
    return out;
}

}  // namespace db
