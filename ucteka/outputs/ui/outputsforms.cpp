#include "ucteka/outputs/ui/outputsforms.h"

#include "ucteka/outputs/ui/outputsviews.h"
#include "ucteka/outputs/ui/vciselnikform.h"
#include "ucteka/outputs/ui/zozdokluzivview.h"
#include "ucteka/outputs/zozdokluzivform.h"
#include "ucteka/shell/formregistry.h"

#include "platform/ui/qtformlauncher.h"

#include <QApplication>

namespace outputs {

void registerOutputsForms(ui::QtFormLauncher& launcher)
{
    shell::FormRegistry::instance().addModal(QStringLiteral("TVCiselnikForm"), [](QVariantMap&) {
        TVCiselnikForm form(QApplication::activeWindow());
        return ui::ModalResult(form.exec());
    });
    registerOutputsViews(launcher);
    launcher.registerView(QStringLiteral("TZozDoklUzivForm"), [](ui::FormLogic& f, QWidget* parent) {
        return zozDoklUzivView(static_cast<TZozDoklUzivForm&>(f), parent);
    });
}

}  // namespace outputs
