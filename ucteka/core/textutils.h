#pragma once
// Text helpers shared by the whole program: padding and fitting to fixed widths (a text
// that does not fit is marked with "*"), picking digits out of texts and the comma lists
// that reports and filters use for "one of these codes".

#include <QChar>
#include <QString>

namespace core {

// --- Padding and fitting --------------------------------------------------------------
// Side -1 pads on the left, anything else on the right; the fill text is added whole.
QString PadText(const QString& text, const QString& fill, int side, int width);
// Longer texts keep their last width - 1 characters behind "*".
QString PadLeftTo(const QString& text, int width, QChar fill);
// Longer texts keep their first width - 1 characters followed by "*".
QString PadRightTo(const QString& text, int width, QChar fill);
QString PadLeftZeros(const QString& text, int width);
QString PadRightZeros(const QString& text, int width);
QString PadLeftSpaces(const QString& text, int width);
QString PadRightSpaces(const QString& text, int width);
// Padded with blanks, then cut to the first width characters.
QString FitRightAligned(const QString& text, int width);
QString FitLeftAligned(const QString& text, int width);

// --- Picking and replacing ------------------------------------------------------------
QString LeftText(const QString& text, int n);
QString RightText(const QString& text, int n);
// position is 1-based.
QString ReplaceAt(const QString& text, int position, int count, const QString& insert);
QString ReplaceAllText(const QString& text, const QString& oldText, const QString& newText);
QString ReplaceAllNoCase(const QString& text, const QString& oldText, const QString& newText);
QString IfThenString(bool condition, const QString& text1, const QString& text2);
QString StripLeadingZeros(const QString& text);
QString StripTrailingDigits(const QString& text);
QString LeadingDigits(const QString& text);
QString ExtractDigits(const QString& text, int n);
QString DigitsOnly(const QString& text);
QString StripNonDigits(const QString& text);
QString KeepNumberChars(const QString& text);
QString RemoveSpaces(const QString& text);
QString SafeFileName(const QString& text);
bool IsAllDigits(const QString& text);
bool IsBlank(const QString& text);
// n < 1: one or more digits; else exactly n digits. A blank text gives blankResult.
bool IsDigitsOfLength(const QString& text, int n, bool blankResult);

// --- Comma lists ",A,B," --------------------------------------------------------------
QString NormalizeCommaList(const QString& text);
QString NormalizeCommaListUpper(const QString& text);
// The upper-case word of the all-items entry, ",VŠETKY,".
QString AllItemsCommaEntry();
bool NotInFilterList(const QString& value, const QString& normalizedList);
// "ALL" stays; otherwise 'A','B' with apostrophes doubled, for an SQL IN list.
QString QuotedCommaList(const QString& text);

}  // namespace core
