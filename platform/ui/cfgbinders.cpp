#include "ui/cfgbinders.h"

#include "common/booleancfgitem.h"
#include "common/currency.h"
#include "common/currencycfgitem.h"
#include "common/datecfgitem.h"
#include "common/integercfgitem.h"
#include "common/numberformat.h"
#include "common/stringcfgitem.h"
#include "ui/editnum.h"
#include "ui/maskedit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace ui {

namespace {

QHash<const common::TCfgItem*, QPointer<QObject>>& editControls()
{
    static QHash<const common::TCfgItem*, QPointer<QObject>> map;
    return map;
}

void bind(const common::TCfgItem& item, QObject* control)
{
    editControls().insert(&item, control);
}

// A line edit's length 0 would refuse every character; an item's 0 means no limit.
int lineLength(int maxLength)
{
    return maxLength > 0 ? maxLength : 32767;
}

// An item text read as an amount the way typed amounts are read: either decimal mark, other
// characters dropped. None when it is no number, so a caption such as "žiadne" in a list of
// amounts matches nothing instead of failing the whole binder.
std::optional<common::Currency> amountOf(const QString& text)
{
    const QChar sep = common::NumberFormat::process().decimalSeparator;
    QString cleaned;
    for (QChar c : text) {
        if (c == u'+' || c == u'-' || (c >= u'0' && c <= u'9') || c == u'E' || c == u'e')
            cleaned += c;
        else if (c == u',' || c == u'.')
            cleaned += sep;
    }
    return common::Currency::fromString(cleaned, sep);
}

// Integers take amounts rounded half to even, as the old run-time's Round did.
qint32 roundToInt(double v)
{
    return qint32(std::nearbyint(v));
}

void selectIndex(QComboBox* box, int index)
{
    box->setCurrentIndex(box->count() == 0 ? -1 : (index >= 0 && index < box->count() ? index : 0));
}

void setComboLength(QComboBox* box, int maxLength)
{
    if (QLineEdit* e = box->lineEdit())
        e->setMaxLength(lineLength(maxLength));
}

void checkButton(QButtonGroup* group, QAbstractButton* button)
{
    if (button) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; leave none by lifting that for a moment.
    const bool exclusive = group->exclusive();
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(exclusive);
}

int checkedIndex(const QButtonGroup* group)
{
    const QAbstractButton* checked = group->checkedButton();
    return checked ? int(group->buttons().indexOf(const_cast<QAbstractButton*>(checked))) : -1;
}

void setChecked(QCheckBox* box, bool checked, bool activeEvents)
{
    std::optional<QSignalBlocker> blocker;
    if (!activeEvents)
        blocker.emplace(box);
    box->setChecked(checked);
}

}  // namespace

QObject* EditControl(const common::TCfgItem& item)
{
    return editControls().value(&item);
}

void ClearEditControl(const common::TCfgItem& item)
{
    editControls().remove(&item);
}

// --- Text items --------------------------------------------------------------------------

void SetEdit(common::TStringCfgItem& item, QLineEdit* edit)
{
    bind(item, edit);
    edit->setMaxLength(lineLength(item.MaxLength()));
    edit->setText(item.Value());
}

void GetEdit(common::TStringCfgItem& item, const QLineEdit* edit)
{
    item.setValue(edit->text());
}

void SetEdit(common::TStringCfgItem& item, QPlainTextEdit* memo)
{
    bind(item, memo);
    memo->setPlainText(item.Value());
}

void GetEdit(common::TStringCfgItem& item, const QPlainTextEdit* memo)
{
    item.setValue(memo->toPlainText());
}

void SetComboBox(common::TStringCfgItem& item, QComboBox* box)
{
    bind(item, box);
    const QString value = item.Value().trimmed();
    int found = -1;
    for (int i = 0; i < box->count() && found < 0; ++i)
        if (box->itemText(i).trimmed() == value)
            found = i;
    if (box->count() == 0) {
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->setEditText(item.Value());
    } else {
        box->setCurrentIndex(found < 0 ? 0 : found);
    }
    setComboLength(box, item.MaxLength());
}

void GetComboBox(common::TStringCfgItem& item, const QComboBox* box)
{
    item.setValue(box->currentText());
}

void SetCheckBox(common::TStringCfgItem& item, QCheckBox* box, const QString& trueChars, bool activeEvents)
{
    bind(item, box);
    const QString value = item.Value();
    if (value.isEmpty()) {
        box->setEnabled(false);
        return;
    }
    setChecked(box, trueChars.contains(value.at(0)), activeEvents);
}

// --- Integer items -----------------------------------------------------------------------

void SetEditNum(common::TIntegerCfgItem& item, TEditNum* edit, int maxLength)
{
    bind(item, edit);
    edit->setMaxLen(maxLength);
    edit->setMaxDecim(0);
    edit->setValue(item.Value());
}

void GetEditNum(common::TIntegerCfgItem& item, const TEditNum* edit)
{
    item.setValue(roundToInt(edit->value()));
}

void SetSpinEdit(common::TIntegerCfgItem& item, QSpinBox* spin, int maxLength)
{
    bind(item, spin);
    if (auto* e = spin->findChild<QLineEdit*>())
        e->setMaxLength(lineLength(maxLength));
    spin->setValue(item.Value());
}

void GetSpinEdit(common::TIntegerCfgItem& item, const QSpinBox* spin)
{
    item.setValue(spin->value());
}

