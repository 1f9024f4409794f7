#pragma once
// The configuration items a settings page copies into plain controls when shown and back when
// closed with OK. Each pair is registered once, so loading and storing cannot drift apart;
// a null item (one the firm lacks) is skipped on both ways.

#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace common {
class TBooleanCfgItem;
class TIntegerCfgItem;
class TStringCfgItem;
}  // namespace common

namespace ui {
class TEditNum;
}

namespace shell {

class CfgControlBindings {
public:
    // Without activeEvents the box's signals are held back while it is loaded.
    CfgControlBindings& check(common::TBooleanCfgItem* item, QCheckBox* box, bool activeEvents = true);
    // The value is the position in the list.
    CfgControlBindings& comboIndex(common::TIntegerCfgItem* item, QComboBox* box);
    // The value is the number the list item reads as.
    CfgControlBindings& combo(common::TIntegerCfgItem* item, QComboBox* box);
    CfgControlBindings& edit(common::TStringCfgItem* item, QLineEdit* edit);
    CfgControlBindings& editNum(common::TIntegerCfgItem* item, ui::TEditNum* edit, int maxLength);
    CfgControlBindings& radio(common::TIntegerCfgItem* item, QButtonGroup* group);
    CfgControlBindings& radio(common::TBooleanCfgItem* item, QButtonGroup* group);

    // Items into their controls, in the order registered.
    void load() const;
    // Controls back into their items, in the same order.
    void store() const;

private:
    struct Binding {
        std::function<void()> load;
        std::function<void()> store;
    };
    CfgControlBindings& add(bool present, std::function<void()> load, std::function<void()> store);

    std::vector<Binding> bindings_;
};

}  // namespace shell
