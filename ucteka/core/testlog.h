#pragma once
// The diagnostic log "test.log" in the program folder.

#include <QDateTime>
#include <QString>

namespace core {

// Appends one line: [date ][time   ]text[  elapsed since mark1[  elapsed since mark2]];
// "FREE" writes an empty line. File errors raise EOSError.
void WriteTestLog(const QString& programFolder, const QString& text, bool deleteFirst, bool withDate,
                  const QDateTime& mark1, const QDateTime& mark2, bool withTime,
                  const QDateTime& now = QDateTime::currentDateTime());

}  // namespace core
