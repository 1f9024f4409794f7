#include "ucteka/assets/forms/assetwindows.h"

#include "ucteka/assets/dmm.h"
#include "ucteka/assets/forms/ceninyform.h"
#include "ucteka/assets/forms/cmajtypform.h"
#include "ucteka/assets/forms/dhnimform.h"
#include "ucteka/assets/forms/hnimform.h"
#include "ucteka/assets/forms/zaucmajetform.h"
#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/settings/cspnadobform.h"
#include "ucteka/shell/settings/cspvyradform.h"

#include "ui/formsetup.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace assets {

namespace {

// Runs a codebook over one of the module's tables, opened for the run when it was closed;
// "edit" opens it with the edit button down.
template <class Form>
ui::ModalResult runCodebook(db::Table& table, QVariantMap& args)
{
    const bool opened = !table.active();
    if (opened)
        table.open();
    QPointer<Form> form = new Form(table, QApplication::activeWindow());
    ui::SetupFormControls(form);
    if (args.value(QStringLiteral("edit")).toBool())
        QTimer::singleShot(0, form, [form] {
            if (form && !form->editing())
                form->sbtnEdit->click();
        });
    const int result = form->exec();
    delete form;
    if (opened)
        table.close();
    return result == QDialog::Accepted ? ui::ModalResult::OK : ui::ModalResult::Cancel;
}

}  // namespace

AssetWindows::AssetWindows(data::TDM& dm, UserRights* rights)
    : dmm_(std::make_unique<TDMM>(dm.Database, dm.dialogs(), dm.Validacia, TDMM::contextFor(dm, rights)))
{
    shell::FormRegistry& r = shell::FormRegistry::instance();
    TDMM* m = dmm_.get();
    ui::IUserDialogs* dialogs = &dm.dialogs();
    r.addWindow(QStringLiteral("THnimForm"), [m]() -> QWidget* { return new THnimForm(*m); });
    r.addWindow(QStringLiteral("TDHnimForm"), [m]() -> QWidget* { return new TDHnimForm(*m); });
    r.addWindow(QStringLiteral("TCeninyForm"), [m]() -> QWidget* { return new TCeninyForm(*m); });
    r.addModal(QStringLiteral("TCMajTypForm"), [m](QVariantMap& a) { return runCodebook<TCMajTypForm>(m->MajetTyp, a); });
    r.addModal(QStringLiteral("TCSpNadobForm"),
               [m](QVariantMap& a) { return runCodebook<shell::TCSpNadobForm>(m->MajSpNad, a); });
    r.addModal(QStringLiteral("TCSpVyradForm"),
               [m](QVariantMap& a) { return runCodebook<shell::TCSpVyradForm>(m->MajSpVyr, a); });
    r.addModal(QStringLiteral("TZaucMajetForm"), [dialogs](QVariantMap& a) {
        TZaucMajetForm form(dialogs, QApplication::activeWindow());
        if (a.contains(QStringLiteral("source")))
            form.setSourcePath(a.value(QStringLiteral("source")).toString());
        if (form.exec() != QDialog::Accepted)
            return ui::ModalResult::Cancel;
        a.insert(QStringLiteral("source"), form.sourcePath());
        a.insert(QStringLiteral("codePage"), form.codePageMode());
        a.insert(QStringLiteral("mode"), form.postingMode());
        a.insert(QStringLiteral("parsymb"), form.parsymb());
        a.insert(QStringLiteral("month"), form.month());
        a.insert(QStringLiteral("year"), form.year());
        a.insert(QStringLiteral("date"), form.postingDate());
        return ui::ModalResult::OK;
    });
    registered_ = {QStringLiteral("THnimForm"),     QStringLiteral("TDHnimForm"),    QStringLiteral("TCeninyForm"),
                   QStringLiteral("TCMajTypForm"),  QStringLiteral("TCSpNadobForm"), QStringLiteral("TCSpVyradForm"),
                   QStringLiteral("TZaucMajetForm")};
}

AssetWindows::~AssetWindows()
{
    for (const QString& name : registered_)
        shell::FormRegistry::instance().remove(name);
    dmm_->ZatvorMajet();
}

}  // namespace assets
