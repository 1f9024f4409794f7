#include "frxpdfpage.h"

#include "frxpdffile.h"

#include "pdf/deflate.h"
#include "pdf/objectwriter.h"
#include "pdf/pdfformat.h"
#include "report/pagerenderer.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <cmath>

namespace outputs {

namespace {

QByteArray f2(double v)
{
    return pdf::fixed(v, 2);
}

// The engine draws every frame line solid.
const QByteArray kSolid = "[] 0 d";

}  // namespace

TfrxPDFPage::TfrxPDFPage(TfrxPDFFile& parent, const QSizeF& sizeInPixels, int index, qint64 streamOffset)
    : FIndex(index), FStreamOffset(streamOffset), FWidth(sizeInPixels.width() * 0.75),
      FHeight(sizeInPixels.height() * 0.75), FParent(parent)
{
}

void TfrxPDFPage::op(const QByteArray& line)
{
    out_ += line;
    out_ += "\r\n";
}

QByteArray TfrxPDFPage::pt(double x, double y) const
{
    return f2(PdfX(x)) + ' ' + f2(PdfY(y));
}

QByteArray TfrxPDFPage::ColorToPdf(const QColor& color)
{
    if (color == FLastColor)
        return FLastColorResult;
    QByteArray text;
    if (color == QColor(Qt::black))
        text = "0 0 0";
    else if (color == QColor(Qt::white))
        text = "1 1 1";
    else
        text = f2(color.red() / 255.0) + ' ' + f2(color.green() / 255.0) + ' ' + f2(color.blue() / 255.0);
    FLastColor = color;
    FLastColorResult = text;
    return text;
}

void TfrxPDFPage::AddObject(const report::Primitive& p)
{
    out_.clear();
    switch (p.kind) {
    case report::PrimitiveKind::Text: drawText(p); break;
    case report::PrimitiveKind::Line: drawLine(p); break;
    case report::PrimitiveKind::Rect:
    case report::PrimitiveKind::RoundRect:
    case report::PrimitiveKind::Ellipse:
    case report::PrimitiveKind::Polygon: drawShape(p); break;
    case report::PrimitiveKind::Image:
    case report::PrimitiveKind::Barcode:
    case report::PrimitiveKind::QrCode: drawPicture(p); break;
    }
    if (!out_.isEmpty())
        FParent.cache().append(out_);
}

void TfrxPDFPage::drawFrame(const report::Primitive& p, double L, double T, double W, double H)
{
    if (!p.frame || !p.penColor.isValid() || p.penColor.alpha() == 0)
        return;
    const QByteArray x1 = f2(PdfX(L)), y1 = f2(PdfY(T)), x2 = f2(PdfX(L + W)), y2 = f2(PdfY(T + H));
    op(ColorToPdf(p.penColor) + " RG");
    auto side = [&](const QByteArray& ax, const QByteArray& ay, const QByteArray& bx, const QByteArray& by) {
        op(kSolid);
        op(f2(p.penWidth * 0.75) + " w");
        op(ax + ' ' + ay + " m");
        op(bx + ' ' + by + " l");
        op("S");
    };
    if (p.frame & report::FrameTop) side(x1, y1, x2, y1);
    if (p.frame & report::FrameRight) side(x2, y1, x2, y2);
    if (p.frame & report::FrameBottom) side(x1, y2, x2, y2);
    if (p.frame & report::FrameLeft) side(x1, y1, x1, y2);
}

void TfrxPDFPage::drawText(const report::Primitive& p)
{
    const double L = p.rect.left(), T = p.rect.top(), W = p.rect.width(), H = p.rect.height();
    const double fw = p.frame ? p.penWidth : 0;
    op("q");
    op(f2(PdfX(L - fw)) + ' ' + f2(PdfY(T + H + fw)) + ' ' + f2((2 * fw + W) * 0.75) + ' ' + f2((2 * fw + H) * 0.75) + " re");
    op("W");
    op("n");
    if (p.fillColor.isValid() && p.fillColor.alpha() > 0) {
        op(ColorToPdf(p.fillColor) + " rg");
        op(f2(PdfX(L)) + ' ' + f2(PdfY(T + H)) + ' ' + f2(W * 0.75) + ' ' + f2(H * 0.75) + " re");
        op("f");
    }
    drawFrame(p, L, T, W, H);
    if (!p.lines.empty()) {
        const int position = FParent.AddFont(p.font);
        const TfrxPDFFont& font = FParent.font(position);
        const double size = p.font.pointSize;
        const QColor color = p.textColor.isValid() ? p.textColor : QColor(Qt::black);
        op("/F" + QByteArray::number(position) + ' ' + QByteArray::number(qRound(size)) + " Tf");
        op(ColorToPdf(color) + " rg");
        for (const report::TextLine& line : p.lines) {
            const QString text = line.text.trimmed();
            if (text.isEmpty())
                continue;
            const QByteArray bytes = font.encode(text);
            const qsizetype lead = line.text.indexOf(text);
            double x = PdfX(line.baseline.x()) + font.width(font.encode(line.text.left(lead)), size);
            const double y = PdfY(line.baseline.y());
            const double lw = font.width(bytes, size);
            op("BT");
            if (p.rotation <= 0) {
                op(f2(x) + ' ' + f2(y) + " Td");
            } else {
                const double r = p.rotation * M_PI / 180.0, c = std::cos(r), s = std::sin(r);
                op(f2(c) + ' ' + f2(s) + ' ' + f2(-s) + ' ' + f2(c) + ' ' + f2(x - c * lw / 2 + lw / 2) + ' '
                   + f2(y - s * lw / 2) + " Tm");
            }
            op('<' + pdf::hexUpper(bytes) + "> Tj");
            op("ET");
            if (p.font.underline && p.rotation <= 0) {
                op(ColorToPdf(color) + " RG");
                op(f2(0.08 * size) + " w");
                op(f2(x) + ' ' + f2(y - 0.12 * size) + " m");
                op(f2(x + lw) + ' ' + f2(y - 0.12 * size) + " l");
                op("S");
            }
        }
    }
    op("Q");
}

void TfrxPDFPage::drawLine(const report::Primitive& p)
{
    op(kSolid);
    op(ColorToPdf(p.penColor) + " RG");
    op(f2(p.penWidth * 0.75) + " w");
    op(pt(p.line.x1(), p.line.y1()) + " m");
    op(pt(p.line.x2(), p.line.y2()) + " l");
    op("S");
}

void TfrxPDFPage::drawShape(const report::Primitive& p)
{
    const double L = p.rect.left(), T = p.rect.top(), W = p.rect.width(), H = p.rect.height();
    const bool filled = p.fillColor.isValid() && p.fillColor.alpha() > 0;
    op(kSolid);
    op(ColorToPdf(p.penColor) + " RG");
    op(f2(p.penWidth * 0.75) + " w");
    if (filled)
        op(ColorToPdf(p.fillColor) + " rg");
    const QByteArray end = filled ? "B" : "S";
    auto c = [&](double ax, double ay, double bx, double by, double ex, double ey) {
        op(pt(ax, ay) + ' ' + pt(bx, by) + ' ' + pt(ex, ey) + " c");
    };
    switch (p.kind) {
    case report::PrimitiveKind::Rect:
        op(f2(PdfX(L)) + ' ' + f2(PdfY(T + H)));
        op(f2(W * 0.75) + ' ' + f2(H * 0.75) + " re");
        break;
    case report::PrimitiveKind::RoundRect: {
        const double q = 7.48, r = q / 2;   // the engine's rounded corners have no size of their own
        op(pt(L + q, T + H) + " m");
        op(pt(L + W - q, T + H) + " l");
        c(L + W - r, T + H, L + W, T + H - r, L + W, T + H - q);
        op(pt(L + W, T + q) + " l");
        c(L + W, T + r, L + W - r, T, L + W - q, T);
        op(pt(L + q, T) + " l");
        c(L + r, T, L, T + r, L, T + q);
        op(pt(L, T + H - q) + " l");
        c(L, T + H - r, L + r, T + H, L + q, T + H);
        break;
    }
    case report::PrimitiveKind::Ellipse: {
        const double rx = W / 2, ry = H / 2, k1 = 1.5522847498, k0 = 0.4477152502;
        op(pt(L + 2 * rx, T + ry) + " m");
        c(L + 2 * rx, T + ry * k1, L + rx * k1, T + 2 * ry, L + rx, T + 2 * ry);
        c(L + rx * k0, T + 2 * ry, L, T + ry * k1, L, T + ry);
        c(L, T + ry * k0, L + rx * k0, T, L + rx, T);
        c(L + rx * k1, T, L + 2 * rx, T + ry * k0, L + 2 * rx, T + ry);
        break;
    }
    default: {
        if (p.polygon.isEmpty())
            return;
        QByteArray path = pt(p.polygon[0].x(), p.polygon[0].y()) + " m";
        for (qsizetype i = 1; i < p.polygon.size(); ++i)
            path += ' ' + pt(p.polygon[i].x(), p.polygon[i].y()) + " l";
        path += ' ' + pt(p.polygon[0].x(), p.polygon[0].y()) + " l";
        op(path);
        break;
    }
    }
    op(end);
}

void TfrxPDFPage::drawPicture(const report::Primitive& p)
{
    const double L = p.rect.left(), T = p.rect.top(), W = p.rect.width(), H = p.rect.height();
    if (W <= 0 || H <= 0)
        return;
    if (p.objectName.compare(QLatin1String("_pagebackground"), Qt::CaseInsensitive) == 0 && !FParent.FBackground)
        return;
    const bool barcode = p.kind == report::PrimitiveKind::Barcode;
    const bool code = barcode || p.kind == report::PrimitiveKind::QrCode;
    int s = FParent.FPrintOpt ? 3 : 1;
    int offset = 0;
    if (barcode && !FParent.FPrintOpt) {
        s = 2;
        offset = 2;
    }
    QImage image(qRound(s * W) + s, qRound(s * H) + s, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        report::LaidOutPage single;
        single.size = QSizeF(W, H);
        report::Primitive alone = p;
        alone.frame = report::FrameNone;
        single.items.push_back(alone);
        QPainter painter(&image);
        painter.translate(-qRound(L * s) + offset, -qRound(T * s));
        painter.scale(s, s);
        report::PageRenderer::paint(painter, single, 96.0 * s);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(code ? 85 : 80);
    writer.write(image);

    op("q");
    op(f2(W * 0.75) + " 0 0 " + f2(H * 0.75) + ' ' + f2(PdfX(L)) + ' ' + f2(PdfY(T + H)) + " cm");
    op("BI");
    op("/W " + QByteArray::number(image.width()));
    op("/H " + QByteArray::number(image.height()));
    op("/CS /RGB");
    op("/BPC 8");
    op("/I true");
    op("/F [/DCT]");
    out_ += "ID ";
    out_ += jpeg;
    op({});
    op("EI");
    op("Q");
    drawFrame(p, L, T, W, H);
}

void TfrxPDFPage::SaveToStream(pdf::ObjectWriter& out)
{
    const int n = FParent.FStartPages + 2 * (FIndex - 1);
    out.beginObject(n);
    out.line("<<");
    out.line("/Type /Page");
    out.line("/Parent " + QByteArray::number(FParent.FPagesRoot) + " 0 R");
    out.line("/MediaBox [0 0 " + f2(FWidth) + ' ' + f2(FHeight) + " ]");
    if (FIndex == 1 && FParent.signed_())
        out.line("/Annots " + QByteArray::number(FParent.FPageAnnotIndex) + " 0 R");
    out.line("/Resources <<");
    out.line("/Font <<");
    for (int i = 0; i < FParent.fontCount(); ++i)
        out.line("/F" + QByteArray::number(i) + ' ' + QByteArray::number(FParent.FStartFonts + FParent.font(i).FFontDCnt) + " 0 R");
    out.line(">>");
    out.line("/XObject <<");
    out.line(">>");
    out.line("/ProcSet [/PDF /Text /ImageC ]");
    out.line(">>");
    out.line("/Contents " + QByteArray::number(n + 1) + " 0 R");
    out.line(">>");
    out.line("endobj");

    const QByteArray raw = FParent.cache().read(FStreamOffset, FStreamSize);
    QByteArray data = FParent.FCompressed ? pdf::deflate(raw, 1) : raw;
    data = FParent.cryptBytes(data, n + 1);
    out.beginObject(n + 1);
    if (FParent.FCompressed)
        out.line("<< /Filter /FlateDecode /Length " + QByteArray::number(data.size()) + " /Length1 "
                 + QByteArray::number(raw.size()) + " >>");
    else
        out.line("<< /Length " + QByteArray::number(data.size()) + " >>");
    out.line("stream");
    out.write(data);
    if (FParent.FCompressed)
        out.line();
    out.line("endstream");
    out.line("endobj");
}

}  // namespace outputs
