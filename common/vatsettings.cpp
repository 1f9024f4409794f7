#include "common/vatsettings.h"

namespace common {

VatSettings& VatSettings::process()
{
    static VatSettings settings;
    return settings;
}

}  // namespace common
