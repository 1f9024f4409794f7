#include "infoform.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TInfoForm::TInfoForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("InfoForm"));
    setWindowTitle(QStringLiteral("Informácia"));

    pPlocha = new QWidget(this);
    pPlocha->setObjectName(QStringLiteral("pPlocha"));
    Label1 = new QLabel(pPlocha);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setMinimumWidth(300);
    Label3 = new QLabel(QStringLiteral("Doklad :"), pPlocha);
    Label3->setObjectName(QStringLiteral("Label3"));
    labelDokl = new QLabel(pPlocha);
    labelDokl->setObjectName(QStringLiteral("labelDokl"));
    labelDokl->setTextFormat(Qt::PlainText);
    Label4 = new QLabel(QStringLiteral("Čiastka :"), pPlocha);
    Label4->setObjectName(QStringLiteral("Label4"));
    lCiastka = new QLabel(pPlocha);
    lCiastka->setObjectName(QStringLiteral("lCiastka"));
    lCiastka->setTextFormat(Qt::PlainText);
    Label2 = new QLabel(pPlocha);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ProgressBar1 = new QProgressBar(pPlocha);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    auto* upper = new QGridLayout(pPlocha);
    upper->addWidget(Label1, 0, 0, 1, 2);
    upper->addWidget(Label3, 1, 0);
    upper->addWidget(labelDokl, 1, 1);
    upper->addWidget(Label4, 2, 0);
    upper->addWidget(lCiastka, 2, 1);
    upper->addWidget(Label2, 3, 0, 1, 2);
    upper->addWidget(ProgressBar1, 4, 0, 1, 2);
    upper->setColumnStretch(1, 1);
    for (QWidget* hidden : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(labelDokl),
                            static_cast<QWidget*>(Label4), static_cast<QWidget*>(lCiastka),
                            static_cast<QWidget*>(Label2)})
        hidden->hide();

    pDole = new QWidget(this);
    pDole->setObjectName(QStringLiteral("pDole"));
    btnPrerusit = new QPushButton(QStringLiteral("Prerušiť"), pDole);
    btnPrerusit->setObjectName(QStringLiteral("btnPrerusit"));
    auto* lower = new QHBoxLayout(pDole);
    lower->addStretch();
    lower->addWidget(btnPrerusit);
    lower->addStretch();
    pDole->hide();
    connect(btnPrerusit, &QPushButton::clicked, this, &TInfoForm::btnPrerusitClick);

    auto* main = new QVBoxLayout(this);
    main->addWidget(pPlocha);
    main->addWidget(pDole);
    main->setSizeConstraint(QLayout::SetFixedSize);  // sized to its content
}

void TInfoForm::AktualizujZobrazenie()
{
    if (Celk_Pocet <= 0)
        return;
    if (ProgressBar1->isVisibleTo(this))
        ProgressBar1->setValue(static_cast<int>(static_cast<long long>(Spracovanych) * 100 / Celk_Pocet));
    if (Label2->isVisibleTo(this))
        Label2->setText(QStringLiteral("%1 / %2").arg(Spracovanych).arg(Celk_Pocet));
    repaint();
    if (Mod_Koef != 0 && Spracovanych % Mod_Koef == 0 && parentWidget())
        parentWidget()->window()->repaint();
    if (Mod_AppProcMess != 0 && Spracovanych % Mod_AppProcMess == 0)
        QCoreApplication::processEvents();
}

void TInfoForm::btnPrerusitClick()
{
    bPrerusit = true;
}

void TInfoForm::reject()
{
    if (pDole->isVisibleTo(this) && btnPrerusit->isEnabled())
        btnPrerusitClick();
}

void TInfoForm::closeEvent(QCloseEvent* event)
{
    // Only the operation that opened the window ends it.
    event->ignore();
}

}  // namespace ui