void SetRadioGroup(common::TIntegerCfgItem& item, QButtonGroup* group)
{
    bind(item, group);
    const qint32 value = item.Value();
    item.FTag = value < 0 ? -1 : 1;
    const QList<QAbstractButton*> buttons = group->buttons();
    if (buttons.isEmpty())
        return;
    const qint64 index = std::min<qint64>(std::llabs(qint64(value)), buttons.size() - 1);
    checkButton(group, buttons.at(index));
}

void GetRadioGroup(common::TIntegerCfgItem& item, const QButtonGroup* group)
{
    const int index = checkedIndex(group);
    item.setValue(index < 0 ? 0 : index * item.FTag);
}

void SetRadioGroupObject(common::TIntegerCfgItem& item, QButtonGroup* group)
{
    bind(item, group);
    const qint32 value = item.Value();
    item.FTag = value < 0 ? -1 : 1;
    const QList<QAbstractButton*> buttons = group->buttons();
    if (buttons.isEmpty())
        return;
    const qint64 wanted = std::llabs(qint64(value));
    QAbstractButton* match = buttons.first();
    for (QAbstractButton* b : buttons)
        if (group->id(b) == wanted) {
            match = b;
            break;
        }
    checkButton(group, match);
}

void GetRadioGroupObject(common::TIntegerCfgItem& item, const QButtonGroup* group)
{
    const QAbstractButton* checked = group->checkedButton();
    item.setValue(checked ? group->id(const_cast<QAbstractButton*>(checked)) * item.FTag : 0);
}

void SetComboBox(common::TIntegerCfgItem& item, QComboBox* box)
{
    bind(item, box);
    const common::Currency value = common::Currency::FromInteger(item.Value());
    int found = 0;
    for (int i = 0; i < box->count(); ++i)
        if (amountOf(box->itemText(i)) == value) {
            found = i;
            break;
        }
    selectIndex(box, found);
}

void GetComboBox(common::TIntegerCfgItem& item, const QComboBox* box)
{
    if (box->currentIndex() < 0)
        return;
    if (const auto amount = amountOf(box->itemText(box->currentIndex())))
        item.setValue(roundToInt(amount->ToDouble()));
}

void SetComboBoxIndex(common::TIntegerCfgItem& item, QComboBox* box)
{
    bind(item, box);
    selectIndex(box, item.Value());
}

void GetComboBoxIndex(common::TIntegerCfgItem& item, const QComboBox* box)
{
    item.setValue(box->currentIndex());
}

void SetComboBoxObject(common::TIntegerCfgItem& item, QComboBox* box)
{
    bind(item, box);
    const qint32 value = item.Value();
    int found = 0;
    for (int i = 0; i < box->count(); ++i) {
        bool ok = false;
        if (box->itemData(i).toInt(&ok) == value && ok) {
            found = i;
            break;
        }
    }
    selectIndex(box, found);
}

void GetComboBoxObject(common::TIntegerCfgItem& item, const QComboBox* box)
{
    if (box->currentIndex() >= 0)
        item.setValue(box->itemData(box->currentIndex()).toInt());
}

// --- Amount items ------------------------------------------------------------------------

void SetEditNum(common::TCurrencyCfgItem& item, TEditNum* edit)
{
    bind(item, edit);
    edit->setMaxLen(item.MaxLength());
    edit->setMaxDecim(item.DecPl());
    edit->setValue(item.Value().ToDouble());
}

void SetEditNumINT(common::TCurrencyCfgItem& item, TEditNum* edit)
{
    bind(item, edit);
    edit->setMaxLen(item.MaxLength() - item.DecPl() - 1);
    edit->setMaxDecim(0);
    edit->setValue(item.Value().ToDouble());
}

void GetEditNum(common::TCurrencyCfgItem& item, const TEditNum* edit)
{
    item.setValue(common::Currency::FromDouble(edit->value()));
}

void SetComboBox(common::TCurrencyCfgItem& item, QComboBox* box)
{
    bind(item, box);
    const common::Currency value = item.Value();
    int found = 0;
    for (int i = 0; i < box->count(); ++i)
        if (amountOf(box->itemText(i)) == value) {
            found = i;
            break;
        }
    selectIndex(box, found);
}

void GetComboBox(common::TCurrencyCfgItem& item, const QComboBox* box)
{
    if (box->currentIndex() < 0)
        return;
    if (const auto amount = amountOf(box->itemText(box->currentIndex())))
        item.setValue(*amount);
}

// --- Date items --------------------------------------------------------------------------

void SetEdit(common::TDateCfgItem& item, MaskEdit* edit)
{
    bind(item, edit);
    edit->setEditMask(item.AllowEmptyDate ? QStringLiteral("!99/99/9999;1;_") : QStringLiteral("!90/90/0000;1;_"));
    edit->setRawText(item.AsString());
}

void GetEdit(common::TDateCfgItem& item, const MaskEdit* edit)
{
    item.setAsString(edit->rawText());
}

// --- Boolean items -----------------------------------------------------------------------

void SetCheckBox(common::TBooleanCfgItem& item, QCheckBox* box, bool activeEvents)
{
    bind(item, box);
    setChecked(box, item.Value(), activeEvents);
}

void GetCheckBox(common::TBooleanCfgItem& item, const QCheckBox* box)
{
    item.setValue(box->isChecked());
}

void SetRadioGroup(common::TBooleanCfgItem& item, QButtonGroup* group)
{
    bind(item, group);
    const QList<QAbstractButton*> buttons = group->buttons();
    if (buttons.size() > 1)
        checkButton(group, buttons.at(item.Value() ? 1 : 0));
}

void GetRadioGroup(common::TBooleanCfgItem& item, const QButtonGroup* group)
{
    if (group->buttons().size() > 1)
        item.setValue(checkedIndex(group) > 0);
}

}  // namespace ui
