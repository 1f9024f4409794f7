#include "cstredisform.h"

#include "cstrtypform.h"

#include "ucteka/shell/shellcontext.h"

#include "db/dataset.h"
#include "db/field.h"
#include "db/value.h"
#include "ui/dbgrid.h"
#include "ui/excolumn.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

namespace {

bool inEditState(const db::Dataset& ds)
{
    return ds.state() == db::DsState::Edit || ds.state() == db::DsState::Insert;
}

const QString kIdTyp = QStringLiteral("ID_TYP");

}  // namespace

TCStredisForm::TCStredisForm(db::Dataset& stredis, db::Dataset& typy, QWidget* parent, bool usualSource)
    : QDialog(parent), DataSource1(&stredis), stredis_(stredis), typy_(typy), usualSource_(usualSource)
{
    setObjectName(QStringLiteral("CStredisForm"));
    setWindowTitle(QStringLiteral("Strediská"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* root = new QHBoxLayout(this);
    DBGrid1 = new ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    root->addWidget(DBGrid1, 1);
    auto* buttons = new QVBoxLayout;
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    StornoBtn = new QPushButton(QStringLiteral("Storno"), this);
    StornoBtn->setObjectName(QStringLiteral("StornoBtn"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&Editácia"));
    SpeedButton1->setCheckable(true);
    SpeedButton1->setAutoRaise(true);
    buttons->addWidget(Button1);
    buttons->addWidget(StornoBtn);
    buttons->addStretch(1);
    buttons->addWidget(SpeedButton1);
    root->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    DBGrid1->installEventFilter(this);
    DBGrid1->viewport()->installEventFilter(this);

    FormCreate();
}

TCStredisForm::~TCStredisForm()
{
    delete typForm_.data();
}

void TCStredisForm::FormCreate()
{
    FWasDown = false;
    DBGrid1->setRecordWheel(true);
    DBGrid1->setDataSource(&DataSource1);
    if (!stredis_.active())
        stredis_.open();
    // Columns only for the fields the table has (older tables lack the plan columns).
    for (const char* name : {"CISLO", "NAZOV", "PL_NAKLAD", "PL_VYNOS", "ID_TYP"}) {
        const QString field = QLatin1String(name);
        if (!stredis_.findField(field))
            continue;
        ui::TExColumn& column = DBGrid1->columns().add(field);
        if (field == kIdTyp)
            column.setCaption(QStringLiteral("Typ"));
    }
}

void TCStredisForm::FormShow()
{
    if (stredis_.active())
        stredis_.refresh();
    FWasDown = !SpeedButton1->isChecked();
    SpeedButton1Click();
    DBGrid1->setFocus();
    if (!(shellContext().czech() && usualSource_)) {
        for (const char* name : {"PL_NAKLAD", "PL_VYNOS"}) {
            const int index = DBGrid1->gridColumnIndex(QLatin1String(name));
            if (index >= 0)
                DBGrid1->columns().removeAt(index);
        }
        resize(430, height());
        DBGrid1->setFixedWidth(328);
    }
}

void TCStredisForm::SpeedButton1Click()
{
    if (inEditState(stredis_))
        stredis_.post();
    if (SpeedButton1->isChecked() == FWasDown)
        SpeedButton1->setChecked(!SpeedButton1->isChecked());
    FWasDown = SpeedButton1->isChecked();
    DBGrid1->setReadOnly(!FWasDown);
    DBGrid1->setRowSelect(!FWasDown);
    if (auto* model = DBGrid1->model(); model && model->columnCount() > 0) {
        const int row = std::max(0, DBGrid1->currentIndex().row());
        if (row < model->rowCount()) {
            if (model->columnCount() > 1)
                DBGrid1->setCurrentIndex(model->index(row, 1));
            DBGrid1->setCurrentIndex(model->index(row, 0));
        }
    }
}

bool TCStredisForm::onTypeColumn() const
{
    const QModelIndex idx = DBGrid1->currentIndex();
    const db::Field* f = idx.isValid() ? DBGrid1->gridModel()->columnField(idx.column()) : nullptr;
    return f && f->fieldName().compare(kIdTyp, Qt::CaseInsensitive) == 0;
}

TCStrTypForm* TCStredisForm::typForm()
{
    if (!typForm_)
        typForm_ = new TCStrTypForm(typy_, this);
    return typForm_;
}

bool TCStredisForm::VyberTyp()
{
    if (!stredis_.active() || stredis_.isEmpty() || !stredis_.findField(kIdTyp))
        return false;
    TCStrTypForm* form = typForm();
    if (typy_.active())
        typy_.locate(QStringLiteral("ID"), stredis_.fieldByName(kIdTyp).value());
    form->sbtnEdit->setChecked(false);
    if (form->exec() != QDialog::Accepted)
        return false;
    NastavTyp(form->FTYPID);
    return true;
}

void TCStredisForm::NastavTyp(int typId)
{
    if (!inEditState(stredis_))
        stredis_.edit();
    stredis_.fieldByName(kIdTyp).setAsInteger(typId);
    stredis_.post();
}

void TCStredisForm::DBGrid1DblClick()
{
    if (!FWasDown) {
        accept();
        return;
    }
    if (onTypeColumn())
        VyberTyp();
}

bool TCStredisForm::DBGrid1KeyDown(int key)
{
    if (key == Qt::Key_Delete && !FWasDown)
        return true;
    if (key == Qt::Key_F4 && onTypeColumn()) {
        VyberTyp();
        return true;
    }
    return false;
}

void TCStredisForm::FormCloseQuery(int result)
{
    SpeedButton1->setChecked(false);
    if (inEditState(stredis_)) {
        if (result == QDialog::Accepted)
            stredis_.post();
        else
            stredis_.cancel();
    }
}

void TCStredisForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TCStredisForm::done(int r)
{
    FormCloseQuery(r);
    QDialog::done(r);
}

bool TCStredisForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        DBGrid1DblClick();
        return true;
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress
        && DBGrid1KeyDown(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

}  // namespace shell
