#include "daxel/core/shell/windows/filenewform.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace daxel {

TFileNewForm::TFileNewForm(const std::vector<TFormRec>& kinds, QWidget* parent) : QDialog(parent), kinds_(kinds)
{
    setObjectName(QStringLiteral("FileNewForm"));
    setWindowTitle(QStringLiteral("Nový formulár"));
    lbForms = new QListWidget(this);
    lbForms->setObjectName(QStringLiteral("lbForms"));
    for (const TFormRec& r : kinds_)
        lbForms->addItem(r.caption);
    if (lbForms->count() > 0)
        lbForms->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Storno"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lbForms, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbForms);
    layout->addWidget(buttons);
    resize(fontMetrics().averageCharWidth() * 60, fontMetrics().height() * 22);
}

QString TFileNewForm::chosenCode() const
{
    const int row = lbForms->currentRow();
    return result() == QDialog::Accepted && row >= 0 && row < int(kinds_.size()) ? kinds_[size_t(row)].code : QString();
}

}  // namespace daxel
