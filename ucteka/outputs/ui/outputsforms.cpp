#include "ucteka/outputs/ui/outputsforms.h"

#include "ucteka/outputs/ui/vciselnikform.h"
#include "ucteka/shell/formregistry.h"

#include <QApplication>

namespace outputs {

void registerOutputsForms()
{
    shell::FormRegistry::instance().addModal(QStringLiteral("TVCiselnikForm"), [](QVariantMap&) {
        TVCiselnikForm form(QApplication::activeWindow());
        return ui::ModalResult(form.exec());
    });
}

}  // namespace outputs
