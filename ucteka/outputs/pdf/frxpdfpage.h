#pragma once
// One page of a report PDF: the page model's primitives turned into drawing operators in
// the document's content cache (text as text, shapes as paths, pictures and codes as inline
// JPEG), and at save time the page object and its content stream.

#include "report/pagemodel.h"

#include <QByteArray>

namespace pdf {
class ObjectWriter;
}

namespace outputs {

class TfrxPDFFile;

class TfrxPDFPage {
public:
    TfrxPDFPage(TfrxPDFFile& parent, const QSizeF& sizeInPixels, int index, qint64 streamOffset);

    void AddObject(const report::Primitive& object);
    void SaveToStream(pdf::ObjectWriter& out);

    int FIndex = 0;
    qint64 FStreamOffset = 0;
    qint64 FStreamSize = 0;
    double FWidth = 0, FHeight = 0;   // points

    // Page points of a report position.
    double PdfX(double x) const { return x * 0.75; }
    double PdfY(double y) const { return FHeight - y * 0.75; }
    QByteArray ColorToPdf(const QColor& color);

private:
    void op(const QByteArray& line);
    void drawText(const report::Primitive& p);
    void drawFrame(const report::Primitive& p, double L, double T, double W, double H);
    void drawLine(const report::Primitive& p);
    void drawShape(const report::Primitive& p);
    void drawPicture(const report::Primitive& p);
    QByteArray pt(double x, double y) const;

    TfrxPDFFile& FParent;
    QByteArray out_;
    QColor FLastColor = Qt::black;
    QByteArray FLastColorResult = "0 0 0";
};

}  // namespace outputs
