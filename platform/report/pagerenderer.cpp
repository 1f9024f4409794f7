#include "pagerenderer.h"

#include "textmeasure.h"

#include <QPainter>

namespace report {

static void paintText(QPainter& painter, const Primitive& p, double deviceDpi)
{
    if (p.fillColor.isValid())
        painter.fillRect(p.rect, p.fillColor);
    painter.setFont(fontFor(p.font, deviceDpi));
    painter.setPen(p.textColor);
    for (const TextLine& l : p.lines)
        painter.drawText(l.baseline, l.text);
    if (p.frame) {
        painter.setPen(QPen(p.penColor, p.penWidth));
        const QRectF& r = p.rect;
        if (p.frame & FrameLeft) painter.drawLine(r.topLeft(), r.bottomLeft());
        if (p.frame & FrameTop) painter.drawLine(r.topLeft(), r.topRight());
        if (p.frame & FrameRight) painter.drawLine(r.topRight(), r.bottomRight());
        if (p.frame & FrameBottom) painter.drawLine(r.bottomLeft(), r.bottomRight());
    }
}

// Bar codes and QR codes are drawn by their own step; until then a framed box shows the payload.
static void paintPlaceholder(QPainter& painter, const Primitive& p, double deviceDpi)
{
    painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(p.rect);
    ReportFont small;
    small.pointSize = 6;
    painter.setFont(fontFor(small, deviceDpi));
    painter.setPen(Qt::gray);
    painter.drawText(p.rect, Qt::AlignCenter | Qt::TextWrapAnywhere, p.data);
}

void PageRenderer::paint(QPainter& painter, const LaidOutPage& page, double deviceDpi)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Primitive& p : page.items) {
        painter.setPen(QPen(p.penColor, p.penWidth));
        painter.setBrush(p.fillColor.isValid() ? QBrush(p.fillColor) : QBrush(Qt::NoBrush));
        switch (p.kind) {
        case PrimitiveKind::Text: paintText(painter, p, deviceDpi); break;
        case PrimitiveKind::Line: painter.drawLine(p.line); break;
        case PrimitiveKind::Rect: painter.drawRect(p.rect); break;
        case PrimitiveKind::RoundRect: painter.drawRoundedRect(p.rect, 6, 6); break;
        case PrimitiveKind::Ellipse: painter.drawEllipse(p.rect); break;
        case PrimitiveKind::Polygon: painter.drawPolygon(p.polygon); break;
        case PrimitiveKind::Image: {
            const QImage image(p.data);
            if (image.isNull())
                paintPlaceholder(painter, p, deviceDpi);
            else
                painter.drawImage(p.rect, image);
            break;
        }
        case PrimitiveKind::Barcode:
        case PrimitiveKind::QrCode: paintPlaceholder(painter, p, deviceDpi); break;
        }
    }
    painter.restore();
}

QImage PageRenderer::toImage(const LaidOutPage& page, double zoom)
{
    QImage image((page.size * zoom).toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(3780 * zoom));
    image.setDotsPerMeterY(qRound(3780 * zoom));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(zoom, zoom);
    paint(painter, page, image.logicalDpiY());
    return image;
}

}  // namespace report
