#pragma once
// The file-name grammar of report templates. Characters are counted from 1 as in the names
// themselves: 1-2 the agenda's prefix, 3-4 the output number, 5 "_" (or the part of a
// multi-part line template), then for designer templates (".fr3") the kind letter or digit
// and a two-digit number, for line templates (".zur", ".ptv") the part count, the kind and
// a one-digit number.

#include <QString>
#include <QStringList>

namespace outputs {

namespace TemplateName {

// The character at a 1-based position, or a null character past the end.
QChar at(const QString& name, int position);

bool isFr3(const QString& name);
// The line kind: ".zur" or a user layout's ".ptv".
bool isLineKind(const QString& name);
// True when the text, trimmed and compared without case, is ".zur" or ".fr3".
bool IsTemplateExt(const QString& text);

// Shipped with the program (a digit where a user's copy has its letter).
bool isBuiltIn(const QString& name);
// Characters 7 and 8 are "99": the template prints without data.
bool isNoData(const QString& name);
// The part count of a line template (character 6), 1 when it is no digit 1-4.
int partCount(const QString& name);
// The files of a line template's parts, in print order: the name itself, then character 5
// replaced by "2", "3", "4" up to the part count.
QStringList partNames(const QString& name);
// Whether a print may use the name: "_" in place 5 and, in place 6, a digit 1-9 (line
// templates) or a digit or an ASCII letter (designer templates).
bool validPrintName(const QString& name, bool designer);
// The output's key: prefix, output number and "_" (the first five characters).
inline QString outputKey(const QString& name) { return name.left(5); }
// The two-digit output number of an output (0-based ordinal given).
QString outputNumber(int ordinal);

}  // namespace TemplateName

}  // namespace outputs
