#include "textmeasure.h"

#include <QImage>

namespace report {

QString substituteFamily(const QString& family)
{
    const QString f = family.trimmed().toLower();
    if (f == QLatin1String("arial") || f == QLatin1String("helvetica") || f == QLatin1String("tahoma") || f == QLatin1String("ms sans serif"))
        return QStringLiteral("Liberation Sans");
    if (f == QLatin1String("times new roman") || f == QLatin1String("times"))
        return QStringLiteral("Liberation Serif");
    if (f == QLatin1String("courier new") || f == QLatin1String("courier"))
        return QStringLiteral("Liberation Mono");
    return family;
}

QFont fontFor(const ReportFont& font, double deviceDpi)
{
    QFont f(substituteFamily(font.family));
    f.setPointSizeF(font.pointSize * 96.0 / deviceDpi);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Unhinted outlines measure the same at every scale, so print and preview agree.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

// A device of exactly 96 dpi to measure on, whatever the screen says.
static const QPaintDevice* device96()
{
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(3780);   // 96.01 dpi; Qt rounds to 96
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return &image;
}

const QFontMetricsF& TextMeasure::metrics(const ReportFont& font)
{
    for (const Entry& e : cache_)
        if (e.font == font)
            return *e.metrics;
    cache_.push_back({font, std::make_unique<QFontMetricsF>(fontFor(font, device96()->logicalDpiY()), device96())});
    return *cache_.back().metrics;
}

QStringList TextMeasure::wrap(const ReportFont& font, const QString& text, double width, bool wordWrap)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = t.split(QLatin1Char('\n'));
    if (!wordWrap)
        return paragraphs;
    const QFontMetricsF& fm = metrics(font);
    QStringList out;
    for (const QString& para : paragraphs) {
        if (fm.horizontalAdvance(para) <= width) {
            out << para;
            continue;
        }
        QString line;
        const QStringList words = para.split(QLatin1Char(' '));
        for (const QString& word : words) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fm.horizontalAdvance(candidate) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                out << line;
            line = word;
            // A word wider than the box is broken where it no longer fits.
            while (line.size() > 1 && fm.horizontalAdvance(line) > width) {
                qsizetype n = line.size() - 1;
                while (n > 1 && fm.horizontalAdvance(line.left(n)) > width)
                    --n;
                out << line.left(n);
                line = line.mid(n);
            }
        }
        out << line;
    }
    return out;
}

}  // namespace report
