#pragma once
// Small shared helpers: unique work-file names, version numbers, ANSI and hexadecimal
// texts, quoted-field splitting, the simple tag markup of notices and the stored form of
// profile passwords.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

enum TProxyMode { prxmAuto, prxmDirect, prxmCustom };

// Four parts of a version text; the first is the most significant.
struct TVersionNumbers {
    quint16 major = 0, minor = 0, release = 0, build = 0;
    bool operator==(const TVersionNumbers&) const = default;
};

QString UniqueRandomFilePath(const QString& folder, const QString& extension, int digits, const QString& prefix);
qint32 MaxNines(int n);
void ClearReadOnly(const QString& fileName);
bool ForceDeleteFile(const QString& fileName);
TVersionNumbers ParseVersion(const QString& text);

// The system's ANSI code page is Windows-1250 for the languages the program serves.
QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);
QString AnsiToHex(const QByteArray& bytes);
QByteArray HexToAnsi(const QString& hex);   // empty for an odd length or a non-hex digit

QString ExtractField(const QString& text, const QString& delimiters, int fieldNo, bool keepQuotes,
                     const QString& quotes);
int CountFields(const QString& text, const QString& delimiters, const QString& quotes);
QString CopyFrom(const QString& text, int position);
int FirstPosOfAny(const QString& text, const QStringList& what);

// An RGB colour 0xRRGGBB; none stands for the window-text colour.
using TRichColor = std::optional<quint32>;
TRichColor HtmlColorToColor(const QString& rrggbb);

enum class TRichAlign { Left, Center, Right };

// One stretch of formatted text, as a rich-text control would receive it.
struct TRichTextRun {
    QString text;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    TRichColor color;      // none: the control's default
    int size = 0;          // 0: the control's default
    TRichAlign align = TRichAlign::Left;
    bool bullet = false;
};

// Reads <b>, <i>, <s>/<strike>, <ul>, <align=...>, <font color=.. size=..>, <br>, <tab> and
// returns the plain text; with runs given (the control), the formatted runs are appended there.
QString HtmlToRichText(std::vector<TRichTextRun>* runs, const QString& text, bool clear);

// Stored form of a secret: hexadecimal digits of a marker byte 1 and the scrambled bytes
// with a check character. Scrambled, not encrypted.
QString EncodeStoredSecret(const QString& secret);
QString DecodeStoredSecret(const QString& stored);
