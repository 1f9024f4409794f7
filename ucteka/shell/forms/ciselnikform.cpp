#include "ciselnikform.h"

#include "ucteka/core/programpaths.h"
#include "ucteka/shell/shellcontext.h"

#include "db/dataset.h"
#include "db/field.h"
#include "db/table.h"
#include "db/tablefiles.h"
#include "ui/dbgrid.h"
#include "ui/excolumn.h"
#include "ui/iuserdialogs.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

namespace {

QString tableFileName(const QString& tableName)
{
    QString name = QFileInfo(QString(tableName).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName().toUpper();
    if (!name.contains(QLatin1Char('.')))
        name += QStringLiteral(".DBF");
    return name;
}

bool inEditState(const db::Dataset& ds)
{
    return ds.state() == db::DsState::Edit || ds.state() == db::DsState::Insert;
}

}  // namespace

const QStringList& TCiselnikForm::permanentTables()
{
    static const QStringList list = {
        QStringLiteral("TYPYPOL.DBF"),  QStringLiteral("ZOZPOKL.DBF"),    QStringLiteral("ADRTYPY.DBF"),
        QStringLiteral("ADRSTAV.DBF"),  QStringLiteral("SKJEDNMJ.DBF"),   QStringLiteral("STREDISTYP.DBF"),
        QStringLiteral("KODY_CS.DBF"),  QStringLiteral("OZNDOKL.DBF")};
    return list;
}

bool TCiselnikForm::isPermanentTable(const QString& tableName)
{
    return permanentTables().contains(tableFileName(tableName));
}

TCiselnikForm::TCiselnikForm(db::Dataset& dataset, QWidget* parent) : QDialog(parent), DataSource1(&dataset), dataset_(dataset)
{
    setObjectName(QStringLiteral("CiselnikForm"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* root = new QHBoxLayout(this);

    Panel0 = new QWidget(this);
    Panel0->setObjectName(QStringLiteral("Panel0"));
    auto* center = new QVBoxLayout(Panel0);
    center->setContentsMargins(0, 0, 0, 0);
    PanelHore = new QWidget(Panel0);
    PanelHore->setObjectName(QStringLiteral("PanelHore"));
    PanelHore->hide();
    DBGrid1 = new ui::DbGrid(Panel0);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(&DataSource1);
    DBGrid1->setShowIndicator(true);
    PanelDole = new QWidget(Panel0);
    PanelDole->setObjectName(QStringLiteral("PanelDole"));
    PanelDole->hide();
    center->addWidget(PanelHore);
    center->addWidget(DBGrid1, 1);
    center->addWidget(PanelDole);
    root->addWidget(Panel0, 1);

    PanelBTN = new QWidget(this);
    PanelBTN->setObjectName(QStringLiteral("PanelBTN"));
    auto* buttons = new QVBoxLayout(PanelBTN);
    buttons->setContentsMargins(0, 0, 0, 0);
    btnOK = new QPushButton(QStringLiteral("&OK"), PanelBTN);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnStorno = new QPushButton(QStringLiteral("&Storno"), PanelBTN);
    btnStorno->setObjectName(QStringLiteral("btnStorno"));
    btnInstDbf = new QPushButton(QStringLiteral("&Inšt. číselník"), PanelBTN);
    btnInstDbf->setObjectName(QStringLiteral("btnInstDbf"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnStorno);
    buttons->addWidget(btnInstDbf);
    buttons->addStretch(1);
    PanelBTNEdit = new QWidget(PanelBTN);
    PanelBTNEdit->setObjectName(QStringLiteral("PanelBTNEdit"));
    auto* editLay = new QVBoxLayout(PanelBTNEdit);
    editLay->setContentsMargins(0, 0, 0, 0);
    sbtnEdit = new QToolButton(PanelBTNEdit);
    sbtnEdit->setObjectName(QStringLiteral("sbtnEdit"));
    sbtnEdit->setText(QStringLiteral("&Editácia"));
    sbtnEdit->setCheckable(true);
    sbtnEdit->setAutoRaise(true);
    sbtnEdit->setToolButtonStyle(Qt::ToolButtonTextOnly);
    editLay->addWidget(sbtnEdit);
    buttons->addWidget(PanelBTNEdit);
    root->addWidget(PanelBTN);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnStorno, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnInstDbf, &QPushButton::clicked, this, [this] { btnInstDbfClick(); });
    connect(sbtnEdit, &QToolButton::clicked, this, [this] { sbtnEditClick(); });
    DBGrid1->installEventFilter(this);
    DBGrid1->viewport()->installEventFilter(this);

    FormCreate();
}

TCiselnikForm::~TCiselnikForm()
{
    FormDestroy();
}

bool TCiselnikForm::ownsTable() const
{
    auto* table = dynamic_cast<db::Table*>(&dataset_);
    return !table || !isPermanentTable(table->tableName());
}

void TCiselnikForm::FormCreate()
{
    FWasDown = false;
    FOnlyActive = false;
    if (!dataset_.active() && ownsTable())
        dataset_.open();
    applyActivePickList();
    DBGrid1->setRecordWheel(true);
}

void TCiselnikForm::applyActivePickList()
{
    if (ui::TExColumn* column = DBGrid1->getColumnByFieldName(QStringLiteral("AKTIVNI")))
        column->pickList = QStringList{QStringLiteral("Áno"), QStringLiteral("Nie")};
}

void TCiselnikForm::setOnlyActive(bool on)
{
    if (on == FOnlyActive)
        return;
    FOnlyActive = on;
    dataset_.setFiltered(on);
}

void TCiselnikForm::setWasDown(bool down)
{
    if (down == FWasDown)
        return;
    FWasDown = down;
    // Editing shows every row, choosing only the active ones.
    setOnlyActive(!down);
}

bool TCiselnikForm::editing() const
{
    return FWasDown;
}

void TCiselnikForm::FormShow()
{
    applyActivePickList();
    // A programmatic click does not move the toggle; bring it to a state from which the
    // click below always ends in choosing mode.
    if (sbtnEdit->isChecked() == FWasDown) {
        if (sbtnEdit->isChecked())
            sbtnEdit->setChecked(false);
        else
            setWasDown(true);
    }
    sbtnEditClick();
    if (dataset_.active())
        dataset_.refresh();
    DBGrid1->setFocus();
}

void TCiselnikForm::sbtnEditClick()
{
    if (sbtnEdit->isChecked() == FWasDown)
        sbtnEdit->setChecked(!sbtnEdit->isChecked());
    setWasDown(sbtnEdit->isChecked());
    if (inEditState(dataset_) && dynamic_cast<db::Table*>(&dataset_))
        dataset_.post();
    const bool edit = FWasDown;
    DBGrid1->setReadOnly(!edit);
    DBGrid1->setRowSelect(!edit);
    // Select the second column, then the first, so that the cell editor follows.
    if (auto* model = DBGrid1->model(); model && model->columnCount() > 0) {
        const int row = std::max(0, DBGrid1->currentIndex().row());
        if (row < model->rowCount()) {
            if (model->columnCount() > 1)
                DBGrid1->setCurrentIndex(model->index(row, 1));
            DBGrid1->setCurrentIndex(model->index(row, 0));
        }
    }
    if (!sbtnEdit->isHidden())
        btnInstDbf->setVisible(edit);
}

db::Field* TCiselnikForm::booleanField() const
{
    const QModelIndex idx = DBGrid1->currentIndex();
    db::Field* f = idx.isValid() ? DBGrid1->gridModel()->columnField(idx.column()) : nullptr;
    return f && f->dataType() == db::FieldType::Boolean ? f : nullptr;
}

void TCiselnikForm::invertBoolean()
{
    db::Field* f = booleanField();
    if (!f || !dataset_.active() || dataset_.isEmpty())
        return;
    if (!inEditState(dataset_))
        dataset_.edit();
    f->setAsBoolean(!f->asBoolean());
}

void TCiselnikForm::DBGrid1DblClick()
{
    if (!editing()) {
        accept();
        return;
    }
    invertBoolean();
}

bool TCiselnikForm::DBGrid1KeyPress(const QString& text)
{
    if (text.isEmpty() || text.at(0).unicode() < 32 || !booleanField())
        return false;
    invertBoolean();
    return true;
}

bool TCiselnikForm::DBGrid1KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_F4) {
        DBGrid1EditButtonClick();
        return true;
    }
    if (key == Qt::Key_Delete) {
        // Rows go only in editing mode, and after the question.
        if (!editing())
            return true;
        if (modifiers & Qt::ControlModifier) {
            ui::IUserDialogs* dialogs = shellContext().dialogs;
            if (dataset_.active() && !dataset_.isEmpty() && dialogs
                && dialogs->MessageDlgEx(QStringLiteral("Zmazať záznam?"), ui::MsgDlgType::Confirmation,
                                         {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}) == ui::ModalResult::Yes) {
                if (inEditState(dataset_))
                    dataset_.cancel();
                dataset_.remove();
            }
            return true;
        }
    }
    return false;
}

void TCiselnikForm::DBGrid1EditButtonClick()
{
    if (booleanField())
        invertBoolean();
}

void TCiselnikForm::btnInstDbfClick()
{
    ShellContext& ctx = shellContext();
    if (!ctx.dialogs
        || ctx.dialogs->MessageDlgEx(QStringLiteral("Nahrať inštalačný číseník?"), ui::MsgDlgType::Confirmation,
                                     {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}) != ui::ModalResult::Yes)
        return;
    auto* table = dynamic_cast<db::Table*>(&dataset_);
    if (!table || !ctx.paths)
        return;
    const bool filtered = table->filtered();
    table->close();
    const QString name = QFileInfo(tableFileName(table->tableName())).completeBaseName();
    db::TableFiles::copyTable(name, ctx.paths->DataFolderPath(-3), ctx.paths->DataFolderPath(-2), true);
    table->open();
    table->setFiltered(filtered);
}

void TCiselnikForm::FormCloseQuery(int result)
{
    if (inEditState(dataset_)) {
        if (result == QDialog::Accepted)
            dataset_.post();
        else
            dataset_.cancel();
    }
    if (dataset_.active() && dataset_.filtered()) {
        // The choice stays current for the caller.
        const db::Bookmark chosen = dataset_.bookmark();
        dataset_.setFiltered(false);
        if (chosen.isValid() && dataset_.bookmarkValid(chosen))
            dataset_.gotoBookmark(chosen);
    }
    sbtnEdit->setChecked(false);
}

void TCiselnikForm::FormDestroy()
{
    if (ownsTable() && dataset_.active()) {
        try {
            if (inEditState(dataset_))
                dataset_.cancel();
            dataset_.close();
        } catch (...) {
        }
    }
}

void TCiselnikForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TCiselnikForm::done(int r)
{
    FormCloseQuery(r);
    QDialog::done(r);
}

bool TCiselnikForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The press before it has already made the clicked row current.
        DBGrid1DblClick();
        return true;
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (DBGrid1KeyDown(key->key(), key->modifiers()))
            return true;
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && DBGrid1KeyPress(key->text()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace shell
