#include "ucteka/outputs/zozdokluzivform.h"

#include <algorithm>

namespace outputs {

QString TZozDoklUzivForm::caption(Box box, bool singleEntry)
{
    switch (box) {
    case cboxFV: return QStringLiteral("Faktúry vydané");
    case cboxFP: return QStringLiteral("Faktúry prijaté");
    case cboxPH: return QStringLiteral("Ostatné pohľadávky");
    case cboxZV: return QStringLiteral("Ostatné záväzky");
    case cboxOV: return QStringLiteral("Objednávky vydané");
    case cboxOP: return QStringLiteral("Objednávky prijaté");
    case cboxSP: return QStringLiteral("Skladové pohyby");
    case cboxDE: return singleEntry ? QStringLiteral("Peňažný denník") : QStringLiteral("Účtovný denník");
    case BoxCount: break;
    }
    return {};
}

void TZozDoklUzivForm::OznacOdznacVsetky()
{
    const bool all = std::all_of(checked.begin(), checked.end(), [](bool b) { return b; });
    checked.fill(!all);
}

bool TZozDoklUzivForm::anyChecked() const
{
    return std::any_of(checked.begin(), checked.end(), [](bool b) { return b; });
}

}  // namespace outputs
