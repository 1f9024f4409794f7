#pragma once
// Binders between configuration items and the controls of the settings windows. Every Set...
// makes the control the item's edit control and shows the value; every Get... reads the
// control and assigns through the item's normal write path (check, events, store), so a
// refused text leaves the item as it was.
//
// The items live in common, which knows no widgets; the edit control is therefore kept
// here, beside the item, and forgotten when the control is destroyed.

#include <QString>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QSpinBox;

namespace common {
class TBooleanCfgItem;
class TCfgItem;
class TCurrencyCfgItem;
class TDateCfgItem;
class TIntegerCfgItem;
class TStringCfgItem;
}  // namespace common

namespace ui {

class MaskEdit;
class TEditNum;

// The control last bound by a Set... binder, null when none (or when it was destroyed).
QObject* EditControl(const common::TCfgItem& item);
void ClearEditControl(const common::TCfgItem& item);

// Text items. A MaxLength of 0 leaves the control's length unlimited.
void SetEdit(common::TStringCfgItem& item, QLineEdit* edit);   // plain, masked and labelled edits
void GetEdit(common::TStringCfgItem& item, const QLineEdit* edit);
void SetEdit(common::TStringCfgItem& item, QPlainTextEdit* memo);   // text only
void GetEdit(common::TStringCfgItem& item, const QPlainTextEdit* memo);
void SetComboBox(common::TStringCfgItem& item, QComboBox* box);
void GetComboBox(common::TStringCfgItem& item, const QComboBox* box);
// An empty value disables the box; otherwise it is checked when the value's first character
// is one of trueChars. Without activeEvents the box's signals are held back meanwhile.
void SetCheckBox(common::TStringCfgItem& item, QCheckBox* box, const QString& trueChars, bool activeEvents);

// Integer items. The item keeps its max length to itself, so the binders that pass it on to
// the control take it from the caller. A radio group is a QButtonGroup: its items are its buttons in the order
// they were added, and a button's id is the integer attached to the item.
void SetEditNum(common::TIntegerCfgItem& item, TEditNum* edit, int maxLength);
void GetEditNum(common::TIntegerCfgItem& item, const TEditNum* edit);
void SetSpinEdit(common::TIntegerCfgItem& item, QSpinBox* spin, int maxLength);
void GetSpinEdit(common::TIntegerCfgItem& item, const QSpinBox* spin);
void SetRadioGroup(common::TIntegerCfgItem& item, QButtonGroup* group);
void GetRadioGroup(common::TIntegerCfgItem& item, const QButtonGroup* group);
void SetRadioGroupObject(common::TIntegerCfgItem& item, QButtonGroup* group);
void GetRadioGroupObject(common::TIntegerCfgItem& item, const QButtonGroup* group);
void SetComboBox(common::TIntegerCfgItem& item, QComboBox* box);
void GetComboBox(common::TIntegerCfgItem& item, const QComboBox* box);
void SetComboBoxIndex(common::TIntegerCfgItem& item, QComboBox* box);
void GetComboBoxIndex(common::TIntegerCfgItem& item, const QComboBox* box);
// The integer attached to an item is its item data.
void SetComboBoxObject(common::TIntegerCfgItem& item, QComboBox* box);
void GetComboBoxObject(common::TIntegerCfgItem& item, const QComboBox* box);

// Amount items.
void SetEditNum(common::TCurrencyCfgItem& item, TEditNum* edit);
void SetEditNumINT(common::TCurrencyCfgItem& item, TEditNum* edit);
void GetEditNum(common::TCurrencyCfgItem& item, const TEditNum* edit);
void SetComboBox(common::TCurrencyCfgItem& item, QComboBox* box);
void GetComboBox(common::TCurrencyCfgItem& item, const QComboBox* box);

// Date items.
void SetEdit(common::TDateCfgItem& item, MaskEdit* edit);
void GetEdit(common::TDateCfgItem& item, const MaskEdit* edit);

// Boolean items. The radio group binders act only on groups of more than one item.
void SetCheckBox(common::TBooleanCfgItem& item, QCheckBox* box, bool activeEvents);
void GetCheckBox(common::TBooleanCfgItem& item, const QCheckBox* box);
void SetRadioGroup(common::TBooleanCfgItem& item, QButtonGroup* group);
void GetRadioGroup(common::TBooleanCfgItem& item, const QButtonGroup* group);

}  // namespace ui
