#include "ucteka/shell/dialogs/ffinnast.h"

#include "ucteka/shell/dialogs/finnastparts.h"
#include "ucteka/shell/shellcontext.h"

#include "ucteka/data/dm.h"

#include "db/datasource.h"
#include "db/table.h"
#include "ui/dbgrid.h"
#include "ui/excolumn.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

TFFinNast::TFFinNast(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FFinNast"));
    setWindowTitle(QStringLiteral("Nastavenia pre finančné výkazy"));

    data::TDM* dm = shellContext().dm;
    cdsFinNast_ = std::make_unique<db::Table>(dm ? &dm->Database : nullptr, QStringLiteral("FinNast.dbf"));
    dsFinNast_ = std::make_unique<db::DataSource>(cdsFinNast_.get());

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsFin1"));
    cbFin01Cast = new QComboBox(page);
    cbFin01Cast->setObjectName(QStringLiteral("cbFin01Cast"));
    cbFin01Cast->addItems({QStringLiteral("druhej časti"), QStringLiteral("tretej časti")});
    dbgFin1 = new ui::DbGrid(page);
    dbgFin1->setObjectName(QStringLiteral("dbgFin1"));
    for (const char* f : {"SYNTET", "ANALYT", "STREDISKO"})
        dbgFin1->columns().add(QString::fromLatin1(f));
    btnMoveRecords = new QPushButton(QStringLiteral("Preniesť všetko do tejto časti"), page);
    btnMoveRecords->setObjectName(QStringLiteral("btnMoveRecords"));
    btnMoveRecords->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Účty patriace do"), page));
    row->addWidget(cbFin01Cast);
    row->addWidget(new QLabel(QStringLiteral("výkazu"), page));
    row->addStretch();
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(row);
    pageLayout->addWidget(dbgFin1, 1);
    pageLayout->addWidget(btnMoveRecords);
    PageControl1->addTab(page, QStringLiteral("Fin 1"));

    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnStorno = new QPushButton(QStringLiteral("&Storno"), this);
    btnStorno->setObjectName(QStringLiteral("btnStorno"));
    btnStorno->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnStorno, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnMoveRecords, &QPushButton::clicked, this, &TFFinNast::btnMoveRecordsClick);
    connect(cbFin01Cast, &QComboBox::currentIndexChanged, this, &TFFinNast::cbFin01CastChange);
    connect(dbgFin1, &ui::DbGrid::editButtonClick, this, &TFFinNast::dbgFin1EditButtonClick);

    auto* right = new QVBoxLayout;
    right->addWidget(btnOk);
    right->addWidget(btnStorno);
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(right);
    resize(520, 420);
    FormShow();
}

TFFinNast::~TFFinNast()
{
    dbgFin1->setDataSource(nullptr);
}

int TFFinNast::HandleForm()
{
    TFFinNast form;
    return form.exec();
}

void TFFinNast::FormShow()
{
    if (!cdsFinNast_->database())
        return;
    if (!cdsFinNast_->active()) {
        cdsFinNast_->setCachedUpdates(true);
        cdsFinNast_->open();
    }
    FinNastParts::ApplyCastFilter(*cdsFinNast_, FinNastParts::partOfIndex(cbFin01Cast->currentIndex()));
    cdsFinNast_->first();
    dbgFin1->setDataSource(dsFinNast_.get());
}

void TFFinNast::cbFin01CastChange()
{
    if (!cdsFinNast_->active())
        return;
    cdsFinNast_->checkBrowseMode();
    FinNastParts::ApplyCastFilter(*cdsFinNast_, FinNastParts::partOfIndex(cbFin01Cast->currentIndex()));
    cdsFinNast_->first();
}

void TFFinNast::btnMoveRecordsClick()
{
    if (!cdsFinNast_->active())
        return;
    // The statement moves the stored rows; rows typed meanwhile stay the window's until OK.
    cdsFinNast_->checkBrowseMode();
    FinNastParts::PresunDoCasti(*cdsFinNast_, FinNastParts::partOfIndex(cbFin01Cast->currentIndex()));
}

bool TFFinNast::FormCloseQuery(int result)
{
    if (!cdsFinNast_->active())
        return true;
    FinNastParts::ApplyCastFilter(*cdsFinNast_, 0);
    if (result == QDialog::Accepted) {
        cdsFinNast_->checkBrowseMode();
        cdsFinNast_->applyUpdates();
        cdsFinNast_->commitUpdates();
    } else {
        if (cdsFinNast_->state() != db::DsState::Browse)
            cdsFinNast_->cancel();
        cdsFinNast_->cancelUpdates();
    }
    cdsFinNast_->close();
    return true;
}

void TFFinNast::done(int result)
{
    FormCloseQuery(result);
    QDialog::done(result);
}

}  // namespace shell
