#pragma once
// Paints laid-out pages with QPainter: the preview widget, QPrinter and JPEG all use it.
// The painter's logical unit must be one 96-dpi pixel (scale it by device dpi / 96).

#include "pagemodel.h"

#include <QImage>

class QPainter;

namespace report {

class PageRenderer {
public:
    // Paints one page; deviceDpi is the resolution of the painter's device, used to size fonts.
    static void paint(QPainter& painter, const LaidOutPage& page, double deviceDpi);
    // The page on white at the given zoom (1 = 96 dpi).
    static QImage toImage(const LaidOutPage& page, double zoom = 1.0);
};

}  // namespace report
