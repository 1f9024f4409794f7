#include "daxel/core/shell/windows/cfgitembinders.h"

#include "daxel/core/fieldset/booleancfgitem.h"
#include "daxel/core/fieldset/currencycfgitem.h"
#include "daxel/core/fieldset/datecfgitem.h"
#include "platform/ui/editnum.h"
#include "platform/ui/maskedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>

#include <cmath>

namespace daxel::cfg {

void GetComboBox(TStringCfgItem& item, QComboBox& combo)
{
    item.WriteValueText(combo.currentText());
}

void SetComboBox(TStringCfgItem& item, QComboBox& combo)
{
    item.SetControl(&combo);
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i)
        entries << combo.itemText(i);
    const int index = ComboIndexFor(entries, item.ReadValueText());
    if (index >= 0)
        combo.setCurrentIndex(index);
    else if (combo.isEditable())
        combo.setEditText(item.ReadValueText());
    if (QLineEdit* edit = combo.lineEdit(); edit && item.MaxLength > 0)
        edit->setMaxLength(item.MaxLength);
}

void GetEdit(TStringCfgItem& item, QWidget& control)
{
    if (auto* line = qobject_cast<QLineEdit*>(&control))
        item.WriteValueText(line->text());
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(&control))
        item.WriteValueText(plain->toPlainText());
    else if (auto* rich = qobject_cast<QTextEdit*>(&control))
        item.WriteValueText(rich->toPlainText());
}

void SetEdit(TStringCfgItem& item, QWidget& control)
{
    item.SetControl(&control);
    if (auto* line = qobject_cast<QLineEdit*>(&control)) {
        if (item.MaxLength > 0)
            line->setMaxLength(item.MaxLength);
        line->setText(item.ReadValueText());
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&control)) {
        plain->setPlainText(item.ReadValueText());
    } else if (auto* rich = qobject_cast<QTextEdit*>(&control)) {
        rich->setPlainText(item.ReadValueText());
    }
}

void GetEditNum(TCurrencyCfgItem& item, ui::TEditNum& edit)
{
    item.SetAmount(common::Currency::fromRaw(std::llround(edit.value() * common::Currency::Scale)));
}

void SetEditNum(TCurrencyCfgItem& item, ui::TEditNum& edit)
{
    item.SetControl(&edit);
    edit.setMaxLen(item.MaxLength);
    edit.setMaxDecim(item.DecPl);
    edit.setValue(item.GetAmount().ToDouble());
}

void GetEdit(TDateCfgItem& item, ui::MaskEdit& edit)
{
    item.SetDateText(edit.text());
}

void SetEdit(TDateCfgItem& item, ui::MaskEdit& edit)
{
    item.SetControl(&edit);
    edit.setEditMask(item.EditMask());
    edit.setText(item.GetDateText());
}

void GetCheckBox(TBooleanCfgItem& item, QCheckBox& box)
{
    item.SetBool(box.isChecked());
}

void SetCheckBox(TBooleanCfgItem& item, QCheckBox& box, bool activeEvents)
{
    item.SetControl(&box);
    const QSignalBlocker blocker(activeEvents ? nullptr : &box);
    box.setChecked(item.GetBool());
}

}  // namespace daxel::cfg
