#pragma once
// The program's sort order for Slovak and Czech texts: upper and lower case together, most
// diacritics ignored, but Č, Ć, Đ, Š and Ž are letters of their own. Index keys, the SQL
// collation and the outputs that compare collation keys all use this one order.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <string>

namespace db {

// Rank of one character in the sort order, 1..collationRankCount(). Characters outside
// Windows-1250 sort by their base letter (à as a) or, without one, like '?'.
quint8 collationRank(QChar c);
int collationRankCount();

// A text of the same length in which every character is replaced by its rank; comparing
// two keys ordinally sorts their sources in the program's order.
QString CollationKey(QStringView text);

// The same key as bytes (every byte >= 1), appended to out. The key of a prefix is a prefix
// of the key, so a caller that ends a text part with 0x00 sorts shorter texts first.
void appendCollationKey(QStringView text, std::string& out);
QByteArray collationKey(QStringView text);

// By collation key first, then by code, so that 0 means identical texts. <0, 0 or >0.
int compareCollated(QStringView a, QStringView b);
// The same order for UTF-8 texts, without building strings (the SQL collation).
int compareCollatedUtf8(const char* a, int na, const char* b, int nb);

}  // namespace db
