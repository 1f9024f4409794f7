#include "fr3writer.h"

#include "reporterror.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace report {

namespace {

QString num(double v)
{
    return QString::number(v, 'g', 12);
}

const char* bandElement(BandKind k)
{
    switch (k) {
    case BandKind::ReportTitle: return "ReportTitle";
    case BandKind::PageHeader: return "PageHeader";
    case BandKind::GroupHeader: return "GroupHeader";
    case BandKind::MasterData: return "MasterData";
    case BandKind::DetailData: return "DetailData";
    case BandKind::GroupFooter: return "GroupFooter";
    case BandKind::PageFooter: return "PageFooter";
    case BandKind::Summary: return "Summary";
    }
    return "MasterData";
}

const char* objectElement(ObjectKind k)
{
    switch (k) {
    case ObjectKind::Memo: return "Memo";
    case ObjectKind::Line: return "Line";
    case ObjectKind::Shape: return "Shape";
    case ObjectKind::Picture: return "Picture";
    case ObjectKind::Barcode: return "Barcode";
    case ObjectKind::QrCode: return "QR";
    }
    return "Memo";
}

void optional(QXmlStreamWriter& w, const char* name, const QString& value)
{
    if (!value.isEmpty())
        w.writeAttribute(QLatin1String(name), value);
}

void writeObject(QXmlStreamWriter& w, const ReportObject& o)
{
    const ReportObject def;
    w.writeStartElement(QLatin1String(objectElement(o.kind)));
    optional(w, "Name", o.name);
    w.writeAttribute(QStringLiteral("Left"), num(o.rect.x()));
    w.writeAttribute(QStringLiteral("Top"), num(o.rect.y()));
    w.writeAttribute(QStringLiteral("Width"), num(o.rect.width()));
    w.writeAttribute(QStringLiteral("Height"), num(o.rect.height()));
    if (o.kind == ObjectKind::Shape) {
        static const char* shapes[] = {"Rectangle", "RoundRectangle", "Ellipse", "Triangle", "Diamond", "Diagonal1", "Diagonal2"};
        w.writeAttribute(QStringLiteral("Kind"), QLatin1String(shapes[int(o.shape)]));
    }
    if (o.font.family != def.font.family)
        w.writeAttribute(QStringLiteral("Font.Name"), o.font.family);
    if (o.font.pointSize != def.font.pointSize)
        w.writeAttribute(QStringLiteral("Font.Size"), num(o.font.pointSize));
    QStringList style;
    if (o.font.bold) style << QStringLiteral("bold");
    if (o.font.italic) style << QStringLiteral("italic");
    if (o.font.underline) style << QStringLiteral("underline");
    optional(w, "Font.Style", style.join(QLatin1Char(',')));
    if (o.hAlign != HAlign::Left)
        w.writeAttribute(QStringLiteral("HAlign"), o.hAlign == HAlign::Right ? QStringLiteral("Right") : QStringLiteral("Center"));
    if (o.vAlign != VAlign::Top)
        w.writeAttribute(QStringLiteral("VAlign"), o.vAlign == VAlign::Bottom ? QStringLiteral("Bottom") : QStringLiteral("Center"));
    if (!o.wordWrap)
        w.writeAttribute(QStringLiteral("WordWrap"), QStringLiteral("0"));
    if (o.stretch)
        w.writeAttribute(QStringLiteral("Stretch"), QStringLiteral("1"));
    QString frame;
    if (o.frame & FrameLeft) frame += QLatin1Char('L');
    if (o.frame & FrameTop) frame += QLatin1Char('T');
    if (o.frame & FrameRight) frame += QLatin1Char('R');
    if (o.frame & FrameBottom) frame += QLatin1Char('B');
    optional(w, "Frame", frame);
    if (o.frameWidth != def.frameWidth)
        w.writeAttribute(QStringLiteral("FrameWidth"), num(o.frameWidth));
    if (o.frameColor != def.frameColor)
        w.writeAttribute(QStringLiteral("FrameColor"), o.frameColor.name());
    if (o.fillColor.isValid())
        w.writeAttribute(QStringLiteral("Fill"), o.fillColor.name());
    if (o.textColor != def.textColor)
        w.writeAttribute(QStringLiteral("Color"), o.textColor.name());
    optional(w, "DisplayFormat", o.displayFormat);
    if (!o.visible)
        w.writeAttribute(QStringLiteral("Visible"), QStringLiteral("0"));
    optional(w, "OnBeforePrint", o.onBeforePrint);
    optional(w, "File", o.pictureFile);
    if (o.kind == ObjectKind::Barcode || o.kind == ObjectKind::QrCode)
        optional(w, "Text", o.text);
    else if (!o.text.isEmpty())
        w.writeCharacters(o.text);
    w.writeEndElement();
}

void writeBand(QXmlStreamWriter& w, const Band& b)
{
    w.writeStartElement(QLatin1String(bandElement(b.kind)));
    optional(w, "Name", b.name);
    w.writeAttribute(QStringLiteral("Height"), num(b.height));
    if (b.kind == BandKind::DetailData || b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter)
        w.writeAttribute(QStringLiteral("Level"), QString::number(b.level));
    optional(w, "Dataset", b.dataset);
    optional(w, "Condition", b.condition);
    if (b.stretch)
        w.writeAttribute(QStringLiteral("Stretch"), QStringLiteral("1"));
    if (b.startNewPage)
        w.writeAttribute(QStringLiteral("StartNewPage"), QStringLiteral("1"));
    optional(w, "OnBeforePrint", b.onBeforePrint);
    for (const ReportObject& o : b.objects)
        writeObject(w, o);
    w.writeEndElement();
}

}  // namespace

