#include "zurreader.h"

#include "db/codec.h"
#include "reporterror.h"

#include <QStringDecoder>

namespace report {

QStringList ZurReader::splitLine(const QString& line)
{
    QStringList out;
    QString field;
    bool quoted = false, wasQuoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.trimmed().isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
            field.clear();
        } else if (c == QLatin1Char(',')) {
            out << (wasQuoted ? field : field.trimmed());
            field.clear();
            wasQuoted = false;
        } else if (!wasQuoted) {
            field += c;
        }
    }
    if (quoted)
        throw ReportError(QStringLiteral("Neukončený text v úvodzovkách"));
    out << (wasQuoted ? field : field.trimmed());
    return out;
}

namespace {

class LineReader {
public:
    LineReader(Report& r, const QString& name) : r_(r), name_(name) {}

    [[noreturn]] void fail(const QString& message) const { throw ReportError(message, name_, line_); }

    int integer(const QStringList& f, int i, int lo, int hi) const
    {
        if (i >= f.size())
            fail(QStringLiteral("Riadku chýba pole č. %1").arg(i + 1));
        bool ok = false;
        const int v = f[i].toInt(&ok);
        if (!ok || v < lo || v > hi)
            fail(QStringLiteral("Pole č. %1 nie je celé číslo od %2 do %3: „%4“").arg(i + 1).arg(lo).arg(hi).arg(f[i]));
        return v;
    }
    double decimal(const QStringList& f, int i) const
    {
        if (i >= f.size())
            fail(QStringLiteral("Riadku chýba pole č. %1").arg(i + 1));
        bool ok = false;
        const double v = QString(f[i]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || v < 0 || v > 10000)
            fail(QStringLiteral("Pole č. %1 nie je číslo: „%2“").arg(i + 1).arg(f[i]));
        return v;
    }

    static BandKind bandOf(QChar letter, bool& ok)
    {
        ok = true;
        switch (letter.toUpper().unicode()) {
        case 'T': return BandKind::ReportTitle;
        case 'H': return BandKind::PageHeader;
        case 'S': return BandKind::GroupHeader;
        case 'D': return BandKind::MasterData;
        case 'Z': return BandKind::GroupFooter;
        case 'P': return BandKind::PageFooter;
        case 'K': return BandKind::Summary;
        default: ok = false; return BandKind::MasterData;
        }
    }

    Band& band(QChar letter, int level)
    {
        bool ok = false;
        BandKind kind = bandOf(letter, ok);
        if (!ok)
            fail(QStringLiteral("Neznámy druh riadku „%1“").arg(letter));
        if (kind == BandKind::MasterData && level > 0)
            kind = BandKind::DetailData;
        ReportPage& p = r_.pages.front();
        for (Band& b : p.bands)
            if (b.kind == kind && b.level == level)
                return b;
        Band b;
        b.kind = kind;
        b.level = level;
        b.sourceLine = line_;
        b.name = QString(letter.toUpper()) + QString::number(level);
        p.bands.push_back(b);
        return p.bands.back();
    }

    void info(const QStringList& f)
    {
        const int kind = integer(f, 1, 0, 99);
        switch (kind) {
        case 0:
            if (f.size() < 3)
                fail(QStringLiteral("Riadku chýba názov zostavy"));
            if (r_.name.isEmpty())
                r_.name = f[2];
            return;
        case 1: {
            PageSetup& s = r_.pages.front().setup;
            s.paperSize = integer(f, 2, 0, 999);
            s.widthMm = decimal(f, 3);
            s.heightMm = decimal(f, 4);
            s.leftMm = decimal(f, 5);
            s.topMm = decimal(f, 6);
            s.rightMm = decimal(f, 7);
            s.bottomMm = decimal(f, 8);
            s.landscape = f.size() > 9 && f[9] == QLatin1String("1");
            if (s.widthMm <= s.leftMm + s.rightMm || s.heightMm <= s.topMm + s.bottomMm)
                fail(QStringLiteral("Okraje strany sú väčšie ako papier"));
            return;
        }
        case 2: {
            if (f.size() < 5 || f[2].size() != 1)
                fail(QStringLiteral("Riadok výšky pásu má byť I,2,pás,úroveň,výška"));
            Band& b = band(f[2][0], integer(f, 3, 0, ZurReader::MaxDetailLevel));
            b.height = decimal(f, 4);
            b.stretch = f.size() > 5 && f[5] == QLatin1String("1");
            return;
        }
        case 3: {
            const int level = integer(f, 2, 0, ZurReader::MaxDetailLevel);
            if (f.size() < 4 || f[3].isEmpty())
                fail(QStringLiteral("Riadku chýba názov datasetu"));
            band(QLatin1Char('D'), level).dataset = f[3];
            return;
        }
        case 4: {
            const int group = integer(f, 2, 1, 99);
            if (f.size() < 4 || f[3].trimmed().isEmpty())
                fail(QStringLiteral("Skupine %1 chýba výraz").arg(group));
            r_.groups.push_back({group, f[3]});
            band(QLatin1Char('S'), group).condition = f[3];
            return;
        }
        default:
            return;   // other info lines belong to the layout editor and do not change the print
        }
    }

