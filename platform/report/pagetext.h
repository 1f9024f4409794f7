#pragma once
// Laid-out pages as plain text for dot-matrix printers: every text line is put on a grid of
// fixed character cells (10 characters per inch, 6 lines per inch, as such printers print
// without a driver), pages end with a form feed. Lines, frames and pictures are left out.

#include "pagemodel.h"

#include <QString>

namespace report {

class PageText {
public:
    static constexpr double CellWidth = 9.6;    // 96 dpi / 10 cpi
    static constexpr double CellHeight = 16.0;  // 96 dpi / 6 lpi

    // Lines end with CR LF; trailing blanks are dropped, and so are blank lines at a page's end.
    static QString render(const PageModel& model);
    static QString renderPage(const LaidOutPage& page);
};

}  // namespace report
