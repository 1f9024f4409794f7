#include "pagemodel.h"

namespace report {

static QString n1(double v)
{
    return QString::number(v, 'f', 1);
}

static QString frameText(int f)
{
    QString s;
    if (f & FrameLeft) s += QLatin1Char('L');
    if (f & FrameTop) s += QLatin1Char('T');
    if (f & FrameRight) s += QLatin1Char('R');
    if (f & FrameBottom) s += QLatin1Char('B');
    return s;
}

QString PageModel::dumpPage(const LaidOutPage& page, int number)
{
    QString out = QStringLiteral("page %1 %2x%3\n").arg(number).arg(n1(page.size.width()), n1(page.size.height()));
    for (const Primitive& p : page.items) {
        const QString box = QStringLiteral("%1,%2 %3x%4").arg(n1(p.rect.x()), n1(p.rect.y()), n1(p.rect.width()), n1(p.rect.height()));
        switch (p.kind) {
        case PrimitiveKind::Text: {
            QStringList texts;
            for (const TextLine& l : p.lines)
                texts << l.text;
            QString style = QString::number(p.font.pointSize);
            if (p.font.bold) style += QLatin1Char('b');
            if (p.font.italic) style += QLatin1Char('i');
            out += QStringLiteral("  text %1 %2/%3").arg(box, p.font.family, style);
            if (p.frame)
                out += QStringLiteral(" frame=") + frameText(p.frame);
            if (!p.lines.empty())
                out += QStringLiteral(" @%1,%2").arg(n1(p.lines.front().baseline.x()), n1(p.lines.front().baseline.y()));
            out += QStringLiteral(": ") + texts.join(QStringLiteral(" | ")) + QLatin1Char('\n');
            break;
        }
        case PrimitiveKind::Line:
            out += QStringLiteral("  line %1,%2 %3,%4 w%5\n").arg(n1(p.line.x1()), n1(p.line.y1()), n1(p.line.x2()), n1(p.line.y2()), n1(p.penWidth));
            break;
        case PrimitiveKind::Rect: out += QStringLiteral("  rect %1\n").arg(box); break;
        case PrimitiveKind::RoundRect: out += QStringLiteral("  roundrect %1\n").arg(box); break;
        case PrimitiveKind::Ellipse: out += QStringLiteral("  ellipse %1\n").arg(box); break;
        case PrimitiveKind::Polygon: out += QStringLiteral("  polygon %1 points=%2\n").arg(box).arg(p.polygon.size()); break;
        case PrimitiveKind::Image: out += QStringLiteral("  image %1: %2\n").arg(box, p.data); break;
        case PrimitiveKind::Barcode: out += QStringLiteral("  barcode %1: %2\n").arg(box, p.data); break;
        case PrimitiveKind::QrCode: out += QStringLiteral("  qr %1: %2\n").arg(box, p.data); break;
        }
    }
    return out;
}

QString PageModel::dump() const
{
    QString out;
    for (int i = 0; i < pageCount(); ++i)
        out += dumpPage(pages[size_t(i)], i + 1);
    return out;
}

}  // namespace report
