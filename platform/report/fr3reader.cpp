#include "fr3reader.h"

#include "reporterror.h"
#include "zurreader.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <cmath>

namespace report {

namespace {

struct BandName {
    const char* element;
    BandKind kind;
};
constexpr BandName bandNames[] = {
    {"ReportTitle", BandKind::ReportTitle}, {"PageHeader", BandKind::PageHeader},
    {"GroupHeader", BandKind::GroupHeader}, {"MasterData", BandKind::MasterData},
    {"DetailData", BandKind::DetailData},   {"GroupFooter", BandKind::GroupFooter},
    {"PageFooter", BandKind::PageFooter},   {"Summary", BandKind::Summary},
};

class Reader {
public:
    Reader(const QByteArray& data, const QString& name) : xml_(data), name_(name) {}

    Report run()
    {
        Report r;
        r.kind = TemplateKind::Fr3;
        r.fileName = name_;
        if (!xml_.readNextStartElement())
            fail(QStringLiteral("Predloha nie je platný XML dokument"));
        if (xml_.name() != QLatin1String("TfrxReport"))
            fail(QStringLiteral("Koreňový prvok musí byť TfrxReport"));
        const auto a = xml_.attributes();
        r.name = a.value(QLatin1String("ReportOptions.Name")).toString();
        r.lastChange = a.value(QLatin1String("ReportOptions.LastChange")).toString();
        r.version = a.value(QLatin1String("Version")).toString();
        while (xml_.readNextStartElement()) {
            const auto n = xml_.name();
            if (n == QLatin1String("Variables"))
                readVariables(r.variables);
            else if (n == QLatin1String("Script"))
                r.script = readText();
            else if (n == QLatin1String("Page"))
                r.pages.push_back(readPage());
            else
                unknown();
        }
        checkXml();
        if (r.pages.empty())
            fail(QStringLiteral("Predloha nemá žiadnu stranu"));
        return r;
    }

private:
    [[noreturn]] void fail(const QString& message) const
    {
        throw ReportError(message, name_, int(xml_.lineNumber()));
    }
    [[noreturn]] void unknown() const
    {
        fail(QStringLiteral("Neznámy prvok „%1“").arg(xml_.name().toString()));
    }
    void checkXml() const
    {
        if (xml_.hasError())
            fail(QStringLiteral("Chybný zápis XML: %1").arg(xml_.errorString()));
    }
    QString readText()
    {
        const QString t = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        checkXml();
        return t;
    }

