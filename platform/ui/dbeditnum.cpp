#include "dbeditnum.h"

#include "numericvalidator.h"

#include "common/numberformat.h"
#include "common/numerictextrule.h"
#include "db/field.h"

#include <QKeyEvent>

namespace ui {

TDBEditNum::TDBEditNum(QWidget* parent)
    : DbEdit(parent)
{
    validator_ = new NumericValidator([this](const QString& t) { return textJeOk(t); }, this);
    setValidator(validator_);
}

bool TDBEditNum::ruleApplies() const
{
    const db::Field* f = field();
    return !userReadOnly() && f && !f->readOnly;
}

bool TDBEditNum::textJeOk(const QString& text) const
{
    if (!ruleApplies())
        return true;
    common::NumericTextRule rule;
    rule.maxLength = maxLength_;
    rule.maxDecim = maxDecim_;
    rule.decimalSeparator = common::NumberFormat::process().decimalSeparator;
    return rule.accepts(text);
}

void TDBEditNum::setShownText(const QString& text)
{
    // The field's own texts (grouped display text) are shown as they come.
    validator_->setSilent(true);
    DbEdit::setShownText(text);
    validator_->setSilent(false);
}

void TDBEditNum::keyPressEvent(QKeyEvent* e)
{
    if (ruleApplies() && NumericValidator::filterKey(this, e))
        return;
    DbEdit::keyPressEvent(e);
}

}  // namespace ui
