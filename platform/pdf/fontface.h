#pragma once
// A font's metrics in thousandths of an em for the codes 32 to 255 of a single-byte code page,
// and its file. Families resolve through fontconfig ("Arial" finds the metric-compatible
// Liberation Sans); metrics come from FreeType.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pdf {

struct FontFile {
    QString path;
    int faceIndex = 0;
};

// The file of a family and style; nothing when no font can stand in for it.
using FontLocator = std::function<std::optional<FontFile>(const QString& family, bool bold, bool italic)>;
std::optional<FontFile> locateWithFontconfig(const QString& family, bool bold, bool italic);

struct FontMetrics {
    int firstChar = 32;
    int lastChar = 255;
    std::vector<int> widths;   // firstChar .. lastChar
    int bboxLeft = 0, bboxBottom = 0, bboxRight = 0, bboxTop = 0;
    int italicAngle = 0;       // tenths of a degree
    int ascent = 0, descent = 0, leading = 0, capHeight = 0;
    int stemV = 0, avgWidth = 0, maxWidth = 0;
    int width(uchar code) const
    {
        return code >= firstChar && code <= lastChar ? widths[size_t(code - firstChar)] : avgWidth;
    }
};

class FontFace {
public:
    // toUnicode: the character of each byte of the text's code page. Throws PdfError
    // ("Error on get font info") when the file cannot be read as a font.
    FontFace(const FontFile& file, const std::function<char16_t(uchar)>& toUnicode);
    ~FontFace();

    const FontMetrics& metrics() const { return metrics_; }
    const FontFile& file() const { return file_; }
    // The whole font file.
    QByteArray fileBytes() const;
    // The advance of the bytes in thousandths of an em.
    double advance(const QByteArray& bytes) const;

private:
    FontFile file_;
    FontMetrics metrics_;
};

}  // namespace pdf
