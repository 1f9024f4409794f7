#include "editnum.h"

#include "einvalidargument.h"
#include "numericvalidator.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace ui {

namespace {
bool isWindowSwitch(const QFocusEvent* e)
{
    // Switching windows or opening a popup is no exit from the control, and coming back
    // no entry.
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}
}  // namespace

TEditNum::TEditNum(QWidget* parent)
    : QLineEdit(parent)
{
    validator_ = new NumericValidator([this](const QString& t) { return textJeOk(t); }, this);
    setValidator(validator_);
    // Connected first, so that every handler of the text change sees the new value.
    connect(this, &QLineEdit::textChanged, this, [this] { UpdateValue(); });
    QLineEdit::setAlignment(alignment_ | Qt::AlignVCenter);
    setValue(0);
}

bool TEditNum::textJeOk(const QString& text) const
{
    common::NumericTextRule rule;
    rule.maxLength = maxLength_;
    rule.maxDecim = maxDecim_;
    rule.decimalSeparator = common::NumberFormat::process().decimalSeparator;
    return rule.accepts(text);
}

QString TEditNum::formatted(double v, std::optional<common::TFormatChar> f) const
{
    if (!f)
        return {};
    return common::NumberFormat::process().format(v, *f, maxDecim_);
}

void TEditNum::BuildFormatString(common::TFormatChar f)
{
    formatString_ = f;
}

void TEditNum::UpdateValue()
{
    if (formatProcess_)
        return;
    if (const auto v = common::NumberFormat::process().parse(text())) {
        value_ = *v;
        valueOk_ = true;
    } else {
        value_ = 0;
        valueOk_ = false;
    }
}

void TEditNum::SetTextSilently(const QString& t)
{
    const bool wasModified = isModified();
    formatProcess_ = true;
    validator_->setSilent(true);
    {
        const QSignalBlocker block(this);
        setText(t);
    }
    validator_->setSilent(false);
    setModified(wasModified);
    formatProcess_ = false;
}

void TEditNum::setValue(double v)
{
    const QString display = formatted(v, formatString_);
    const QString lengthText = formatted(v, common::fchFixed);
    if (lengthText.size() > maxLength_)
        throw EInvalidArgument(QStringLiteral("TEditNum '%1': Value out of range").arg(objectName()));
    SetTextSilently(v == 0 && !entered_ && clearIfZero_ ? QString() : display);
    value_ = v;
}

void TEditNum::setMaxDecim(int decimals)
{
    maxDecim_ = qMax(0, decimals);
    if (maxLength_ < maxDecim_ + 2)
        maxLength_ = maxDecim_ + 2;
    BuildFormatString(entered_ ? common::fchFixed : displayFormatChar_);
}

void TEditNum::setMaxLen(int length)
{
    if (length <= 0)
        return;
    maxLength_ = length;
    if (maxLength_ < maxDecim_ + 2)
        maxDecim_ = qMax(0, maxLength_ - 2);
}

void TEditNum::setRestingAlignment(Qt::Alignment a)
{
    a &= Qt::AlignHorizontal_Mask;
    if (a == alignment_)
        return;
    alignment_ = a;
    createAlgnParam_ = a;
    QLineEdit::setAlignment(a | Qt::AlignVCenter);
}

void TEditNum::setDisplayFormatChar(common::TFormatChar f)
{
    if (f == displayFormatChar_)
        return;
    displayFormatChar_ = f;
    if (!entered_)
        DoExit();
}

void TEditNum::DoEnter()
{
    BuildFormatString(common::fchFixed);
    SetTextSilently(formatted(value_, formatString_));
    // Posted, so that the switch comes after the focus change (and a mouse click) is done.
    if (!isReadOnly() && createAlgnParam_ != Qt::AlignLeft)
        postAlign(Qt::AlignLeft);
    emit entered();
}

void TEditNum::DoExit()
{
    try {
        if (formatOnExit_) {
            BuildFormatString(displayFormatChar_);
            SetTextSilently(formatted(value_, formatString_));
        }
        if (clearIfZero_ && value_ == 0)
            SetTextSilently(QString());
    } catch (...) {
        value_ = 0;
        valueOk_ = false;
    }
    if (createAlgnParam_ != alignment_)
        postAlign(alignment_);
    emit exited();
}

void TEditNum::postAlign(Qt::Alignment a)
{
    QMetaObject::invokeMethod(this, [this, a] { WMAlignText(a); }, Qt::QueuedConnection);
}

void TEditNum::WMAlignText(Qt::Alignment a)
{
    // A switch that comes after the focus moved on again is stale.
    const Qt::Alignment wanted = entered_ && !isReadOnly() ? Qt::AlignLeft : alignment_;
    if (a == createAlgnParam_ || a != wanted)
        return;
    createAlgnParam_ = a;
    QLineEdit::setAlignment(a | Qt::AlignVCenter);
    if (a == Qt::AlignLeft)
        setSelection(0, int(text().size()));
}

void TEditNum::focusInEvent(QFocusEvent* e)
{
    // The first control of a window just shown is entered too, though by window activation.
    // The fixed text goes in first, so that the line edit's own select-all covers it.
    if (!entered_ || !isWindowSwitch(e)) {
        entered_ = true;
        DoEnter();
    }
    QLineEdit::focusInEvent(e);
}

void TEditNum::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (!isWindowSwitch(e)) {
        entered_ = false;
        DoExit();
    }
}

void TEditNum::keyPressEvent(QKeyEvent* e)
{
    if (NumericValidator::filterKey(this, e))
        return;
    QLineEdit::keyPressEvent(e);
}

}  // namespace ui
