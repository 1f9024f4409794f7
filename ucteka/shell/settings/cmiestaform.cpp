#include "cmiestaform.h"

#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/shellcontext.h"

#include "db/dataset.h"
#include "ui/dbgrid.h"
#include "ui/pickerfield.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

TCMiestaForm::TCMiestaForm(db::Dataset& miesta, db::Dataset& stredis, QWidget* parent)
    : TCiselnikForm(miesta, parent), stredis_(stredis)
{
    setObjectName(QStringLiteral("CMiestaForm"));
    setWindowTitle(QStringLiteral("Miesta"));
    DBGrid1->columns().add(QStringLiteral("MIESTO"));
    DBGrid1->columns().add(QStringLiteral("NAZOV"));

    edStredisko = new QLineEdit(PanelHore);
    edStredisko->setObjectName(QStringLiteral("edStredisko"));
    edStredisko->setReadOnly(true);
    pkStredisko = new ui::PickerField(edStredisko, PanelHore);
    pkStredisko->onPick = [this] {
        if (!pkStredisko->button()->isEnabled())
            return false;
        StrediskoPick();
        return true;
    };
    auto* label = new QLabel(QString::fromUtf8("Stredis&ko"), PanelHore);
    label->setBuddy(edStredisko);
    auto* row = new QFormLayout;
    row->addRow(label, pkStredisko);
    if (auto* box = qobject_cast<QBoxLayout*>(PanelHore->layout()))
        box->addLayout(row);
    else if (!PanelHore->layout())
        PanelHore->setLayout(row);
    PanelHore->show();

    VyberStredisko = [] {
        ShellContext& sc = shellContext();
        if (!sc.dialogs)
            return QString();
        QVariantMap args{{QStringLiteral("choose"), true}};
        if (FormRegistry::instance().showModal(QStringLiteral("TCStredisForm"), *sc.dialogs, args) != ui::ModalResult::OK)
            return QString();
        return args.value(QStringLiteral("CISLO")).toString();
    };
}

void TCMiestaForm::applyFilter()
{
    QString code = Stredisko;
    // The code is matched as a literal: a quote in it cannot end the expression.
    code.replace(QLatin1Char('\''), QStringLiteral("''"));
    dataSet().setFilter(QStringLiteral("STREDISKO = '") + code + QLatin1Char('\''));
    dataSet().setFiltered(true);
    if (dataSet().active())
        dataSet().first();
}

void TCMiestaForm::FormShow()
{
    if (stredis_.active())
        stredis_.locate(QStringLiteral("CISLO"), db::Value(Stredisko));
    edStredisko->setText(Stredisko);
    applyFilter();
    TCiselnikForm::FormShow();
}

void TCMiestaForm::sbtnEditClick()
{
    TCiselnikForm::sbtnEditClick();
    btnInstDbf->hide();
    // The base shows every row while editing; the places stay those of the cost centre.
    if (!dataSet().filter().isEmpty())
        dataSet().setFiltered(true);
    pkStredisko->button()->setEnabled(WasDown() && !pkStredisko->button()->isHidden());
}

void TCMiestaForm::StrediskoPick()
{
    if (!VyberStredisko)
        return;
    const QString chosen = VyberStredisko().trimmed();
    if (chosen.isEmpty())
        return;
    edStredisko->setText(chosen);
    DBGrid1->setFocus();
    if (chosen != Stredisko) {
        Stredisko = chosen;
        applyFilter();
    }
}

}  // namespace shell
