#include "ucteka/shell/forms/animateactivate.h"

#include "ucteka/core/systemutils.h"

#include "ui/animate.h"

namespace shell {

void AnimateActivate(ui::Animate& animation, ui::IUserDialogs& dialogs)
{
    try {
        if (animation.commonAVI() != ui::Animate::CommonAVI::None) {
            if (animation.commonAVI() != ui::Animate::CommonAVI::FindFile)
                core::RaiseUnexpected(dialogs, QStringLiteral("AnimateActivate: neznama animacia"));
            animation.setResName(QString::fromLatin1(ui::Animate::FindFileResource));
        }
        animation.setActive(true);
    } catch (const ui::EAnimateError& error) {
        if (QString::fromUtf8(error.what()) != QLatin1String(ui::Animate::CannotOpen))
            throw;
    }
}

}  // namespace shell
