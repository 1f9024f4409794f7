#pragma once
// The numeric edit: refuses, keystroke by keystroke, any text that is not a plain decimal
// number within its limits; keeps the parsed value; shows it grouped and aligned right at
// rest and in a plain fixed form, aligned left with everything selected, while edited.

#include "common/numberformat.h"
#include "common/numerictextrule.h"

#include <QLineEdit>
#include <optional>

namespace ui {

class NumericValidator;

class TEditNum : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int _MaxDecim READ maxDecim WRITE setMaxDecim)
    Q_PROPERTY(int _MaxLength READ maxLen WRITE setMaxLen)
    Q_PROPERTY(double Value READ value WRITE setValue)
    Q_PROPERTY(bool ValueOk READ valueOk)
    Q_PROPERTY(Qt::Alignment Alignment READ restingAlignment WRITE setRestingAlignment)
    Q_PROPERTY(bool FormatOnExit READ formatOnExit WRITE setFormatOnExit)
    Q_PROPERTY(bool ClearIfZero READ clearIfZero WRITE setClearIfZero)
    Q_PROPERTY(int DisplayFormatChar READ displayFormatCharInt WRITE setDisplayFormatCharInt)

public:
    explicit TEditNum(QWidget* parent = nullptr);

    // Decimals allowed; a negative count is 0; the length grows to make room for them.
    int maxDecim() const { return maxDecim_; }
    void setMaxDecim(int decimals);
    // Total length of the number (the minus sign not counted by the text rule). Not the
    // line edit's own maxLength: a negative number may be one character longer.
    int maxLen() const { return maxLength_; }
    void setMaxLen(int length);

    double value() const { return value_; }
    // Throws EInvalidArgument "TEditNum '<name>': Value out of range" when the value in the
    // fixed form is longer than the length allowed; text and value then stay as they were.
    void setValue(double v);
    bool valueOk() const { return valueOk_; }

    // Alignment at rest (right by default); while edited the text is aligned left.
    Qt::Alignment restingAlignment() const { return alignment_; }
    void setRestingAlignment(Qt::Alignment a);
    bool formatOnExit() const { return formatOnExit_; }
    void setFormatOnExit(bool on) { formatOnExit_ = on; }
    bool clearIfZero() const { return clearIfZero_; }
    void setClearIfZero(bool on) { clearIfZero_ = on; }
    common::TFormatChar displayFormatChar() const { return displayFormatChar_; }
    // Reformats an unfocused control at once (and raises its exit event).
    void setDisplayFormatChar(common::TFormatChar f);

    // The text rule with this control's limits.
    bool textJeOk(const QString& text) const;

signals:
    // The user's enter and exit events: focus gained and lost (not by window switching).
    void entered();
    void exited();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void DoEnter();
    void DoExit();
    void UpdateValue();
    void SetTextSilently(const QString& text);
    void BuildFormatString(common::TFormatChar f);
    void WMAlignText(Qt::Alignment a);
    void postAlign(Qt::Alignment a);
    QString formatted(double v, std::optional<common::TFormatChar> f) const;
    int displayFormatCharInt() const { return int(displayFormatChar_); }
    void setDisplayFormatCharInt(int f) { setDisplayFormatChar(common::TFormatChar(f)); }

    NumericValidator* validator_ = nullptr;
    int maxDecim_ = 2;
    int maxLength_ = 11;
    double value_ = 0;
    bool valueOk_ = false;
    std::optional<common::TFormatChar> formatString_;   // none: the empty format, which shows nothing
    bool formatProcess_ = false;
    bool entered_ = false;   // entered and not left; window switches do neither
    Qt::Alignment alignment_ = Qt::AlignRight;
    Qt::Alignment createAlgnParam_ = Qt::AlignRight;
    bool formatOnExit_ = true;
    bool clearIfZero_ = false;
    common::TFormatChar displayFormatChar_ = common::fchNumber;
};

}  // namespace ui
