#include "inputdialog.h"

#include "dialogrules.h"
#include "editnum.h"
#include "maskedit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace ui {

InputDialog::InputDialog(const QString& caption, const QString& prompt, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("InputDialog"));
    setWindowTitle(caption);
    const QFontMetrics metrics(font());
    const int acw = std::max(1, metrics.horizontalAdvance(
                                    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52);
    const int ch = metrics.height();
    const auto hx = [acw](int units) { return units * acw / 4; };
    const auto vy = [ch](int units) { return units * ch / 8; };

    label_ = new QLabel(prompt, this);
    label_->setObjectName(QStringLiteral("Prompt"));
    label_->setTextFormat(Qt::PlainText);
    label_->move(hx(8), vy(8));
    label_->adjustSize();
    editRect_ = QRect(hx(8), vy(19), hx(164), QLineEdit().sizeHint().height());

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("OKBtn"));
    okButton_->setGeometry(hx(38), vy(41), hx(50), vy(14));
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &InputDialog::accept);

    cancelButton_ = new QPushButton(QStringLiteral("Storno"), this);
    cancelButton_->setObjectName(QStringLiteral("CancelBtn"));
    cancelButton_->setGeometry(hx(92), vy(41), hx(50), vy(14));
    connect(cancelButton_, &QPushButton::clicked, this, &InputDialog::reject);

    // The prompt may be wider than the designed client area.
    setFixedSize(std::max(hx(180), label_->geometry().right() + hx(8)), vy(63));
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void InputDialog::placeEdit(QLineEdit* edit)
{
    delete edit_;
    maskEdit_ = nullptr;
    numEdit_ = nullptr;
    edit_ = edit;
    edit_->setObjectName(QStringLiteral("Edit"));
    edit_->setGeometry(editRect_);
    label_->setBuddy(edit_);
    setTabOrder(edit_, okButton_);
    setTabOrder(okButton_, cancelButton_);
}

void InputDialog::setMaskedText(const QString& text, const QString& editMask, int maxLength)
{
    auto* edit = new MaskEdit(this);
    placeEdit(edit);
    maskEdit_ = edit;
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setEditMask(completeEditMask(editMask));
    edit->setRawText(text);
}

QString InputDialog::maskedText() const
{
    return maskEdit_ ? maskEdit_->rawText() : QString();
}

void InputDialog::setCurrency(double value, int maxLength, int decimals)
{
    auto* edit = new TEditNum(this);
    placeEdit(edit);
    numEdit_ = edit;
    edit->setMaxDecim(decimals);
    if (maxLength > 0)
        edit->setMaxLen(maxLength);
    edit->setValue(value);
}

double InputDialog::currencyValue() const
{
    return numEdit_ ? std::round(numEdit_->value() * 10000.0) / 10000.0 : 0.0;
}

void InputDialog::setPassword(int maxLength)
{
    placeEdit(new QLineEdit(this));
    edit_->setEchoMode(QLineEdit::Password);
    if (maxLength > 0)
        edit_->setMaxLength(maxLength);
}

QString InputDialog::password() const
{
    return edit_ && !maskEdit_ && !numEdit_ ? edit_->text() : QString();
}

void InputDialog::accept()
{
    // A changed mask with required places left empty is not taken; the masked edit has
    // already said so when it was left.
    if (maskEdit_ && maskEdit_->isModified() && !maskEdit_->Validate()) {
        maskEdit_->setFocus();
        return;
    }
    QDialog::accept();
}

void InputDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!edit_)
        return;
    const bool blank = edit_->text().trimmed().isEmpty() || (maskEdit_ && maskedText().trimmed().isEmpty());
    if (blank)
        edit_->setCursorPosition(0);  // typing starts at the first place, not after the literals
    edit_->setFocus(Qt::OtherFocusReason);
    if (!blank)
        edit_->selectAll();
}

}  // namespace ui
