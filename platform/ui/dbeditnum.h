#pragma once
// The data-aware numeric edit: a data-aware edit whose typed text must be a plain decimal
// number within its limits. The field holds the value; no formatting of its own.

#include "dbedit.h"

namespace ui {

class NumericValidator;

class TDBEditNum : public DbEdit {
    Q_OBJECT
    Q_PROPERTY(int _MaxDecim READ maxDecim WRITE setMaxDecim)
    Q_PROPERTY(int _MaxLength READ maxLen WRITE setMaxLen)

public:
    explicit TDBEditNum(QWidget* parent = nullptr);

    int maxDecim() const { return maxDecim_; }
    void setMaxDecim(int decimals) { maxDecim_ = decimals; }
    int maxLen() const { return maxLength_; }
    void setMaxLen(int length) { maxLength_ = length; }

    // Any text passes while the edit or its field is read-only or no field is bound.
    bool textJeOk(const QString& text) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void setShownText(const QString& text) override;

private:
    bool ruleApplies() const;

    NumericValidator* validator_ = nullptr;
    int maxDecim_ = 2;
    int maxLength_ = 11;
};

}  // namespace ui
