#include "ucteka/core/componentowner.h"

namespace core {

QString UniqueComponentName(const TComponentOwner* owner, const QString& baseName)
{
    if (!owner || !owner->hasComponent(baseName))
        return baseName;
    for (int i = 1;; ++i) {
        const QString n = baseName + QString::number(i);
        if (!owner->hasComponent(n))
            return n;
    }
}

}  // namespace core