    void item(const QStringList& f)
    {
        if (f[0].size() != 1)
            fail(QStringLiteral("Neznámy druh riadku „%1“").arg(f[0]));
        if (f.size() < 15)
            fail(QStringLiteral("Riadok položky má mať 15 polí, má %1").arg(f.size()));
        const int kind = integer(f, 1, 1, 6);
        const int level = integer(f, 2, 0, 99);
        Band& b = band(f[0][0], b_level(f[0][0], level));
        ReportObject o;
        o.sourceLine = line_;
        static constexpr ObjectKind kinds[] = {ObjectKind::Memo, ObjectKind::Line, ObjectKind::Shape,
                                               ObjectKind::Picture, ObjectKind::Barcode, ObjectKind::QrCode};
        o.kind = kinds[kind - 1];
        o.rect = QRectF(integer(f, 3, -10000, 10000), integer(f, 4, -10000, 10000), integer(f, 5, 0, 10000), integer(f, 6, 0, 10000));
        // The older templates name fonts by their Central European variant ("Arial CE").
        o.font.family = f[7].endsWith(QLatin1String(" CE")) ? f[7].chopped(3) : f[7];
        o.font.pointSize = integer(f, 8, 1, 200);
        o.font.bold = integer(f, 9, 0, 1);
        o.font.italic = integer(f, 10, 0, 1);
        const int align = integer(f, 11, 0, 2);
        o.hAlign = align == 1 ? HAlign::Right : align == 2 ? HAlign::Center : HAlign::Left;
        o.frame = integer(f, 12, 0, 15);
        o.text = f[14];
        if (o.kind == ObjectKind::Picture)
            o.pictureFile = o.text;
        b.objects.push_back(o);
        // A band without an explicit height is as high as its lowest item.
        b.height = std::max(b.height, o.rect.bottom());
    }

    // Groups and details keep their level; the other bands have one each.
    static int b_level(QChar letter, int level)
    {
        const QChar l = letter.toUpper();
        return l == QLatin1Char('S') || l == QLatin1Char('Z') || l == QLatin1Char('D') ? level : 0;
    }

    void line(const QString& text, int number)
    {
        line_ = number;
        if (text.trimmed().isEmpty())
            return;
        QStringList f;
        try {
            f = ZurReader::splitLine(text);
        } catch (const ReportError& e) {
            fail(e.message());
        }
        if (f[0] == QLatin1String("I"))
            info(f);
        else if (f[0] == QLatin1String("F"))
            r_.functions.push_back({f.value(1), f.value(7)});
        else
            item(f);
    }

    void checkDetails() const
    {
        const ReportPage& p = r_.pages.front();
        for (const Band& b : p.bands)
            if ((b.kind == BandKind::DetailData || b.kind == BandKind::MasterData) && b.dataset.isEmpty())
                throw ReportError(QStringLiteral("Dátový pás úrovne %1 nemá určený dataset (riadok I,3)").arg(b.level), name_, b.sourceLine);
        for (const Band& b : p.bands)
            if (b.kind == BandKind::GroupHeader && b.condition.isEmpty())
                throw ReportError(QStringLiteral("Skupine %1 chýba riadok I,4").arg(b.level), name_, b.sourceLine);
    }

private:
    Report& r_;
    QString name_;
    int line_ = 0;
};

// Templates are written in UTF-8 or, as the older editor saves them, in Windows-1250.
QString decodeTemplate(const QByteArray& data)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    return db::Codec::get(db::CodePage::Cp1250).decode(data.constData(), int(data.size()));
}

}  // namespace

Report ZurReader::read(const QByteArray& data, const QString& templateName)
{
    if (data.size() > MaxSize)
        throw ReportError(QStringLiteral("Predloha je príliš veľká"), templateName);
    Report r;
    r.fileName = templateName;
    r.kind = templateName.endsWith(QLatin1String(".ptv"), Qt::CaseInsensitive) ? TemplateKind::Ptv : TemplateKind::Zur;
    r.pages.emplace_back();
    r.nestedDetails = false;
    const QString text = decodeTemplate(data);
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.first().contains(QLatin1String("<HTML>"), Qt::CaseInsensitive)) {
        r.kind = TemplateKind::Html;
        r.htmlText = text;
        return r;
    }
    LineReader reader(r, templateName);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString l = lines[i];
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        reader.line(l, int(i + 1));
    }
    reader.checkDetails();
    return r;
}

}  // namespace report
