#include "ucteka/shell/dialogs/zozdokluzivform.h"

#include "ucteka/shell/dialogs/dialogbuttons.h"

#include "ui/iuserdialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

TZozDoklUzivForm::TZozDoklUzivForm(const QString& journalCaption, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ZozDoklUzivForm"));
    setWindowTitle(QStringLiteral("Zoznam dokladov na užívateľa"));
    setProperty("helpContext", 286);

    auto* group = new QGroupBox(QStringLiteral("Výber agiend do výstupu"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto box = [group](const char* name, const QString& text) {
        auto* b = new QCheckBox(text, group);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    cboxFV = box("cboxFV", QStringLiteral("Faktúry vydané"));
    cboxFP = box("cboxFP", QStringLiteral("Faktúry prijaté"));
    cboxPH = box("cboxPH", QStringLiteral("Ostatné pohľadávky"));
    cboxZV = box("cboxZV", QStringLiteral("Ostatné záväzky"));
    cboxOV = box("cboxOV", QStringLiteral("Objednávky vydané"));
    cboxOP = box("cboxOP", QStringLiteral("Objednávky prijaté"));
    cboxSP = box("cboxSP", QStringLiteral("Skladové pohyby"));
    cboxDE = box("cboxDE", journalCaption);
    const QStringList filters = {QStringLiteral("Faktúry aj predfaktúry"), QStringLiteral("Iba faktúry"),
                                 QStringLiteral("Iba predfaktúry")};
    cboxFltFv = new QComboBox(group);
    cboxFltFv->setObjectName(QStringLiteral("cboxFltFv"));
    cboxFltFv->addItems(filters);
    cboxFltFp = new QComboBox(group);
    cboxFltFp->setObjectName(QStringLiteral("cboxFltFp"));
    cboxFltFp->addItems(filters);

    auto* grid = new QGridLayout(group);
    grid->addWidget(cboxFV, 0, 0);
    grid->addWidget(cboxFltFv, 0, 1);
    grid->addWidget(cboxFP, 1, 0);
    grid->addWidget(cboxFltFp, 1, 1);
    int row = 2;
    for (QCheckBox* b : {cboxPH, cboxZV, cboxOV, cboxOP, cboxSP, cboxDE})
        grid->addWidget(b, row++, 0, 1, 2);

    btnOznacVsetky = new QPushButton(QStringLiteral("Označ/Odznač všetky"), this);
    btnOznacVsetky->setObjectName(QStringLiteral("btnOznacVsetky"));
    btnOznacVsetky->setAutoDefault(false);
    QHBoxLayout* buttons = DialogButtons::okCancel(this, btnOK, btnCancel);
    connect(btnOznacVsetky, &QPushButton::clicked, this, &TZozDoklUzivForm::btnOznacVsetkyClick);
    connect(cboxFV, &QCheckBox::toggled, this, &TZozDoklUzivForm::updateFilters);
    connect(cboxFP, &QCheckBox::toggled, this, &TZozDoklUzivForm::updateFilters);

    buttons->insertWidget(0, btnOznacVsetky);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    updateFilters();
}

bool TZozDoklUzivForm::Run(ui::IUserDialogs& dialogs)
{
    if (exec() != QDialog::Accepted)
        return false;
    if (!anyChecked()) {
        dialogs.MsgInfo(QString::fromUtf8(NoAgendaChosen));
        return false;
    }
    return true;
}

std::array<QCheckBox*, 8> TZozDoklUzivForm::boxes() const
{
    return {cboxFV, cboxFP, cboxPH, cboxZV, cboxOV, cboxOP, cboxSP, cboxDE};
}

bool TZozDoklUzivForm::anyChecked() const
{
    for (QCheckBox* b : boxes())
        if (b->isChecked())
            return true;
    return false;
}

void TZozDoklUzivForm::btnOznacVsetkyClick()
{
    bool all = true;
    for (QCheckBox* b : boxes())
        all = all && b->isChecked();
    for (QCheckBox* b : boxes())
        b->setChecked(!all);
}

void TZozDoklUzivForm::updateFilters()
{
    cboxFltFv->setEnabled(cboxFV->isChecked());
    cboxFltFp->setEnabled(cboxFP->isChecked());
}

}  // namespace shell
