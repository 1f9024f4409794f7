#include "ucteka/shell/dialogs/predkontlistform.h"

#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/shellcontext.h"

#include "ucteka/core/programpaths.h"
#include "ucteka/data/dm.h"

#include "db/dataset.h"
#include "db/datasource.h"
#include "db/dberror.h"
#include "db/table.h"
#include "ui/dbgrid.h"
#include "ui/dbnavigator.h"
#include "ui/iuserdialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

PredkontListForm::PredkontListForm(PredkontTemplates::Kind kind, QWidget* parent) : QDialog(parent), kind_(kind)
{
    setWindowTitle(QStringLiteral("Predkontácie"));
    setProperty("helpContext", 2010);

    data::TDM* dm = shellContext().dm;
    table_ = std::make_unique<db::Table>(dm ? &dm->Database : nullptr, PredkontTemplates::tableName(kind));
    source_ = std::make_unique<db::DataSource>(table_.get());

    DBGrid1 = new ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->installEventFilter(this);
    DBNavigator1 = new ui::DbNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setVisibleButtons({ui::DbNavigator::First, ui::DbNavigator::Prior, ui::DbNavigator::Next,
                                     ui::DbNavigator::Last, ui::DbNavigator::Edit});
    DBNavigator1->beforeAction = [this](ui::DbNavigator::Button b) {
        if (b != ui::DbNavigator::Edit)
            return;
        editTemplate();
        throw db::Abort();
    };

    btnZavriet = new QPushButton(QStringLiteral("&Zavrieť"), this);
    btnZavriet->setObjectName(QStringLiteral("btnZavriet"));
    btnNainstalovat = new QPushButton(QStringLiteral("&Inšt. číselník"), this);
    btnNainstalovat->setObjectName(QStringLiteral("btnNainstalovat"));
    btnAktiv = new QPushButton(QStringLiteral("&Aktivuj"), this);
    btnAktiv->setObjectName(QStringLiteral("btnAktiv"));
    for (QPushButton* b : {btnZavriet, btnNainstalovat, btnAktiv})
        b->setAutoDefault(false);
    connect(btnZavriet, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNainstalovat, &QPushButton::clicked, this, &PredkontListForm::btnNainstalovatClick);
    connect(btnAktiv, &QPushButton::clicked, this, &PredkontListForm::btnAktivClick);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { editTemplate(); });

    auto* left = new QVBoxLayout;
    left->addWidget(DBGrid1, 1);
    left->addWidget(DBNavigator1);
    auto* right = new QVBoxLayout;
    right->addWidget(btnZavriet);
    right->addWidget(btnNainstalovat);
    right->addWidget(btnAktiv);
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    resize(760, 460);
}

PredkontListForm::~PredkontListForm()
{
    DBGrid1->setDataSource(nullptr);
    DBNavigator1->setDataSource(nullptr);
}

void PredkontListForm::setFilter()
{
    const ShellContext& ctx = shellContext();
    table_->setFilter(PredkontTemplates::filter(kind_, ctx.userId(), testView_));
    table_->setFiltered(true);
}

void PredkontListForm::FormShow()
{
    if (!table_->database())
        return;
    if (!table_->active()) {
        table_->setIndexName(QStringLiteral("PORADIEUID"));
        table_->open();
    }
    setFilter();
    table_->first();
    DBGrid1->setDataSource(source_.get());
    DBNavigator1->setDataSource(source_.get());
    ui::DbGrid::installGridMouseWheel(this);

    // The caption names the user whose templates these are.
    const ShellContext& ctx = shellContext();
    QString meno, priezv;
    if (ctx.dm && ctx.dm->NastUziv.active()) {
        const auto values = ctx.dm->NastUziv.lookupValues(QStringLiteral("ID_UZIV"), {db::Value(qint64(ctx.userId()))},
                                                          QStringLiteral("MENO;PRIEZV"));
        if (values.size() == 2) {
            meno = values[0].toString();
            priezv = values[1].toString();
        }
    }
    setWindowTitle(PredkontTemplates::caption(QStringLiteral("Predkontácie"), ctx.userId(), meno, priezv));
}

void PredkontListForm::FormClose()
{
    if (table_->active()) {
        table_->setFiltered(false);
        table_->setFilter(QString());
    }
}

void PredkontListForm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void PredkontListForm::editTemplate()
{
    if (!table_->active() || table_->isEmpty())
        return;
    ui::IUserDialogs* dialogs = shellContext().dialogs;
    if (!dialogs)
        return;
    QVariantMap args;
    args.insert(QStringLiteral("table"), QVariant::fromValue(quintptr(table_.get())));
    args.insert(QStringLiteral("textLength"), kind_ == PredkontTemplates::Kind::CashJournal ? 30 : 50);
    FormRegistry::instance().showModal(QStringLiteral("TEdPredkontForm"), *dialogs, args);
}

void PredkontListForm::btnAktivClick()
{
    if (table_->active())
        PredkontTemplates::toggle(*table_, kind_);
}

void PredkontListForm::btnNainstalovatClick()
{
    ui::IUserDialogs* dialogs = shellContext().dialogs;
    const ShellContext& ctx = shellContext();
    if (!dialogs || !table_->active() || !ctx.paths)
        return;
    if (dialogs->MessageDlgEx(QStringLiteral("Spustením tejto funkcie dôjde k prepísaniu predkontácií inštalačnými "
                                             "predkontáciami !\r\nChcete napriek tomu spustiť túto funkciu ?"),
                              ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No})
        != ui::ModalResult::Yes)
        return;
    table_->disableControls();
    try {
        PredkontTemplates::InstStruktPredkont(*table_, kind_, ctx.userId(),
                                              ctx.paths->DataFolderPath(core::ProgramPaths::Data00));
    } catch (...) {
        setFilter();
        table_->enableControls();
        throw;
    }
    setFilter();
    table_->first();
    table_->enableControls();
}

bool PredkontListForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            editTemplate();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace shell
