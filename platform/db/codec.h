#pragma once
// Bytes of a dBase table <-> text. Firm tables are code page 852, temporary and print
// tables Windows-1250; Raw maps every byte to U+0000..U+00FF so foreign files round-trip.

#include "db/tabledef.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <memory>
#include <string>

namespace db {

class Codec {
public:
    static const Codec& get(CodePage codePage);

    // The code page a table's language-driver byte (header offset 29) names; unknown or 0: fallback.
    static CodePage fromLanguageDriver(quint8 ldid, CodePage fallback);
    // The byte written into new tables: 0x87 for 852, 0xC8 for 1250, 0 for Raw.
    static quint8 languageDriver(CodePage codePage);

    CodePage codePage() const { return codePage_; }

    QString decode(const char* p, int n) const;
    // Trailing blanks and NULs dropped: the read path of C fields.
    QString decodeTrimmed(const char* p, int n) const;

    // Appends the bytes as UTF-8, trailing blanks and NULs dropped (the SQL read path).
    void appendUtf8Trimmed(const char* p, int n, std::string& out) const;

    // Writes exactly width bytes, padded with blanks. Returns false and leaves out untouched
    // when the text needs more than width bytes. Characters the code page lacks become '?'.
    bool encodeInto(QStringView text, char* out, int width) const;
    QByteArray encode(QStringView text) const;
    // True when the character has a byte of its own (a best-fit substitute does not count).
    bool canEncode(QChar c) const;

    char16_t toUnicode(unsigned char byte) const { return toUnicode_[byte]; }
    char fromUnicode(char16_t c) const;

    Codec(const Codec&) = delete;
    Codec& operator=(const Codec&) = delete;

private:
    explicit Codec(CodePage codePage);

    CodePage codePage_;
    char16_t toUnicode_[256];
    char utf8_[256][4];          // each byte's character as UTF-8
    unsigned char utf8Len_[256];
    // Exact reverse mapping for U+0000..kReverseSize-1; 0 means "none" except for U+0000.
    static constexpr int kReverseSize = 0x2600;
    std::unique_ptr<unsigned char[]> fromUnicode_;
};

}  // namespace db
