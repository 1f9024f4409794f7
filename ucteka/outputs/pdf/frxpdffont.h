#pragma once
// One font of a report PDF: a simple TrueType font in the Central European encoding, its
// metrics from the font file that stands in for the family, the file itself embedded on request.

#include "pdf/fontface.h"
#include "report/reportmodel.h"

namespace pdf {
class ObjectWriter;
}

namespace outputs {

class TfrxPDFFile;

class TfrxPDFFont {
public:
    // Throws pdf::PdfError ("Error on get font info") when neither the family nor "Arial"
    // can be found.
    TfrxPDFFont(TfrxPDFFile& parent, const report::ReportFont& font, int index, const pdf::FontLocator& locator);

    const report::ReportFont& font() const { return FFont; }
    int FIndex = 0;      // 1-based; the resource name is "/F" + (FIndex - 1)
    int FFontDCnt = 0;   // relative number of the first object, set when saved
    // The Windows character set the text is written in (Central European).
    int charset() const { return 238; }

    // The text's bytes in the font's code page.
    QByteArray encode(const QString& text) const;
    // The width of the bytes at the point size, in points.
    double width(const QByteArray& bytes, double pointSize) const;

    // Object numbers are the document's FStartFonts + the document's running font counter.
    void SaveToStream(pdf::ObjectWriter& out);

    static QByteArray PdfFontName(const report::ReportFont& font);
    static const QByteArray& centralEuropeanDifferences();
    static int CharsetToCodePage(int charset);

private:
    TfrxPDFFile& FParent;
    report::ReportFont FFont;
    std::unique_ptr<pdf::FontFace> face_;
};

}  // namespace outputs