QByteArray Fr3Writer::write(const Report& r)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument(QStringLiteral("1.0"), false);
    w.writeStartElement(QStringLiteral("TfrxReport"));
    optional(w, "Version", r.version);
    // Name directly before LastChange: the title scan reads from one to the other.
    w.writeAttribute(QStringLiteral("ReportOptions.Name"), r.name);
    w.writeAttribute(QStringLiteral("ReportOptions.LastChange"), r.lastChange);
    if (!r.variables.isEmpty()) {
        w.writeStartElement(QStringLiteral("Variables"));
        for (const Variable& v : r.variables.entries()) {
            w.writeEmptyElement(QStringLiteral("item"));
            w.writeAttribute(QStringLiteral("Name"), v.name);
            if (!v.value.isNull())
                w.writeAttribute(QStringLiteral("Value"), v.value);
        }
        w.writeEndElement();
    }
    if (!r.script.isEmpty())
        w.writeTextElement(QStringLiteral("Script"), r.script);
    for (const ReportPage& p : r.pages) {
        w.writeStartElement(QStringLiteral("Page"));
        optional(w, "Name", p.name);
        const PageSetup& s = p.setup;
        w.writeAttribute(QStringLiteral("PaperSize"), QString::number(s.paperSize));
        w.writeAttribute(QStringLiteral("PaperWidth"), num(s.widthMm));
        w.writeAttribute(QStringLiteral("PaperHeight"), num(s.heightMm));
        w.writeAttribute(QStringLiteral("LeftMargin"), num(s.leftMm));
        w.writeAttribute(QStringLiteral("TopMargin"), num(s.topMm));
        w.writeAttribute(QStringLiteral("RightMargin"), num(s.rightMm));
        w.writeAttribute(QStringLiteral("BottomMargin"), num(s.bottomMm));
        if (s.landscape)
            w.writeAttribute(QStringLiteral("Orientation"), QStringLiteral("Landscape"));
        for (const Band& b : p.bands)
            writeBand(w, b);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

void Fr3Writer::writeFile(const Report& report, const QString& path)
{
    QSaveFile f(path);
    const QByteArray data = write(report);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        throw ReportError(QStringLiteral("Predlohu nie je možné uložiť: %1").arg(f.errorString()), QFileInfo(path).fileName());
}

}  // namespace report
