#include "ucteka/shell/dialogs/shelldialogsb.h"

#include "ucteka/shell/dialogs/edisettingform.h"
#include "ucteka/shell/dialogs/ffinnast.h"
#include "ucteka/shell/dialogs/oapform.h"
#include "ucteka/shell/dialogs/pendepredkontform.h"
#include "ucteka/shell/dialogs/predkontform.h"
#include "ucteka/shell/dialogs/seldirpathform.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/shellcontext.h"

#include "pdf/certificatestore.h"
#include "ucteka/data/dm.h"
#include "ucteka/outputs/pdf/inpdfparform.h"

#include <QApplication>

namespace shell {

namespace {

template <class Form>
FormRegistry::ModalOpener opener()
{
    return [](QVariantMap&) {
        Form form(QApplication::activeWindow());
        return ui::ModalResult(form.exec());
    };
}

}  // namespace

void registerShellDialogsB()
{
    FormRegistry& r = FormRegistry::instance();
    r.addModal(QStringLiteral("TOApForm"), opener<TOApForm>());
    r.addModal(QStringLiteral("TPredkontForm"), opener<TPredkontForm>());
    r.addModal(QStringLiteral("TSelDirPathForm"), opener<TSelDirPathForm>());
    r.addModal(QStringLiteral("TEdiSettingForm"), opener<TEdiSettingForm>());
    r.addModal(QStringLiteral("TFFinNast"), opener<TFFinNast>());
    // The firm's PDF protection and signing options, edited from the settings window.
    r.addModal(QStringLiteral("TInPdfParForm"), [](QVariantMap&) {
        ShellContext& ctx = shellContext();
        if (!ctx.dm || !ctx.dialogs)
            return ui::ModalResult::None;
        pdf::CertificateStore store(pdf::CertificateStore::defaultFolder(), outputs::certificatePasswords(*ctx.dialogs));
        outputs::TInPdfParForm form(ctx.dm->cfg, store, *ctx.dialogs, QApplication::activeWindow());
        return ui::ModalResult(form.exec());
    });
    // args "testView": the developer's view of every template, also invalid ones.
    r.addModal(QStringLiteral("TPenDePredKontForm"), [](QVariantMap& args) {
        TPenDePredKontForm form(QApplication::activeWindow(), args.value(QStringLiteral("testView")).toBool());
        return ui::ModalResult(form.exec());
    });
}

}  // namespace shell
