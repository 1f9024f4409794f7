#pragma once
// Copying field items to and from the controls of a designed form window.

#include <QWidget>

class QCheckBox;
class QComboBox;

namespace ui {
class MaskEdit;
class TEditNum;
}

namespace daxel::cfg {

class TBooleanCfgItem;
class TCurrencyCfgItem;
class TDateCfgItem;
class TStringCfgItem;

void GetComboBox(TStringCfgItem& item, QComboBox& combo);
// Selects the entry the value names (see ComboIndexFor); an empty list shows the value.
void SetComboBox(TStringCfgItem& item, QComboBox& combo);
// Line edits (masked ones too) and memos; other controls change nothing.
void GetEdit(TStringCfgItem& item, QWidget& control);
void SetEdit(TStringCfgItem& item, QWidget& control);

void GetEditNum(TCurrencyCfgItem& item, ui::TEditNum& edit);
void SetEditNum(TCurrencyCfgItem& item, ui::TEditNum& edit);

void GetEdit(TDateCfgItem& item, ui::MaskEdit& edit);
void SetEdit(TDateCfgItem& item, ui::MaskEdit& edit);

void GetCheckBox(TBooleanCfgItem& item, QCheckBox& box);
// With activeEvents false the box's handlers do not run while its state is set.
void SetCheckBox(TBooleanCfgItem& item, QCheckBox& box, bool activeEvents);

}  // namespace daxel::cfg
