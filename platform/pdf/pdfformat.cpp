#include "pdfformat.h"

#include <cmath>
#include <cstdio>

namespace pdf {

QByteArray fixed(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    if (std::fabs(value) * scale < 0.5)
        value = 0;   // a rounded negative zero reads as a sign error in diffs
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return QByteArray(buf);
}

QByteArray hexUpper(const QByteArray& bytes)
{
    return bytes.toHex().toUpper();
}

QByteArray escapeLiteral(const QByteArray& bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + 8);
    for (char c : bytes) {
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '(': case ')': case '\\': out += '\\'; out += c; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace pdf
