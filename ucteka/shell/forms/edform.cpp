#include "edform.h"

#include "ucteka/shell/mainhost.h"
#include "ucteka/shell/shellcontext.h"

#include "ui/dbgrid.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QVBoxLayout>

#include <stdexcept>

namespace shell {

namespace {

bool isAltO(const QKeyEvent* e)
{
    return e->key() == Qt::Key_O && (e->modifiers() & Qt::AltModifier)
        && !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

}  // namespace

TEdForm::TEdForm(QWidget* parent) : AgendaWindow(parent)
{
    setObjectName(QStringLiteral("EdForm"));
    QVBoxLayout* root = makeRootWithHeader();
    auto* header = static_cast<QHBoxLayout*>(Panel2->layout());
    LabelEdit = headerLabel(Panel2, "LabelEdit", QStringLiteral("Editacia"));
    LabelEdit2 = headerLabel(Panel2, "LabelEdit2", QStringLiteral("Editacia 2"));
    header->addWidget(LabelEdit);
    header->addStretch(1);
    header->addWidget(LabelEdit2);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setMinimumSize(632, 225);
    auto* upper = new QHBoxLayout(Panel1);
    upper->setContentsMargins(0, 0, 0, 0);
    Panel4 = new QWidget(Panel1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    upper->addWidget(Panel4, 1);
    QVBoxLayout* buttons = nullptr;
    Panel5 = makeButtonColumn(Panel1, buttons);
    OKBtn = new QPushButton(QStringLiteral("&OK"), Panel5);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    StornoBtn = new QPushButton(QStringLiteral("Storno"), Panel5);
    StornoBtn->setObjectName(QStringLiteral("StornoBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(StornoBtn);
    buttons->addStretch(1);
    upper->addWidget(Panel5);
    root->addWidget(Panel1);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    new QVBoxLayout(Panel3);
    Panel3->layout()->setContentsMargins(0, 0, 0, 0);
    root->addWidget(Panel3, 1);

    EdStatusBar = new QStatusBar(this);
    EdStatusBar->setObjectName(QStringLiteral("EdStatusBar"));
    EdStatusBar->setSizeGripEnabled(false);
    root->addWidget(EdStatusBar);

    pmDPH = new QMenu(this);
    pmDPH->setObjectName(QStringLiteral("pmDPH"));
    pmDPH->addAction(QStringLiteral("mi0"))->setObjectName(QStringLiteral("mi0"));

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(StornoBtn, &QPushButton::clicked, this, [this] { StornoBtnClick(); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, StornoBtn, &QPushButton::click);
    // The form sees Alt+O before its controls (key preview).
    qApp->installEventFilter(this);

    FormCreate();
}

void TEdForm::FormCreate()
{
    pmDPH_vytvor();
    ui::DbGrid::installGridMouseWheel(this);
    AfterCreate();
}

void TEdForm::pmDPH_vytvor()
{
    pmDPH->clear();
    MainHost* main = shellContext().main;
    if (!main)
        return;
    for (const data::TOznacDPH& rate : main->SL_DPH())
        pmDPH->addAction(rate.text);
}

void TEdForm::mi0Click(QAction* sender)
{
    MainHost* main = shellContext().main;
    if (!sender || !main || !pmDPH->actions().contains(sender))
        return;
    const int index = int(pmDPH->actions().indexOf(sender));
    const QList<data::TOznacDPH>& list = main->SL_DPH();
    if (index >= 0 && index < list.size())
        main->setPomOznacDPH(list.at(index));
}

void TEdForm::BindAttachments()
{
    throw std::logic_error("TEdForm::BindAttachments: the editor has no attachments frame");
}

void TEdForm::FormShow()
{
    ui::DbGrid::installGridMouseWheel(this);
    showHeader();
}

void TEdForm::FormClose()
{
    lowerOpenWindowCount();
}

void TEdForm::OKBtnClick()
{
    modalResult_ = ui::ModalResult::OK;
    Close();
    // The close query may have reset it; the editors' handlers read OK afterwards.
    modalResult_ = ui::ModalResult::OK;
}

void TEdForm::StornoBtnClick()
{
    modalResult_ = ui::ModalResult::Cancel;
    Close();
}

bool TEdForm::Close()
{
    return closeOnce();
}

bool TEdForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && !isClosed()) {
        auto* w = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (w && (w == this || isAncestorOf(w)) && isAltO(key)) {
            // The letter never reaches the focused control, and the OK handler runs whether
            // the button is enabled or not.
            event->accept();
            if (type == QEvent::KeyPress)
                OKBtnClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace shell
