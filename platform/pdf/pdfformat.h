#pragma once
// Number and string forms shared by the PDF profiles.

#include <QByteArray>

namespace pdf {

// Fixed point with the given decimals and a point; never "-0.00".
QByteArray fixed(double value, int decimals);
// Every byte as two uppercase hexadecimal digits.
QByteArray hexUpper(const QByteArray& bytes);
// The bytes of a literal string, escaped: LF as \n, CR as \r, parentheses and backslash with a
// backslash; every other byte stays raw.
QByteArray escapeLiteral(const QByteArray& bytes);

}  // namespace pdf
