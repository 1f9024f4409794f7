#include "shelldialogs.h"

#include "ckurzcelform.h"
#include "cmjprevform.h"
#include "ctransakform.h"
#include "incislradform.h"

#include "ucteka/core/dmspol.h"
#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/shellcontext.h"

#include "ui/editnum.h"
#include "ui/formsetup.h"

#include <QLineEdit>
#include <QPointer>

namespace shell {

namespace {

ui::ModalResult openNumberSeries(QVariantMap& args)
{
    ShellContext& sc = shellContext();
    if (!sc.dm || !sc.dialogs)
        return ui::ModalResult::None;
    data::TDM& dm = *sc.dm;
    auto& ns = dm.numberSeries;
    const QString agenda = args.value(QStringLiteral("agenda")).toString();

    QPointer<TInCislRadForm> form = new TInCislRadForm(dm, *sc.dialogs);
    ui::SetupFormControls(form);
    form->Agenda = agenda;
    form->Nastav = true;
    ns.MaxAktRad = args.value(QStringLiteral("maxWidth")).toInt();
    ns.AgendaCisRad = agenda;
    if (args.value(QStringLiteral("warehouseVisible")).toBool()) {
        const QString warehouse = args.value(QStringLiteral("warehouse")).toString();
        form->Panel2->show();
        form->EditNum1->setValue(warehouse.toDouble());
        ns.SetFilterCislRady(warehouse);
    } else if (InCislRadLogic::isDoubleEntryCashKind(agenda) || InCislRadLogic::isSingleEntryCashKind(agenda)) {
        const QString account = args.value(QStringLiteral("account")).toString();
        form->Edit3->setText(account);
        ns.SetFilterCislRady(account);
        if (!args.value(QStringLiteral("accountVisible")).toBool())
            form->Nastav = false;   // the account box stays hidden
    } else if (args.value(QStringLiteral("proformaVisible")).toBool()) {
        form->pRezimDPH->show();
        ns.SetFilterCislRady(QString());
    } else {
        const QString specifik = args.value(QStringLiteral("specifik")).toString();
        ns.AgendaCisRadSpecif = specifik;
        ns.SetFilterCislRady(specifik);
    }
    const int result = form->exec();
    args.insert(QStringLiteral("ZmenaRadu"), form->ZmenaRadu);
    args.insert(QStringLiteral("ZmenaCisla"), form->ZmenaCisla);
    delete form;   // exec has returned: nothing of the window runs any more
    return result == QDialog::Accepted ? ui::ModalResult::OK : ui::ModalResult::Cancel;
}

ui::ModalResult openCustomsRates(QVariantMap&)
{
    ShellContext& sc = shellContext();
    if (!sc.dm || !sc.dialogs)
        return ui::ModalResult::None;
    QPointer<TCKurzCelForm> form = new TCKurzCelForm(*sc.dm, *sc.dialogs);
    ui::SetupFormControls(form);
    const int result = form->exec();
    delete form;   // exec has returned: nothing of the window runs any more
    return result == QDialog::Accepted ? ui::ModalResult::OK : ui::ModalResult::Cancel;
}

template <class Form>
ui::ModalResult runCodebook(QPointer<Form> form, QVariantMap& args, const QString& resultField)
{
    ui::SetupFormControls(form);
    const int result = form->exec();
    if (result == QDialog::Accepted && !resultField.isEmpty()) {
        db::Dataset& ds = form->dataSet();
        if (ds.active() && !ds.isEmpty())
            args.insert(resultField, ds.fieldByName(resultField).asString().trimmed());
    }
    delete form;   // exec has returned: nothing of the window runs any more
    return result == QDialog::Accepted ? ui::ModalResult::OK : ui::ModalResult::Cancel;
}

}  // namespace

void registerSharedCodebookDialogs(TDMSpol& spol, bool czech)
{
    FormRegistry::instance().addModal(QStringLiteral("TCMJPrevForm"), [&spol](QVariantMap& args) {
        return runCodebook(QPointer<TCMJPrevForm>(new TCMJPrevForm(spol)), args, QString());
    });
    FormRegistry::instance().addModal(QStringLiteral("TCTransakForm"), [&spol, czech](QVariantMap& args) {
        return runCodebook(QPointer<TCTransakForm>(new TCTransakForm(spol, czech)), args, QStringLiteral("KOD"));
    });
}

void registerShellDialogs()
{
    FormRegistry::instance().addModal(QStringLiteral("TInCislRadForm"), openNumberSeries);
    FormRegistry::instance().addModal(QStringLiteral("TCKurzCelForm"), openCustomsRates);
}

}  // namespace shell
