#include "cfgcontrolbindings.h"

#include "common/booleancfgitem.h"
#include "common/integercfgitem.h"
#include "common/stringcfgitem.h"
#include "ui/cfgbinders.h"

namespace shell {

CfgControlBindings& CfgControlBindings::add(bool present, std::function<void()> load, std::function<void()> store)
{
    if (present)
        bindings_.push_back({std::move(load), std::move(store)});
    return *this;
}

CfgControlBindings& CfgControlBindings::check(common::TBooleanCfgItem* item, QCheckBox* box, bool activeEvents)
{
    return add(
        item, [=] { ui::SetCheckBox(*item, box, activeEvents); }, [=] { ui::GetCheckBox(*item, box); });
}

CfgControlBindings& CfgControlBindings::comboIndex(common::TIntegerCfgItem* item, QComboBox* box)
{
    return add(
        item, [=] { ui::SetComboBoxIndex(*item, box); }, [=] { ui::GetComboBoxIndex(*item, box); });
}

CfgControlBindings& CfgControlBindings::combo(common::TIntegerCfgItem* item, QComboBox* box)
{
    return add(
        item, [=] { ui::SetComboBox(*item, box); }, [=] { ui::GetComboBox(*item, box); });
}

CfgControlBindings& CfgControlBindings::edit(common::TStringCfgItem* item, QLineEdit* edit)
{
    return add(
        item, [=] { ui::SetEdit(*item, edit); }, [=] { ui::GetEdit(*item, edit); });
}

CfgControlBindings& CfgControlBindings::editNum(common::TIntegerCfgItem* item, ui::TEditNum* edit, int maxLength)
{
    return add(
        item, [=] { ui::SetEditNum(*item, edit, maxLength); }, [=] { ui::GetEditNum(*item, edit); });
}

CfgControlBindings& CfgControlBindings::radio(common::TIntegerCfgItem* item, QButtonGroup* group)
{
    return add(
        item, [=] { ui::SetRadioGroup(*item, group); }, [=] { ui::GetRadioGroup(*item, group); });
}

CfgControlBindings& CfgControlBindings::radio(common::TBooleanCfgItem* item, QButtonGroup* group)
{
    return add(
        item, [=] { ui::SetRadioGroup(*item, group); }, [=] { ui::GetRadioGroup(*item, group); });
}

void CfgControlBindings::load() const
{
    for (const Binding& b : bindings_)
        b.load();
}

void CfgControlBindings::store() const
{
    for (const Binding& b : bindings_)
        b.store();
}

}  // namespace shell
