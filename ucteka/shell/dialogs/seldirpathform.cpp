#include "ucteka/shell/dialogs/seldirpathform.h"

#include "ucteka/shell/dialogs/backupcopyfolder.h"
#include "ucteka/shell/dialogs/dialogbuttons.h"
#include "ucteka/shell/shellcontext.h"

#include "ucteka/data/dm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace shell {

TSelDirPathForm::TSelDirPathForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelDirPathForm"));
    setWindowTitle(QStringLiteral("Uložiť kam ..."));
    setProperty("helpContext", 294);

    auto* label = new QLabel(QStringLiteral("Umiestnenie:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    edtPath = new QLineEdit(this);
    edtPath->setObjectName(QStringLiteral("edtPath"));
    edtPath->setMaxLength(100);
    label->setBuddy(edtPath);
    btnBrowse = new QPushButton(QStringLiteral("&Prechádzať..."), this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setAutoDefault(false);
    QHBoxLayout* buttons = DialogButtons::okCancel(this, btnOK, btnCancel);

    connect(btnBrowse, &QPushButton::clicked, this, &TSelDirPathForm::btnBrowseClick);

    auto* row = new QHBoxLayout;
    row->addWidget(edtPath, 1);
    row->addWidget(btnBrowse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row);
    layout->addLayout(buttons);
    setMinimumWidth(480);
}

void TSelDirPathForm::FormShow()
{
    if (auto* dm = shellContext().dm; dm && dm->cfg.cfgAutoBckPath)
        edtPath->setText(dm->cfg.cfgAutoBckPath->Value());
}

void TSelDirPathForm::btnBrowseClick()
{
    auto* dialogs = shellContext().dialogs;
    if (!dialogs)
        return;
    QString folder = edtPath->text();
    if (BackupCopyFolder::browse(*dialogs, folder))
        edtPath->setText(folder);
}

void TSelDirPathForm::FormClose(int result)
{
    auto* dm = shellContext().dm;
    auto* dialogs = shellContext().dialogs;
    if (result != QDialog::Accepted || !dm || !dm->cfg.cfgAutoBckPath || !dialogs)
        return;
    // A refused folder is reported and not stored; the window closes all the same.
    BackupCopyFolder::store(*dialogs, *dm->cfg.cfgAutoBckPath, edtPath->text());
}

void TSelDirPathForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TSelDirPathForm::done(int result)
{
    FormClose(result);
    QDialog::done(result);
}

}  // namespace shell
