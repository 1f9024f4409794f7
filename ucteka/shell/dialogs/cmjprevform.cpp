#include "cmjprevform.h"

#include "ucteka/core/dmspol.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/shellcontext.h"

#include "ui/dbgrid.h"
#include "ui/iuserdialogs.h"

namespace shell {

TCMJPrevForm::TCMJPrevForm(TDMSpol& spol, QWidget* parent) : TCiselnikForm(spol.MJKonver, parent), spol_(spol)
{
    setObjectName(QStringLiteral("CMJPrevForm"));
    setWindowTitle(QStringLiteral("Jednotkové MJ ( Prevodná tabuľka )"));
    setProperty("helpContext", HelpContext);
    DBGrid1->columns().clear();
    DBGrid1->columns().add(QStringLiteral("POCMJ1")).setCaption(QStringLiteral("Počet MJ1"));
    DBGrid1->columns().add(QStringLiteral("MJ1")).buttonStyle = ui::TColumnButtonStyle::cbsEllipsis;
    DBGrid1->columns().add(QStringLiteral("POCJEDNMJ")).setCaption(QStringLiteral("Poč. Jedn.MJ"));
    auto& jedn = DBGrid1->columns().add(QStringLiteral("JEDNMJ"));
    jedn.setCaption(QStringLiteral("Jedn.MJ"));
    jedn.buttonStyle = ui::TColumnButtonStyle::cbsEllipsis;
    connect(DBGrid1, &ui::DbGrid::editButtonClick, this, [this] { DBGrid1EditButtonClick(); });
    FormCreate();
}

void TCMJPrevForm::FormCreate()
{
    // Remembered as down, so that the first click by code on showing ends in browse mode.
    FWasDown = true;
    FOnlyActive = false;
    DBGrid1->setRecordWheel(true);
}

void TCMJPrevForm::FormShow()
{
    db::Table& t = spol_.MJKonver;
    if (!t.active())
        t.open();
    sbtnEditClick();
    DBGrid1->setFocus();
}

void TCMJPrevForm::DBGrid1DblClick() { DBGrid1EditButtonClick(); }

void TCMJPrevForm::DBGrid1EditButtonClick()
{
    if (!editing()) {
        accept();   // the window serves as a chooser
        return;
    }
    const QModelIndex idx = DBGrid1->currentIndex();
    const ui::TExColumn* column = idx.isValid() && idx.column() < DBGrid1->columns().count() ? &DBGrid1->columns().at(idx.column()) : nullptr;
    if (!column)
        return;
    const QString field = column->fieldName.toUpper();
    if (field != QLatin1String("MJ1") && field != QLatin1String("JEDNMJ"))
        return;
    ShellContext& sc = shellContext();
    if (!sc.dialogs)
        return;
    QVariantMap args{{QStringLiteral("choose"), true}};
    if (FormRegistry::instance().showModal(QStringLiteral("TCMJForm"), *sc.dialogs, args) != ui::ModalResult::OK)
        return;
    QString unit = args.value(QStringLiteral("MJ")).toString();
    if (unit.isEmpty() && spol_.MJ.active() && !spol_.MJ.isEmpty())
        unit = spol_.MJ[QStringLiteral("MJ")].asString().trimmed();
    db::Table& t = spol_.MJKonver;
    if (t.state() != db::DsState::Edit && t.state() != db::DsState::Insert) {
        if (t.isEmpty())
            t.append();
        else
            t.edit();
    }
    t[field].setAsString(unit);
}

}  // namespace shell
