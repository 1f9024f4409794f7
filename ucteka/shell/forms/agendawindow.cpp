#include "agendawindow.h"

#include "ucteka/shell/mainhost.h"
#include "ucteka/shell/shellcontext.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace shell {

QVBoxLayout* AgendaWindow::makeRootWithHeader()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("Panel2"));
    header->setFixedHeight(30);
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, QColor(183, 194, 212));
    header->setPalette(pal);
    auto* lay = new QHBoxLayout(header);
    lay->setContentsMargins(8, 0, 8, 0);
    Panel2 = header;
    root->addWidget(header);
    return root;
}

QWidget* AgendaWindow::makeButtonColumn(QWidget* parent, QVBoxLayout*& buttons)
{
    auto* column = new QWidget(parent);
    column->setObjectName(QStringLiteral("Panel5"));
    column->setFixedWidth(85);
    buttons = new QVBoxLayout(column);
    buttons->setContentsMargins(2, 2, 2, 2);
    return column;
}

QLabel* AgendaWindow::headerLabel(QWidget* parent, const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    QFont f = label->font();
    f.setBold(true);
    f.setPixelSize(16);
    label->setFont(f);
    return label;
}

void AgendaWindow::showHeader()
{
    MainHost* main = shellContext().main;
    Panel2->setVisible(!main || main->panelNazov());
}

void AgendaWindow::lowerOpenWindowCount()
{
    MainHost* main = shellContext().main;
    if (!main)
        return;
    if (main->StavOkien() > 0)
        main->setStavOkien(main->StavOkien() - 1);
    main->FormResize1();
}

void AgendaWindow::FormResize()
{
    showHeader();
}

void AgendaWindow::FormKeyDown(QKeyEvent* event)
{
    event->ignore();
}

bool AgendaWindow::closeOnce()
{
    if (closed_)
        return true;
    if (!FormCloseQuery())
        return false;
    closed_ = true;
    FormClose();
    emit zatvorene(Agenda);
    return true;
}

void AgendaWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void AgendaWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void AgendaWindow::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    FormKeyDown(event);
    if (!event->isAccepted())
        QWidget::keyPressEvent(event);
}

void AgendaWindow::closeEvent(QCloseEvent* event)
{
    if (closeFromEvent())
        event->accept();
    else
        event->ignore();
}

}  // namespace shell
