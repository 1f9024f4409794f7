#include "frxpdffont.h"

#include "frxpdffile.h"

#include "db/codec.h"
#include "pdf/deflate.h"
#include "pdf/objectwriter.h"
#include "pdf/pdferror.h"

namespace outputs {

namespace {

const db::Codec& cp1250()
{
    return db::Codec::get(db::CodePage::Cp1250);
}

}  // namespace

TfrxPDFFont::TfrxPDFFont(TfrxPDFFile& parent, const report::ReportFont& font, int index, const pdf::FontLocator& locator)
    : FIndex(index), FParent(parent), FFont(font)
{
    auto file = locator(font.family, font.bold, font.italic);
    if (!file)
        file = locator(QStringLiteral("Arial"), font.bold, font.italic);
    if (!file)
        throw pdf::PdfError(QStringLiteral("Error on get font info"));
    face_ = std::make_unique<pdf::FontFace>(*file, [](uchar b) { return cp1250().toUnicode(b); });
}

QByteArray TfrxPDFFont::encode(const QString& text) const
{
    return cp1250().encode(text);
}

double TfrxPDFFont::width(const QByteArray& bytes, double pointSize) const
{
    return face_->advance(bytes) * pointSize / 1000.0;
}

int TfrxPDFFont::CharsetToCodePage(int charset)
{
    switch (charset) {
    case 2: return 42;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 852;   // the OEM code page of a Central European system
    default: return 1252;
    }
}

QByteArray TfrxPDFFont::PdfFontName(const report::ReportFont& font)
{
    QString name = font.family;
    name.replace(QLatin1Char(' '), QLatin1String("#20"));
    name.replace(QLatin1Char('('), QLatin1String("#28"));
    name.replace(QLatin1Char(')'), QLatin1String("#29"));
    if (font.bold && font.italic)
        name += QLatin1String(",BoldItalic");
    else if (font.bold)
        name += QLatin1String(",Bold");
    else if (font.italic)
        name += QLatin1String(",Italic");
    QByteArray out;
    for (QChar c : name) {
        if (c.unicode() & 0x80)
            out += '#' + QByteArray::number(c.unicode() & 0xFF, 16).toUpper().rightJustified(2, '0');
        else
            out += cp1250().encode(QString(c));
    }
    return out;
}

const QByteArray& TfrxPDFFont::centralEuropeanDifferences()
{
    static const QByteArray text =
        "/Differences [128 /Euro 140 /Sacute /Tcaron /Zcaron /Zacute"
        " 156 /sacute /tcaron /zcaron /zacute 161 /caron /breve /Lslash"
        " 165 /Aogonek 170 /Scedilla 175 /Zdotaccent 178 /ogonek /lslash"
        " 185 /aogonek /scedilla 188 /Lcaron /hungarumlaut /lcaron /zdotaccent /Racute"
        " 195 /Abreve 197 /Lacute /Cacute 200 /Ccaron 202 /Eogonek 204 /Ecaron 207 /Dcaron /Dslash"
        " 209 /Nacute /Ncaron /Oacute 213 /Ohungarumlaut 216 /Rcaron /Uring 219 /Uhungarumlaut"
        " 222 /Tcedilla 224 /racute 227 /abreve 229 /lacute /cacute /ccedilla /ccaron"
        " 234 /eogonek 236 /ecaron 239 /dcaron /dmacron /nacute /ncaron 245 /ohungarumlaut"
        " 248 /rcaron /uring 251 /uhungarumlaut 254 /tcedilla /dotaccent]";
    return text;
}

void TfrxPDFFont::SaveToStream(pdf::ObjectWriter& out)
{
    FFontDCnt = FParent.FFontDCnt;
    const int first = FParent.FStartFonts + FFontDCnt;
    const bool embedded = FParent.FEmbedded;
    FParent.FFontDCnt += embedded ? 3 : 2;
    const QByteArray name = PdfFontName(FFont);
    const pdf::FontMetrics& m = face_->metrics();
    auto num = [](int v) { return QByteArray::number(v); };

    out.beginObject(first);
    out.line("<<");
    out.line("/Type /Font");
    out.line("/Name /F" + num(FIndex - 1));
    out.line("/BaseFont /" + name);
    out.line("/Subtype /TrueType");
    out.line("/Encoding <</Type/Encoding /BaseEncoding /WinAnsiEncoding");
    out.line(centralEuropeanDifferences() + ">>");
    out.line("/FontDescriptor " + num(first + 1) + " 0 R");
    out.line("/FirstChar " + num(m.firstChar));
    out.line("/LastChar " + num(m.lastChar));
    QByteArray widths = "/Widths [";
    for (int w : m.widths)
        widths += num(w) + ' ';
    out.line(widths + ']');
    out.line(">>");
    out.line("endobj");

    out.beginObject(first + 1);
    out.line("<<");
    out.line("/Type /FontDescriptor");
    out.line("/FontName /" + name);
    out.line("/Flags 32");
    out.line("/FontBBox [" + num(m.bboxLeft) + ' ' + num(m.bboxBottom) + ' ' + num(m.bboxRight) + ' ' + num(m.bboxTop) + " ]");
    out.line("/ItalicAngle " + num(m.italicAngle));
    out.line("/Ascent " + num(m.ascent));
    out.line("/Descent " + num(m.descent));
    out.line("/Leading " + num(m.leading));
    out.line("/CapHeight " + num(m.capHeight));
    out.line("/StemV " + num(m.stemV));
    out.line("/AvgWidth " + num(m.avgWidth));
    out.line("/MaxWidth " + num(m.maxWidth));
    out.line("/MissingWidth " + num(m.avgWidth));
    if (embedded)
        out.line("/FontFile2 " + num(first + 2) + " 0 R");
    out.line(">>");
    out.line("endobj");

    if (embedded) {
        const QByteArray raw = face_->fileBytes();
        QByteArray packed = pdf::deflate(raw, 9);
        packed = FParent.cryptBytes(packed, first + 2);
        out.beginObject(first + 2);
        out.line("<< /Length " + num(int(packed.size())) + " /Filter /FlateDecode /Length1 " + num(int(raw.size())) + " >>");
        out.line("stream");
        out.write(packed);
        out.line();
        out.line("endstream");
        out.line("endobj");
    }
}

}  // namespace outputs
