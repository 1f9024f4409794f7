#include "nastdphform.h"

#include "nastdphrates.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace shell {

TNastDPHForm::TNastDPHForm(bool czech, const QDate& workingDate, QWidget* parent)
    : QDialog(parent), czech_(czech), workingDate_(workingDate)
{
    setObjectName(QStringLiteral("NastDPHForm"));
    setWindowTitle(QStringLiteral("Výber sadzieb DPH"));
    setProperty("helpContext", HelpContext);

    auto* outer = new QVBoxLayout(this);
    pTop = new QWidget(this);
    pTop->setObjectName(QStringLiteral("pTop"));
    outer->addWidget(pTop);
    auto* top = new QHBoxLayout(pTop);

    PanelClient = new QWidget(pTop);
    PanelClient->setObjectName(QStringLiteral("PanelClient"));
    auto* client = new QVBoxLayout(PanelClient);
    auto* header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Obdobie od - do"), PanelClient), 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Základná"), PanelClient), 0, 2);
    header->addWidget(new QLabel(QStringLiteral("Znížená"), PanelClient), 0, 3);
    header->setColumnMinimumWidth(0, 50);
    header->setColumnMinimumWidth(1, 190);
    header->setColumnMinimumWidth(2, 70);
    header->setColumnMinimumWidth(3, 70);
    client->addLayout(header);
    PanelSK = buildPanel(false, "PanelSK", sk_);
    PanelCZ = buildPanel(true, "PanelCZ", cz_);
    client->addWidget(PanelSK);
    client->addWidget(PanelCZ);
    client->addStretch(1);
    top->addWidget(PanelClient, 1);

    PanelR = new QWidget(pTop);
    PanelR->setObjectName(QStringLiteral("PanelR"));
    auto* right = new QVBoxLayout(PanelR);
    auto* ok = new QPushButton(QStringLiteral("&OK"), PanelR);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Storno"), PanelR);
    cancel->setObjectName(QStringLiteral("StornoBtn"));
    right->addWidget(ok);
    right->addWidget(cancel);
    right->addStretch(1);
    top->addWidget(PanelR);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TNastDPHForm::buildPanel(bool czech, const char* name, QList<QRadioButton*>& buttons)
{
    auto* panel = new QWidget(PanelClient);
    panel->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(panel);
    const auto& list = NastDphRates::rows(czech);
    for (int i = 0; i < int(list.size()); ++i) {
        const auto& row = list[size_t(i)];
        auto* rb = new QRadioButton(row.caption, panel);
        rb->setObjectName(czech ? QStringLiteral("RadioButton%1").arg(i + 1) : QStringLiteral("rbSK%1").arg(i + 1));
        group->addButton(rb, i);
        buttons << rb;
        grid->addWidget(rb, i, 0);
        grid->addWidget(new QLabel(row.period, panel), i, 1);
        grid->addWidget(new QLabel(row.shownBasic, panel), i, 2);
        grid->addWidget(new QLabel(row.shownReduced, panel), i, 3);
    }
    grid->setColumnMinimumWidth(0, 50);
    grid->setColumnMinimumWidth(1, 190);
    grid->setColumnMinimumWidth(2, 70);
    grid->setColumnMinimumWidth(3, 70);
    return panel;
}

void TNastDPHForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TNastDPHForm::FormShow()
{
    PanelSK->setVisible(!czech_);
    PanelCZ->setVisible(czech_);
    adjustSize();
    const int row = NastDphRates::preselect(czech_, AktDPHZakl, AktDPHZniz, workingDate_);
    rows().at(row)->setChecked(true);
    computeFromChecked();
}

int TNastDPHForm::checkedRow() const
{
    const auto list = rows();
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i)->isChecked())
            return i;
    }
    return -1;
}

void TNastDPHForm::computeFromChecked()
{
    const int row = checkedRow();
    if (row < 0)
        return;
    NovaDPHZakl = NastDphRates::basicOf(czech_, row);
    NovaDPHZniz = NastDphRates::reducedOf(czech_, row);
}

void TNastDPHForm::FormClose(bool ok)
{
    if (ok)
        computeFromChecked();
}

void TNastDPHForm::done(int result)
{
    FormClose(result == QDialog::Accepted);
    QDialog::done(result);
}

}  // namespace shell
