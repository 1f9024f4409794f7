#pragma once
// Small shared routines on texts and number texts: signed amounts typed with the sign
// after the number, character filters, the keyboard's top row read as digits, the Latin-2
// table and the customer display's accented letters. Positions are 1-based.

#include "common/currency.h"

#include <QChar>
#include <QString>
#include <initializer_list>

namespace core {

QString IntToPaddedText(qint64 number, int width, QChar fill);
QString OnlyDigits(const QString& text);
QString DeleteDigits(const QString& text);
QString KeepDigitsAnd(const QString& text, const QString& keep);
QString KeepDigitsOnly(const QString& text);
QString TranslateChars(const QString& text, const QString& from, const QString& to);
QString SplitLastWord(QString& text);
bool StartsWithText(const QString& prefix, const QString& text);
bool EndsWithText(const QString& suffix, const QString& text);
bool ContainsText(const QString& part, const QString& text);
int CountChar(QChar c, const QString& text);
int NthCharPos(QChar c, const QString& text, int n);
QString AppendUniquePart(const QString& text, const QString& part);
bool AllCharsIn(const QString& text, const QString& set);
QString InsertBeforeExtension(const QString& fileName, const QString& insert);
QString PadEanBase(const QString& code, const QString& eanPrefix);
QString MoneyFormatMask(int decimals);
QString QuarterRoman(int quarter);
inline int IfThenInt(bool c, int a, int b) { return c ? a : b; }
inline double IfThenFloat(bool c, double a, double b) { return c ? a : b; }
bool IntInSet(int n, std::initializer_list<int> list);
bool TryTextToInt(const QString& text, int& out);
// The text with its accented letters written without diacritics (the DOS conversion's
// plain mode), so that it goes out as ASCII.
QString ToPlainAscii(const QString& text);
QString Latin2ToWin1250(const QString& text);
// setting is the customer display's code-page setting; no number raises EConvertError.
QString TranscodeByCodePageSetting(const QString& text, const QString& setting);
QChar KeyToDigit(QChar c);

// Number texts; the decimal separator is the user's (NumberFormat::process()).
void SplitCurrencySign(QString& text, common::Currency& sign);
void SplitFloatSign(QString& text, double& sign);
common::Currency SignedTextToCurrency(const QString& text, common::Currency def);
double SignedTextToFloat(const QString& text);                // EConvertError when no number
double SignedTextToFloatDef(const QString& text, double def);
QString FloatToTextSep(double number, int decimals, QChar separator);
QString NumberTextWithDot(const QString& text, int decimals);
double TextToFloat(const QString& text);
double RoundToDecimals(double number, int decimals);

}  // namespace core
