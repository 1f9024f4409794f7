#pragma once
// Byte texts for older partner programs and form files: Windows-1250 to and from the DOS
// code pages 852 (Latin-2) and 895 (Kamenický) or plain ASCII, the escaping of a text for
// an FDF literal string, and the scrambling of stored passwords. Also the program's sort
// key, which is the table engine's.

#include "db/collation.h"

#include <QByteArray>
#include <QString>

namespace core {

using db::CollationKey;

// Mode < 0: unchanged; 0: ASCII letters; 1: Kamenický; >= 2: Latin-2 (852).
QByteArray ConvertToDosCodePage(const QByteArray& cp1250Text, int mode);
// The same for a text not yet in Windows-1250 (characters it lacks become "?").
QByteArray ConvertToDosCodePage(const QString& text, int mode);
// Mode <= 0: unchanged; 1: from Kamenický; >= 2: from Latin-2. The result is Windows-1250.
QByteArray ConvertFromDosCodePage(const QByteArray& dosText, int mode);

// The body of an FDF/PDF literal string: "(", ")" and "\" escaped, the letters of the form
// font's encoding written as "\ooo".
QByteArray FdfEscapeText(const QByteArray& cp1250Text);
QByteArray FdfEscapeText(const QString& text);

// A fixed substitution of the printable ASCII range (0x21-0x7E) that keeps a stored
// password out of plain sight; it is no protection against a reader of the program.
QByteArray ScramblePassword(const QByteArray& text);
QByteArray UnscramblePassword(const QByteArray& text);

}  // namespace core
