#pragma once
// Text and number helpers of the editor. Conversions to and from the ANSI code page are
// explicit Windows-1250, never the process locale.

#include "common/currency.h"

#include <QByteArray>
#include <QString>

namespace daxel {

QByteArray AnsiFromText(const QString& text);
QString TextFromAnsi(const QByteArray& ansi);
char WideCharToAnsiByte(QChar c);

bool IsBlank(const QString& text);
QString Spaces(int count);
QString PadRight(const QString& text, int count);
QString PadLeft(const QString& text, int count);
int LastCharPos(QChar c, const QString& text);   // from 1; 0 when none
QChar UpCaseChar(QChar c);

// Exact decimal rounding of an amount: half away from zero to `digits` decimals (at most 4).
common::Currency RoundHalfUp(int digits, common::Currency value);
// Toward plus infinity to a whole number.
common::Currency CeilToWhole(common::Currency value);

// "(major.minor.release)" of the program's version; "(0.0.0)" when it has none.
QString GetProgramVersionText(const QString& version);
QString GetProgramVersionText();

}  // namespace daxel
