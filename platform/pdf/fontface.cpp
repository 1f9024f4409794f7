#include "fontface.h"

#include "pdferror.h"

#include <QFile>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <mutex>

namespace pdf {

namespace {

const char* const kFontInfoError = "Error on get font info";

}  // namespace

std::optional<FontFile> locateWithFontconfig(const QString& family, bool bold, bool italic)
{
    static std::mutex mutex;   // fontconfig's default configuration is shared
    const std::lock_guard lock(mutex);
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return std::nullopt;
    std::optional<FontFile> out;
    FcChar8* path = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        out = FontFile{QString::fromUtf8(reinterpret_cast<const char*>(path)), index};
    }
    FcPatternDestroy(match);
    return out;
}

FontFace::FontFace(const FontFile& file, const std::function<char16_t(uchar)>& toUnicode) : file_(file)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library))
        throw PdfError(QString::fromLatin1(kFontInfoError));
    FT_Face face = nullptr;
    const QByteArray path = QFile::encodeName(file.path);
    if (FT_New_Face(library, path.constData(), file.faceIndex, &face) || !FT_IS_SCALABLE(face)) {
        if (face)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
        throw PdfError(QString::fromLatin1(kFontInfoError));
    }
    const double unit = 1000.0 / face->units_per_EM;
    auto scaled = [unit](double v) { return int(std::lround(v * unit)); };

    for (int code = metrics_.firstChar; code <= metrics_.lastChar; ++code) {
        const FT_UInt glyph = FT_Get_Char_Index(face, toUnicode(uchar(code)));
        int width = 0;
        if (glyph && !FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE))
            width = scaled(face->glyph->metrics.horiAdvance);
        metrics_.widths.push_back(width);
    }
    metrics_.bboxLeft = scaled(face->bbox.xMin);
    metrics_.bboxBottom = scaled(face->bbox.yMin);
    metrics_.bboxRight = scaled(face->bbox.xMax);
    metrics_.bboxTop = scaled(face->bbox.yMax);
    metrics_.ascent = scaled(face->ascender);
    metrics_.descent = scaled(face->descender);
    metrics_.maxWidth = scaled(face->max_advance_width);
    int weight = 400;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2) {
        weight = os2->usWeightClass;
        metrics_.avgWidth = scaled(os2->xAvgCharWidth);
        metrics_.capHeight = scaled(os2->usWinAscent + os2->usWinDescent);
        metrics_.leading = scaled(os2->usWinAscent + os2->usWinDescent - face->units_per_EM);
    } else {
        metrics_.avgWidth = metrics_.maxWidth / 2;
        metrics_.capHeight = metrics_.ascent - metrics_.descent;
    }
    if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST)))
        metrics_.italicAngle = int(std::lround(post->italicAngle / 65536.0 * 10));
    metrics_.stemV = int(std::lround(std::pow(weight / 65.0, 2))) + 50;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

FontFace::~FontFace() = default;

QByteArray FontFace::fileBytes() const
{
    QFile f(file_.path);
    if (!f.open(QIODevice::ReadOnly))
        throw PdfError(QString::fromLatin1(kFontInfoError));
    return f.readAll();
}

double FontFace::advance(const QByteArray& bytes) const
{
    double sum = 0;
    for (char c : bytes)
        sum += metrics_.width(uchar(c));
    return sum;
}

}  // namespace pdf
