#pragma once
// Fonts and text measurement at 96 dpi, whatever the screen: templates name the Windows
// families, which map to the metric-compatible Liberation fonts.

#include "reportmodel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <memory>
#include <vector>

namespace report {

// The installed family that stands in for a template's family.
QString substituteFamily(const QString& family);

// The QFont of a report font for a device of the given resolution: sized so that one logical unit
// stays one 96-dpi pixel when the painter is scaled by dpi / 96.
QFont fontFor(const ReportFont& font, double deviceDpi = 96);

class TextMeasure {
public:
    const QFontMetricsF& metrics(const ReportFont& font);
    // Wraps text to the width: at line breaks, then between words; a word wider than the
    // width is broken between characters. Without word wrap only line breaks split.
    QStringList wrap(const ReportFont& font, const QString& text, double width, bool wordWrap);

private:
    struct Entry {
        ReportFont font;
        std::unique_ptr<QFontMetricsF> metrics;
    };
    std::vector<Entry> cache_;
};

}  // namespace report
