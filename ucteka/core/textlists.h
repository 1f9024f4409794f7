#pragma once
// Semicolon-separated text read into rows, and splitting, joining and numeric sorting of
// string lists.

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <vector>

namespace core {

using TCSVData = std::vector<std::vector<QString>>;

// From the stream's start, one row per line. A double quote toggles quoting and is dropped;
// ";" outside quotes ends a field; quoting carries over into the next line. Text with a
// UTF-8 byte-order mark is UTF-8, any other Windows-1250.
void ParseSemicolonCsv(QIODevice& stream, TCSVData& data);
// The parts between separators; a last part only when it is not empty.
QStringList SplitToList(const QString& text, const QString& separator);
// Each item behind the prefix, joined by the separator.
QString JoinList(const QStringList& list, const QString& separator, const QString& prefix);
// For a custom sort: numerically when either item is a whole number (an item that is none
// counts as the number its leading digits make, else 0), otherwise by locale.
int CompareNumericItems(const QStringList& list, int index1, int index2);

}  // namespace core
