#pragma once
// The laid-out pages: positioned primitives in 96-dpi pixels from the top-left corner of the
// paper, text already wrapped into lines with their baselines. Every renderer (preview, print,
// JPEG, PDF) paints from this one model, so they agree.

#include "reportmodel.h"

#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QSizeF>

#include <vector>

namespace report {

enum class PrimitiveKind { Text, Line, Rect, RoundRect, Ellipse, Polygon, Image, Barcode, QrCode };

struct TextLine {
    QPointF baseline;            // left end of the baseline
    QString text;
};

struct Primitive {
    PrimitiveKind kind = PrimitiveKind::Text;
    QString objectName;
    QRectF rect;                 // the object's box on the page (text, shapes, pictures, codes)
    QLineF line;                 // lines
    QPolygonF polygon;           // triangles, diamonds
    std::vector<TextLine> lines; // text
    ReportFont font;
    QColor textColor = Qt::black;
    QColor penColor = Qt::black;
    double penWidth = 1;
    QColor fillColor;            // invalid: no fill
    int frame = FrameNone;       // text boxes: which sides are drawn
    QString data;                // picture path, bar-code or QR payload
    int rotation = 0;            // text: degrees counter-clockwise about the line's centre
};

struct LaidOutPage {
    QSizeF size;                 // the paper in pixels
    std::vector<Primitive> items;
};

class PageModel {
public:
    std::vector<LaidOutPage> pages;
    int pageCount() const { return int(pages.size()); }
    // One line per primitive, numbers with one decimal: the form tests compare.
    QString dump() const;
    static QString dumpPage(const LaidOutPage& page, int number);
};

}  // namespace report
