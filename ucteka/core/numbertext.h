#pragma once
// Numbers in and out of texts: amounts typed with either decimal mark, amounts written out
// in Slovak words, the trailing counters of codes and number series, EAN-13 check digits,
// and the splitting of a postal code or a telephone prefix from the rest of a text.

#include "common/currency.h"

#include <QString>

namespace core {

// Every character other than blank, "+", "-", digits, "E" and "e" becomes ",".
QString NumberTextWithComma(const QString& text);
// Keeps "+", "-", digits, "E", "e", turns "," and "." into the process's decimal separator
// and drops everything else; raises EConvertError when the rest is no number.
common::Currency TextToCurrency(const QString& text);
// The same, 0 for an empty text or one that is no number.
common::Currency TextToCurrencyOrZero(const QString& text);

// Slovak words written together ("dvadsaťdve", "jednostopätnásťtisíc"); 0 gives "".
QString NumberInWords(qint32 n);

// The trailing counter of a code plus or minus one, keeping its zero padding ("ABC009" ->
// "ABC010"); the text is then cut from the left to at most maxLength characters.
QString IncrementTrailingNumber(const QString& text, int maxLength);
QString DecrementTrailingNumber(const QString& text, int maxLength);
// A text that sorts after every number of the series with this prefix ("FV999A").
QString SeriesUpperBound(const QString& text, int maxLength);

// The 12 digits followed by their EAN-13 check digit; a non-digit raises EConvertError.
QString Ean13CheckDigit(const QString& twelveDigits);
// A stock code made into a full EAN-13: padded to 12 digits with the firm's EAN prefix
// (PadEanBase), then its check digit.
QString MakeEan13(const QString& code, const QString& eanPrefix);

// A leading code of exactly n digits (blanks between them allowed) and the rest, as a
// postal code before its town. Without such a code, code is empty and rest the whole text.
void SplitLeadingCode(const QString& text, int n, QString& code, QString& rest);
// "02/1234567" or "02 1234567": the prefix (leading zeros stripped) and the number. Without
// "/" or a blank the text stays and prefix keeps what the caller put in.
void SplitPhonePrefix(QString& text, QString& prefix);

}  // namespace core
