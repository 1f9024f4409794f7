#include "smtpinfof.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

namespace mail {

namespace {

TSMTPInfoF*& instance()
{
    static TSMTPInfoF* form = nullptr;
    return form;
}

}  // namespace

TSMTPInfoF::TSMTPInfoF(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("SMTPInfoF"));
    setWindowTitle(QStringLiteral("Odosielanie e-mail-ov ..."));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Log:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setValue(0);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    layout->addWidget(Label1);
    layout->addWidget(Memo1, 1);
    layout->addWidget(pb);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    resize(601, 365);
    if (mainWindow)
        move(mainWindow->geometry().center() - rect().center());
    instance() = this;
}

TSMTPInfoF::~TSMTPInfoF()
{
    if (instance() == this)
        instance() = nullptr;
}

TSMTPInfoF* TSMTPInfoF::current()
{
    return instance();
}

void TSMTPInfoF::addLines(const QStringList& lines)
{
    for (const QString& line : lines)
        Memo1->appendPlainText(line);
    // The sending blocks the event loop between messages; the log shows what is done so far.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TSMTPInfoF::startSeries(int messages)
{
    pb->setRange(0, qMax(1, messages));
    pb->setValue(0);
}

void TSMTPInfoF::stepIt()
{
    pb->setValue(qMin(pb->value() + 1, pb->maximum()));
}

}  // namespace mail
