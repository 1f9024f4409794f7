#include "progresswindow.h"

#include "infoform.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace ui {

ProgressWindow::ProgressWindow(QWidget* mainWindow) : mainWindow_(mainWindow) {}

ProgressWindow::~ProgressWindow()
{
    delete form_.data();
}

void ProgressWindow::setMainWindow(QWidget* mainWindow)
{
    mainWindow_ = mainWindow;
}

void ProgressWindow::begin(int total, const QString& text, const ProgressOptions& options)
{
    // Over a modal dialog that runs the operation, else over the main window.
    QWidget* parent = QApplication::activeModalWidget();
    if (form_ && parent == form_)
        parent = form_->parentWidget();  // a restart while the window is up keeps it
    if (!parent)
        parent = mainWindow_.data();
    if (form_ && form_->parentWidget() != parent)
        delete form_.data();
    if (!form_)
        form_ = new TInfoForm(parent);

    TInfoForm& f = *form_;
    f.Celk_Pocet = total;
    f.Spracovanych = 0;
    f.Mod_Koef = options.repaintEvery;
    f.Mod_AppProcMess = options.processEventsEvery;
    f.bPrerusit = false;
    f.Label1->setText(text);
    f.labelDokl->clear();
    f.lCiastka->clear();
    f.Label2->clear();
    f.ProgressBar1->setValue(0);
    f.Label3->setVisible(false);
    f.labelDokl->setVisible(false);
    f.Label4->setVisible(false);
    f.lCiastka->setVisible(false);
    f.Label2->setVisible(options.showCount);
    f.ProgressBar1->setVisible(options.showBar);
    f.pDole->setVisible(options.interruptible);
    f.setWindowModality(Qt::ApplicationModal);
    f.show();
    f.raise();
    f.repaint();
}

void ProgressWindow::setText(const QString& text)
{
    if (form_)
        form_->Label1->setText(text);
}

void ProgressWindow::setTotal(int total)
{
    if (form_)
        form_->Celk_Pocet = total;
}

void ProgressWindow::setDocument(const QString& document)
{
    if (!form_)
        return;
    form_->Label3->setVisible(true);
    form_->labelDokl->setVisible(true);
    form_->labelDokl->setText(document);
}

void ProgressWindow::setAmount(const QString& amount)
{
    if (!form_)
        return;
    form_->Label4->setVisible(true);
    form_->lCiastka->setVisible(true);
    form_->lCiastka->setText(amount);
}

void ProgressWindow::setPosition(int done)
{
    if (!form_)
        return;
    form_->Spracovanych = done;
    form_->AktualizujZobrazenie();
}

int ProgressWindow::position() const
{
    return form_ ? form_->Spracovanych : 0;
}

bool ProgressWindow::interrupted() const
{
    return form_ && form_->bPrerusit;
}

void ProgressWindow::end()
{
    if (!form_)
        return;
    form_->hide();
    delete form_.data();
}

}  // namespace ui
