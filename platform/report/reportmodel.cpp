#include "reportmodel.h"

namespace report {

const Band* ReportPage::band(BandKind kind, int level) const
{
    for (const Band& b : bands)
        if (b.kind == kind && b.level == level)
            return &b;
    return nullptr;
}

std::vector<const Band*> ReportPage::bandsOf(BandKind kind) const
{
    std::vector<const Band*> out;
    for (const Band& b : bands)
        if (b.kind == kind)
            out.push_back(&b);
    return out;
}

}  // namespace report
