#include "ctransakform.h"

#include "ucteka/core/dmspol.h"

#include "ui/dbgrid.h"

#include <QLayout>
#include <QPushButton>
#include <QToolButton>

namespace shell {

TCTransakForm::TCTransakForm(TDMSpol& spol, bool czech, QWidget* parent)
    : TCiselnikForm(spol.Transakce, parent), spol_(spol), czech_(czech)
{
    setObjectName(QStringLiteral("CTransakForm"));
    setWindowTitle(QStringLiteral("Druh obchodu"));
    setProperty("helpContext", HelpContext);
    DBGrid1->columns().clear();
    DBGrid1->columns().add(QStringLiteral("KOD")).setCaption(QStringLiteral("Kód"));
    DBGrid1->columns().add(QStringLiteral("POPIS")).setCaption(QStringLiteral("Popis"));
    DBGrid1->columns().add(QStringLiteral("POPIS2")).setCaption(QStringLiteral("Špecifikácia"));

    sbtnAktivne = new QToolButton(PanelBTN);
    sbtnAktivne->setObjectName(QStringLiteral("sbtnAktivne"));
    sbtnAktivne->setText(QStringLiteral("filter &Aktívne"));
    sbtnAktivne->setCheckable(true);
    sbtnAktivne->setToolButtonStyle(Qt::ToolButtonTextOnly);
    sbtnAktivne->hide();
    if (PanelBTN->layout())
        PanelBTN->layout()->addWidget(sbtnAktivne);
    connect(sbtnAktivne, &QToolButton::clicked, this, [this] { sbtnAktivneClick(); });
    FormCreate();
}

void TCTransakForm::FormCreate()
{
    TCiselnikForm::FormCreate();
    btnInstDbf->hide();
    if (czech_) {
        sbtnAktivne->show();
        sbtnAktivne->setChecked(true);
        aktivneWasDown_ = true;
        spol_.Transakce.setFiltered(true);
    }
}

void TCTransakForm::sbtnEditClick()
{
    TCiselnikForm::sbtnEditClick();
    btnInstDbf->hide();
}

void TCTransakForm::sbtnAktivneClick()
{
    // A click by code does not move the button; a click by mouse already has.
    if (sbtnAktivne->isChecked() == aktivneWasDown_)
        sbtnAktivne->setChecked(!sbtnAktivne->isChecked());
    aktivneWasDown_ = sbtnAktivne->isChecked();
    spol_.Transakce.setFiltered(aktivneWasDown_);
}

}  // namespace shell
