#include "pagetext.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace report {

QString PageText::renderPage(const LaidOutPage& page)
{
    // Row by row; a later text on the same cells wins, as it would be printed over.
    std::map<int, QString> rows;
    for (const Primitive& p : page.items) {
        if (p.kind != PrimitiveKind::Text || p.rotation != 0)
            continue;
        for (const TextLine& line : p.lines) {
            const QString text = line.text;
            if (text.isEmpty())
                continue;
            // The baseline sits near the bottom of its cell.
            const int row = std::max(0, int(std::floor(line.baseline.y() / CellHeight)));
            const int col = std::max(0, int(std::lround(line.baseline.x() / CellWidth)));
            QString& r = rows[row];
            if (r.size() < col + text.size())
                r = r.leftJustified(col + text.size(), QLatin1Char(' '));
            r.replace(col, text.size(), text);
        }
    }
    QString out;
    int next = 0;
    for (auto& [row, text] : rows) {
        for (; next < row; ++next)
            out += QLatin1String("\r\n");
        int end = int(text.size());
        while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
            --end;
        out += QStringView(text).left(end);
        out += QLatin1String("\r\n");
        next = row + 1;
    }
    return out;
}

QString PageText::render(const PageModel& model)
{
    QString out;
    for (const LaidOutPage& page : model.pages) {
        out += renderPage(page);
        out += QLatin1Char('\f');
    }
    return out;
}

}  // namespace report