    double number(const QXmlStreamAttributes& a, const char* name, double def) const
    {
        const auto v = a.value(QLatin1String(name));
        if (v.isNull())
            return def;
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(d) || std::fabs(d) > 1e6)
            fail(QStringLiteral("Atribút %1 nemá číselnú hodnotu: „%2“").arg(QLatin1String(name), v.toString()));
        return d;
    }
    bool flag(const QXmlStreamAttributes& a, const char* name, bool def) const
    {
        const auto v = a.value(QLatin1String(name));
        if (v.isNull())
            return def;
        return v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    QColor color(const QXmlStreamAttributes& a, const char* name, QColor def) const
    {
        const auto v = a.value(QLatin1String(name));
        if (v.isNull())
            return def;
        QColor c = QColor::fromString(v.toString());
        if (!c.isValid())
            fail(QStringLiteral("Atribút %1 nemá platnú farbu: „%2“").arg(QLatin1String(name), v.toString()));
        return c;
    }

    void readVariables(VariableList& list)
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() != QLatin1String("item"))
                unknown();
            const auto a = xml_.attributes();
            const QString name = a.value(QLatin1String("Name")).toString();
            if (name.trimmed().isEmpty())
                fail(QStringLiteral("Premenná bez mena"));
            // A category header has no value; a variable without one is Null too.
            const auto v = a.value(QLatin1String("Value"));
            list.append(name, v.isNull() ? QString() : v.toString());
            xml_.skipCurrentElement();
        }
        checkXml();
    }

    ReportPage readPage()
    {
        ReportPage p;
        const auto a = xml_.attributes();
        p.name = a.value(QLatin1String("Name")).toString();
        PageSetup& s = p.setup;
        s.paperSize = int(number(a, "PaperSize", 9));
        s.widthMm = number(a, "PaperWidth", 210);
        s.heightMm = number(a, "PaperHeight", 297);
        s.leftMm = number(a, "LeftMargin", 10);
        s.topMm = number(a, "TopMargin", 10);
        s.rightMm = number(a, "RightMargin", 10);
        s.bottomMm = number(a, "BottomMargin", 10);
        s.landscape = a.value(QLatin1String("Orientation")) == QLatin1String("Landscape");
        if (s.widthMm <= s.leftMm + s.rightMm || s.heightMm <= s.topMm + s.bottomMm)
            fail(QStringLiteral("Okraje strany sú väčšie ako papier"));
        int headers = 0, footers = 0;
        while (xml_.readNextStartElement()) {
            const bool levelGiven = xml_.attributes().hasAttribute(QLatin1String("Level"));
            Band b = readBand();
            // Groups nest in the order they are written; footers close them innermost first.
            if (b.kind == BandKind::GroupHeader && !levelGiven)
                b.level = ++headers;
            else if (b.kind == BandKind::GroupFooter && !levelGiven)
                b.level = headers - footers++;
            p.bands.push_back(std::move(b));
        }
        checkXml();
        return p;
    }

    Band readBand()
    {
        Band b;
        b.sourceLine = int(xml_.lineNumber());
        bool known = false;
        for (const BandName& n : bandNames)
            if (xml_.name() == QLatin1String(n.element)) {
                b.kind = n.kind;
                known = true;
            }
        if (!known)
            unknown();
        const auto a = xml_.attributes();
        b.name = a.value(QLatin1String("Name")).toString();
        b.height = number(a, "Height", 0);
        b.level = int(number(a, "Level", b.kind == BandKind::DetailData ? 1 : 0));
        b.dataset = a.value(QLatin1String("Dataset")).toString();
        b.condition = a.value(QLatin1String("Condition")).toString();
        b.stretch = flag(a, "Stretch", false);
        b.startNewPage = flag(a, "StartNewPage", false);
        b.onBeforePrint = a.value(QLatin1String("OnBeforePrint")).toString();
        if (b.kind == BandKind::DetailData && (b.level < 1 || b.level > Fr3Reader::MaxDetailLevel))
            fail(QStringLiteral("Detailný pás môže mať úroveň 1 až %1").arg(Fr3Reader::MaxDetailLevel));
        if ((b.kind == BandKind::MasterData || b.kind == BandKind::DetailData) && b.dataset.isEmpty())
            fail(QStringLiteral("Dátový pás „%1“ nemá určený dataset").arg(b.name));
        if (b.kind == BandKind::GroupHeader && b.condition.trimmed().isEmpty())
            fail(QStringLiteral("Skupina „%1“ nemá podmienku").arg(b.name));
        while (xml_.readNextStartElement())
            b.objects.push_back(readObject());
        checkXml();
        return b;
    }

    ReportObject readObject()
    {
        ReportObject o;
        o.sourceLine = int(xml_.lineNumber());
        const auto n = xml_.name();
        if (n == QLatin1String("Memo")) o.kind = ObjectKind::Memo;
        else if (n == QLatin1String("Line")) o.kind = ObjectKind::Line;
        else if (n == QLatin1String("Shape")) o.kind = ObjectKind::Shape;
        else if (n == QLatin1String("Picture")) o.kind = ObjectKind::Picture;
        else if (n == QLatin1String("Barcode")) o.kind = ObjectKind::Barcode;
        else if (n == QLatin1String("QR")) o.kind = ObjectKind::QrCode;
        else unknown();
        const auto a = xml_.attributes();
        o.name = a.value(QLatin1String("Name")).toString();
        o.rect = QRectF(number(a, "Left", 0), number(a, "Top", 0), number(a, "Width", 0), number(a, "Height", 0));
        o.font.family = a.value(QLatin1String("Font.Name")).isNull() ? o.font.family : a.value(QLatin1String("Font.Name")).toString();
        o.font.pointSize = number(a, "Font.Size", o.font.pointSize);
        if (o.font.pointSize <= 0 || o.font.pointSize > 500)
            fail(QStringLiteral("Nesprávna veľkosť písma"));
        const QString style = a.value(QLatin1String("Font.Style")).toString().toLower();
        o.font.bold = style.contains(QLatin1String("bold"));
        o.font.italic = style.contains(QLatin1String("italic"));
        o.font.underline = style.contains(QLatin1String("underline"));
        const auto h = a.value(QLatin1String("HAlign"));
        o.hAlign = h == QLatin1String("Right") ? HAlign::Right : h == QLatin1String("Center") ? HAlign::Center : HAlign::Left;
        const auto v = a.value(QLatin1String("VAlign"));
        o.vAlign = v == QLatin1String("Bottom") ? VAlign::Bottom : v == QLatin1String("Center") ? VAlign::Center : VAlign::Top;
        o.wordWrap = flag(a, "WordWrap", true);
        o.stretch = flag(a, "Stretch", false);
        const QString frame = a.value(QLatin1String("Frame")).toString();
        o.frame = (frame.contains(QLatin1Char('L')) ? FrameLeft : 0) | (frame.contains(QLatin1Char('T')) ? FrameTop : 0)
                | (frame.contains(QLatin1Char('R')) ? FrameRight : 0) | (frame.contains(QLatin1Char('B')) ? FrameBottom : 0);
        o.frameWidth = number(a, "FrameWidth", 1);
        o.frameColor = color(a, "FrameColor", Qt::black);
        o.fillColor = color(a, "Fill", QColor());
        o.textColor = color(a, "Color", Qt::black);
        o.displayFormat = a.value(QLatin1String("DisplayFormat")).toString();
        o.visible = flag(a, "Visible", true);
        o.onBeforePrint = a.value(QLatin1String("OnBeforePrint")).toString();
        o.pictureFile = a.value(QLatin1String("File")).toString();
        if (o.kind == ObjectKind::Shape) {
            static const char* shapes[] = {"Rectangle", "RoundRectangle", "Ellipse", "Triangle", "Diamond", "Diagonal1", "Diagonal2"};
            const auto k = a.value(QLatin1String("Kind"));
            for (int i = 0; i < 7; ++i)
                if (k == QLatin1String(shapes[i]))
                    o.shape = ShapeKind(i);
        }
        if (o.kind == ObjectKind::Barcode || o.kind == ObjectKind::QrCode) {
            o.text = a.value(QLatin1String("Text")).toString();
            xml_.skipCurrentElement();
        } else {
            o.text = readText();
        }
        return o;
    }

    QXmlStreamReader xml_;
    QString name_;
};

}  // namespace

Report Fr3Reader::read(const QByteArray& data, const QString& templateName)
{
    if (data.size() > MaxSize)
        throw ReportError(QStringLiteral("Predloha je príliš veľká"), templateName);
    return Reader(data, templateName).run();
}

static QByteArray readTemplateBytes(const QString& path, qint64 maxSize)
{
    const QString name = QFileInfo(path).fileName();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Predlohu nie je možné otvoriť: %1").arg(f.errorString()), name);
    if (f.size() > maxSize)
        throw ReportError(QStringLiteral("Predloha je príliš veľká"), name);
    return f.readAll();
}

Report Fr3Reader::readFile(const QString& path)
{
    return read(readTemplateBytes(path, MaxSize), QFileInfo(path).fileName());
}

Report ZurReader::readFile(const QString& path)
{
    return read(readTemplateBytes(path, MaxSize), QFileInfo(path).fileName());
}

Report loadTemplate(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("fr3"))
        return Fr3Reader::readFile(path);
    if (ext == QLatin1String("zur") || ext == QLatin1String("ptv"))
        return ZurReader::readFile(path);
    throw ReportError(QStringLiteral("Neznámy druh predlohy"), QFileInfo(path).fileName());
}

}  // namespace report
