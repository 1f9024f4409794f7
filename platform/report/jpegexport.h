#pragma once
// Pages written as JPEG pictures, one file per page, painted by the page renderer.

#include "pagemodel.h"

#include <QStringList>

namespace report {

// Writes the given zero-based pages (all when empty) to basePath: a single page keeps the
// name as given, several get "_1", "_2" ... (the page number) before the extension.
// zoom 1 is 96 dpi. Returns the files written; throws ReportError with a Slovak message
// naming the file that could not be written.
QStringList exportJpeg(const PageModel& model, const QString& basePath, std::vector<int> pages = {},
                       double zoom = 1.0, int quality = 90);

}  // namespace report
