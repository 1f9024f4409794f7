#include "ucteka/shell/dialogs/hesloform.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

namespace {
const QString kPrompt = QStringLiteral("Zadajte heslo:");
}

THesloForm::THesloForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HesloForm"));
    setWindowTitle(QStringLiteral("Heslo"));
    setProperty("helpContext", 212);

    Label1 = new QLabel(kPrompt, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Heslo = new QLineEdit(this);
    Heslo->setObjectName(QStringLiteral("Heslo"));
    Heslo->setEchoMode(QLineEdit::Password);
    Heslo->setMaxLength(DefaultMaxLength);
    Label1->setBuddy(Heslo);

    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    StornoBtn = new QPushButton(QStringLiteral("Storno"), this);
    StornoBtn->setObjectName(QStringLiteral("StornoBtn"));
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
    connect(StornoBtn, &QPushButton::clicked, this, [this] { done(2); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(StornoBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Heslo);
    layout->addLayout(buttons);
    setMinimumWidth(260);
}

void THesloForm::FormShow()
{
    Heslo->clear();
    Heslo->setFocus();
}

void THesloForm::FormClose()
{
    Label1->setText(kPrompt);
}

void THesloForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void THesloForm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

bool THesloForm::ask(const QString& caption, int maxLength, QString& typed, QWidget* parent, const QString& prompt)
{
    THesloForm form(parent ? parent : QApplication::activeWindow());
    if (!caption.isEmpty())
        form.setWindowTitle(caption);
    if (!prompt.isEmpty())
        form.Label1->setText(prompt);
    form.Heslo->setMaxLength(maxLength > 0 ? maxLength : DefaultMaxLength);
    if (form.exec() != 1)
        return false;
    typed = form.Heslo->text();
    return true;
}

}  // namespace shell
