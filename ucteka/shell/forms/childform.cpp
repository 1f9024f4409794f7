#include "childform.h"

#include "formsettings.h"

#include "ucteka/core/userrights.h"
#include "ucteka/data/dm.h"
#include "ucteka/shell/mainhost.h"
#include "ucteka/shell/shellcontext.h"

#include "db/dberror.h"
#include "ui/dbgrid.h"
#include "ui/dbnavigator.h"
#include "ui/iuserdialogs.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace shell {

namespace {

QPushButton* speedButton(QWidget* parent, QVBoxLayout* lay, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    lay->addWidget(b);
    return b;
}

}  // namespace

TChildForm::TChildForm(QWidget* parent) : AgendaWindow(parent)
{
    setObjectName(QStringLiteral("ChildForm"));
    QVBoxLayout* root = makeRootWithHeader();
    LabelAgenda = headerLabel(Panel2, "LabelAgenda", QStringLiteral("Agenda"));
    Panel2->layout()->addWidget(LabelAgenda);

    SplitterAgenda = new QSplitter(Qt::Vertical, this);
    SplitterAgenda->setObjectName(QStringLiteral("SplitterAgenda"));
    SplitterAgenda->setHandleWidth(3);
    SplitterAgenda->setChildrenCollapsible(false);
    root->addWidget(SplitterAgenda, 1);

    Panel1 = new QWidget(SplitterAgenda);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* upper = new QHBoxLayout(Panel1);
    upper->setContentsMargins(0, 0, 0, 0);
    Panel4 = new QWidget(Panel1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* p4 = new QVBoxLayout(Panel4);
    p4->setContentsMargins(0, 0, 0, 0);
    Panel6 = new QWidget(Panel4);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    auto* p6 = new QHBoxLayout(Panel6);
    p6->setContentsMargins(4, 2, 4, 2);
    Label1 = new QLabel(QStringLiteral("Tabulka 1"), Panel6);
    Label1->setObjectName(QStringLiteral("Label1"));
    p6->addWidget(Label1);
    p4->addWidget(Panel6);
    upper->addWidget(Panel4, 1);

    QVBoxLayout* buttons = nullptr;
    Panel5 = makeButtonColumn(Panel1, buttons);
    ZavrietBtn = new QPushButton(QStringLiteral("Zavrieť"), Panel5);
    ZavrietBtn->setObjectName(QStringLiteral("ZavrietBtn"));
    buttons->addWidget(ZavrietBtn);
    HladanieBtn = speedButton(Panel5, buttons, "HladanieBtn", QStringLiteral("&Hľadanie"));
    FunkcieBtn = speedButton(Panel5, buttons, "FunkcieBtn", QStringLiteral("&Funkcie"));
    FunkcieBtn->setCheckable(true);
    ZobrazenieBtn = speedButton(Panel5, buttons, "ZobrazenieBtn", QStringLiteral("&Zobrazenie"));
    ZobrazenieBtn->setCheckable(true);
    VystupyBtn = speedButton(Panel5, buttons, "VystupyBtn", QStringLiteral("&Výstupy"));
    buttons->addStretch(1);
    upper->addWidget(Panel5);

    Panel3 = new QWidget(SplitterAgenda);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* lower = new QVBoxLayout(Panel3);
    lower->setContentsMargins(0, 0, 0, 0);
    Panel7 = new QWidget(Panel3);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    Panel7->setFixedHeight(31);
    auto* p7 = new QHBoxLayout(Panel7);
    p7->setContentsMargins(4, 2, 4, 2);
    Label2 = new QLabel(QStringLiteral("Tabulka 2"), Panel7);
    Label2->setObjectName(QStringLiteral("Label2"));
    p7->addWidget(Label2);
    p7->addStretch(1);
    DBNavigator1 = new ui::DbNavigator(Panel7);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setVisibleButtons({ui::DbNavigator::First, ui::DbNavigator::Prior, ui::DbNavigator::Next,
                                     ui::DbNavigator::Last, ui::DbNavigator::Insert, ui::DbNavigator::Delete,
                                     ui::DbNavigator::Edit, ui::DbNavigator::Refresh});
    // The agendas ask their own questions before a document goes.
    DBNavigator1->setConfirmDelete(false);
    p7->addWidget(DBNavigator1);
    lower->addWidget(Panel7);

    SplitterAgenda->addWidget(Panel1);
    SplitterAgenda->addWidget(Panel3);
    SplitterAgenda->setSizes({225, 200});

    ChildStatusBar = new QStatusBar(this);
    ChildStatusBar->setObjectName(QStringLiteral("ChildStatusBar"));
    ChildStatusBar->setSizeGripEnabled(false);
    root->addWidget(ChildStatusBar);

    connect(ZavrietBtn, &QPushButton::clicked, this, [this] { ZavrietBtnClick(); });
    connect(HladanieBtn, &QPushButton::clicked, this, [this] { HladanieBtnClick(); });
    connect(FunkcieBtn, &QPushButton::clicked, this, [this] { FunkcieBtnClick(); });
    connect(VystupyBtn, &QPushButton::clicked, this, [this] { VystupyBtnClick(); });
    // Zavrieť is the form's cancel button.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, ZavrietBtn, &QPushButton::click);

    FormCreate();
}

TChildForm::~TChildForm()
{
    FormDestroy();
}

QString TChildForm::formName() const
{
    return objectName();
}

void TChildForm::FormCreate()
{
    ShellContext& ctx = shellContext();
    // Grids the agenda adds later get the wheel at the first show as well.
    ui::DbGrid::installGridMouseWheel(this);
    if (ctx.rightsMode() && ctx.rights && ctx.main) {
        const TTypAgendy active = ctx.main->AktivnyForm();
        if (!ctx.rights->SetAgendaAccess(active, true)) {
            if (ctx.dialogs)
                ctx.dialogs->MessageDlgEx(QString::fromUtf8(UserRights::kNotAllowed), ui::MsgDlgType::Information,
                                          {ui::MsgDlgBtn::OK});
            ctx.main->postZrusAgendu(active);
        }
    }
}

void TChildForm::FormShow()
{
    ShellContext& ctx = shellContext();
    if (!shownOnce_) {
        shownOnce_ = true;
        ui::DbGrid::installGridMouseWheel(this);
        if (ctx.dm && FormSettings::UlozForm(ctx.dm->NastUziv, ctx.userId())) {
            FormSettings::LoadFormSettings(ctx.dm->tblFormKonf, ctx.userId(), true, formName(), slFormSettings);
            LoadFormPropert();
        }
    }
    showHeader();
    if (ctx.main)
        ctx.main->FormResize1();
}

void TChildForm::FormClose()
{
    lowerOpenWindowCount();
    ShellContext& ctx = shellContext();
    if (ctx.dm && FormSettings::UlozForm(ctx.dm->NastUziv, ctx.userId())) {
        SaveFormPropert();
        FormSettings::SaveFormSettings(ctx.dm->tblFormKonf, ctx.userId(), true, formName(), slFormSettings);
    }
    if (ctx.rightsMode() && ctx.rights && ctx.main)
        ctx.rights->SetAgendaAccess(ctx.main->AktivnyForm(), false);
}

void TChildForm::FormDestroy()
{
    slFormSettings.clear();
}

void TChildForm::ZavrietBtnClick()
{
    Close();
}

bool TChildForm::rightCheck(const QString& operation)
{
    ShellContext& ctx = shellContext();
    if (!ctx.rightsMode() || !ctx.rights || !ctx.main)
        return true;
    return ctx.rights->HasAgendaRight(ctx.main->AktivnyForm(), operation);
}

void TChildForm::FunkcieBtnClick()
{
    if (!rightCheck(QStringLiteral("F"))) {
        FunkcieBtn->setChecked(false);
        throw db::Abort{};
    }
}

void TChildForm::VystupyBtnClick()
{
    if (!rightCheck(QStringLiteral("V"))) {
        VystupyBtn->setDown(false);
        throw db::Abort{};
    }
}

void TChildForm::SaveFormValue(const QString& NameVal, const QString& Value)
{
    FormSettings::SaveFormValue(slFormSettings, NameVal, Value);
}

QString TChildForm::LoadFormValue(const QString& NameVal) const
{
    return FormSettings::LoadFormValue(slFormSettings, NameVal);
}

bool TChildForm::Close(bool postRelease)
{
    // Only the first close posts the release.
    if (isClosed())
        return true;
    if (!closeOnce())
        return false;
    ShellContext& ctx = shellContext();
    if (postRelease && ctx.main)
        ctx.main->postZrusAgendu(Agenda);
    return true;
}

}  // namespace shell
