// Binding configuration items to the controls of a settings window: what each Set... shows,
// what each Get... writes back through the item, and which control the item remembers.

#include "testapplication.h"

#include "common/booleancfgitem.h"
#include "common/cachedcfgstore.h"
#include "common/currencycfgitem.h"
#include "common/datecfgitem.h"
#include "common/integercfgitem.h"
#include "common/stringcfgitem.h"
#include "ui/cfgbinders.h"
#include "ui/editnum.h"
#include "ui/maskedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>
#include <memory>

using namespace ui;
using common::Currency;

namespace {

// Records what reaches the table.
struct MemStore : common::TCachedCfgStore {
    std::vector<std::pair<QString, QString>> saved;
    void SaveItem(const QString& ident, const QString& text) override { saved.emplace_back(ident, text); }
};

class CfgBindersTest : public testing::Test {
protected:
    static void SetUpTestSuite() { uitest::application(); }

    QComboBox* combo(const QStringList& texts, bool editable = false)
    {
        auto* b = new QComboBox(&window);
        b->setEditable(editable);
        b->addItems(texts);
        return b;
    }
    // A radio group of n buttons with the given ids (default: 0, 1, 2 ...).
    QButtonGroup* group(int n, std::vector<int> ids = {})
    {
        auto* g = new QButtonGroup(&window);
        for (int i = 0; i < n; ++i)
            g->addButton(new QRadioButton(&window), ids.empty() ? i : ids[size_t(i)]);
        return g;
    }

    QWidget window;
    MemStore store;
};

TEST_F(CfgBindersTest, TextEditShowsValueAndLengthAndWritesBackThroughTheItem)
{
    auto* limited = new common::TStringCfgItem(store, "MENO", "Novák", 5);
    auto* unlimited = new common::TStringCfgItem(store, "POZN", "x", 0);
    QLineEdit a, b;
    SetEdit(*limited, &a);
    SetEdit(*unlimited, &b);
    EXPECT_EQ(a.text(), "Novák");
    EXPECT_EQ(a.maxLength(), 5);
    EXPECT_GT(b.maxLength(), 1000);   // 0 on the item is no limit, not an edit that takes nothing
    EXPECT_EQ(EditControl(*limited), &a);

    int after = 0;
    limited->AfterChange = [&](common::TCfgItem&) { ++after; };
    a.setText("Kováčová");   // longer than the item takes: cut by the item's check
    GetEdit(*limited, &a);
    EXPECT_EQ(limited->Value(), "Kováč");
    EXPECT_EQ(after, 1);
    ASSERT_EQ(store.saved.size(), 1u);
    EXPECT_EQ(store.saved[0], std::make_pair(QString("MENO"), QString("Kováč")));

    QPlainTextEdit memo;
    SetEdit(*unlimited, &memo);
    memo.setPlainText("riadok 1\nriadok 2");
    GetEdit(*unlimited, &memo);
    EXPECT_EQ(unlimited->Value(), "riadok 1\nriadok 2");
}

TEST_F(CfgBindersTest, EditControlFollowsTheLastBindAndForgetsDestroyedControls)
{
    auto* item = new common::TStringCfgItem(store, "T", "a", 0);
    EXPECT_EQ(EditControl(*item), nullptr);
    QLineEdit kept;
    {
        QLineEdit gone;
        SetEdit(*item, &gone);
        EXPECT_EQ(EditControl(*item), &gone);
    }
    EXPECT_EQ(EditControl(*item), nullptr);
    SetEdit(*item, &kept);
    EXPECT_EQ(EditControl(*item), &kept);
    ClearEditControl(*item);
    EXPECT_EQ(EditControl(*item), nullptr);
}

TEST_F(CfgBindersTest, TextComboBoxSelectsTrimmedMatchElseFirst)
{
    auto* item = new common::TStringCfgItem(store, "T", " B ", 3);
    QComboBox* box = combo({"A", "B  ", "C"}, true);
    SetComboBox(*item, box);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(box->lineEdit()->maxLength(), 3);

    item->setValue("Z");
    SetComboBox(*item, box);
    EXPECT_EQ(box->currentIndex(), 0);

    QComboBox* empty = combo({}, true);
    SetComboBox(*item, empty);
    EXPECT_EQ(empty->currentIndex(), -1);
    EXPECT_EQ(empty->currentText(), "Z");

    box->setCurrentIndex(2);
    GetComboBox(*item, box);
    EXPECT_EQ(item->Value(), "C");
}

TEST_F(CfgBindersTest, TextCheckBoxReadsFirstCharacterAndCanHoldItsEventsBack)
{
    auto* item = new common::TStringCfgItem(store, "T", "", 0);
    QCheckBox box;
    QSignalSpy toggled(&box, &QCheckBox::toggled);
    SetCheckBox(*item, &box, "AaYy", true);
    EXPECT_FALSE(box.isEnabled());

    const std::pair<const char*, bool> cases[] = {{"Áno", false}, {"ano", true}, {"Y", true}, {"N", false}};
    for (const auto& [value, checked] : cases) {
        item->setValue(QString::fromUtf8(value));
        SetCheckBox(*item, &box, "AaYy", true);
        EXPECT_EQ(box.isChecked(), checked) << value;
    }
    EXPECT_EQ(toggled.count(), 2);
    item->setValue("A");
    SetCheckBox(*item, &box, "A", false);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(toggled.count(), 2);
}

TEST_F(CfgBindersTest, IntegerRadioGroupKeepsTheSignInTheTag)
{
    auto* item = new common::TIntegerCfgItem(store, "I", -2, 5);
    QButtonGroup* g = group(4);
    g->buttons().at(2)->setChecked(true);
    GetRadioGroup(*item, g);                 // before any Set the tag is 0
    EXPECT_EQ(item->Value(), 0);

    item->setValue(-2);
    SetRadioGroup(*item, g);
    EXPECT_EQ(item->FTag, -1);
    EXPECT_EQ(g->checkedButton(), g->buttons().at(2));
    g->buttons().at(3)->setChecked(true);
    GetRadioGroup(*item, g);
    EXPECT_EQ(item->Value(), -3);

    item->setValue(9);                       // beyond the last item: the last
    SetRadioGroup(*item, g);
    EXPECT_EQ(item->FTag, 1);
    EXPECT_EQ(g->checkedButton(), g->buttons().at(3));

    QButtonGroup* none = group(0);
    SetRadioGroup(*item, none);              // nothing to select, nothing breaks
    EXPECT_EQ(none->checkedButton(), nullptr);
    GetRadioGroup(*item, none);
    EXPECT_EQ(item->Value(), 0);
}

TEST_F(CfgBindersTest, IntegerRadioGroupObjectMatchesAttachedIntegers)
{
    auto* item = new common::TIntegerCfgItem(store, "I", -20, 5);
    QButtonGroup* g = group(3, {10, 20, 30});
    SetRadioGroupObject(*item, g);
    EXPECT_EQ(g->checkedButton(), g->buttons().at(1));
    g->buttons().at(2)->setChecked(true);
    GetRadioGroupObject(*item, g);
    EXPECT_EQ(item->Value(), -30);

    item->setValue(99);                      // no such integer: the first item
    SetRadioGroupObject(*item, g);
    EXPECT_EQ(g->checkedButton(), g->buttons().at(0));
}

TEST_F(CfgBindersTest, IntegerComboBoxes)
{
    auto* item = new common::TIntegerCfgItem(store, "I", 20, 5);
    // Amounts: matched by value, not by text; a caption that is no number matches nothing.
    QComboBox* amounts = combo({"žiadne", "10", "20,00", "30.5"});
    SetComboBox(*item, amounts);
    EXPECT_EQ(amounts->currentIndex(), 2);
    amounts->setCurrentIndex(3);
    GetComboBox(*item, amounts);
    EXPECT_EQ(item->Value(), 30);            // 30.5 rounds half to even
    amounts->setCurrentIndex(0);
    GetComboBox(*item, amounts);
    EXPECT_EQ(item->Value(), 30);            // no number: the item keeps its value

    QComboBox* indexed = combo({"a", "b", "c"});
    for (const auto& [value, index] : std::vector<std::pair<int, int>>{{2, 2}, {3, 0}, {-1, 0}}) {
        item->setValue(value);
        SetComboBoxIndex(*item, indexed);
        EXPECT_EQ(indexed->currentIndex(), index) << value;
    }
    indexed->setCurrentIndex(1);
    GetComboBoxIndex(*item, indexed);
    EXPECT_EQ(item->Value(), 1);

    QComboBox* objects = combo({});
    objects->addItem("sto", 100);
    objects->addItem("dvesto", 200);
    item->setValue(200);
    SetComboBoxObject(*item, objects);
    EXPECT_EQ(objects->currentIndex(), 1);
    item->setValue(7);
    SetComboBoxObject(*item, objects);
    EXPECT_EQ(objects->currentIndex(), 0);
    GetComboBoxObject(*item, objects);
    EXPECT_EQ(item->Value(), 100);

    QComboBox* empty = combo({});
    SetComboBoxObject(*item, empty);
    SetComboBoxIndex(*item, empty);
    SetComboBox(*item, empty);
    EXPECT_EQ(empty->currentIndex(), -1);
    GetComboBoxObject(*item, empty);
    EXPECT_EQ(item->Value(), 100);
}

TEST_F(CfgBindersTest, NumericEditsOfIntegersAndAmounts)
{
    auto* integer = new common::TIntegerCfgItem(store, "I", 7, 4);
    TEditNum num(&window);
    num.setMaxDecim(2);
    SetEditNum(*integer, &num, 4);
    EXPECT_EQ(num.maxLen(), 4);
    EXPECT_EQ(num.maxDecim(), 0);
    EXPECT_EQ(num.value(), 7.0);
    for (const auto& [typed, stored] : std::vector<std::pair<double, int>>{{2.5, 2}, {3.5, 4}, {-2.5, -2}}) {
        num.setValue(typed);
        GetEditNum(*integer, &num);
        EXPECT_EQ(integer->Value(), stored) << typed;
    }

    auto* amount = new common::TCurrencyCfgItem(store, "C", Currency::FromDouble(12.5), 10, 2);
    SetEditNum(*amount, &num);
    EXPECT_EQ(num.maxLen(), 10);
    EXPECT_EQ(num.maxDecim(), 2);
    EXPECT_EQ(num.value(), 12.5);
    SetEditNumINT(*amount, &num);
    EXPECT_EQ(num.maxLen(), 7);
    EXPECT_EQ(num.maxDecim(), 0);
    num.setMaxDecim(4);
    num.setValue(1.2345);
    GetEditNum(*amount, &num);
    EXPECT_EQ(amount->Value(), Currency::FromDouble(1.23));   // the item's decimals win

    QSpinBox spin;
    spin.setRange(0, 1000);
    integer->setValue(55);
    SetSpinEdit(*integer, &spin, 3);
    EXPECT_EQ(spin.value(), integer->Value());
    EXPECT_EQ(spin.findChild<QLineEdit*>()->maxLength(), 3);
    spin.setValue(321);
    GetSpinEdit(*integer, &spin);
    EXPECT_EQ(integer->Value(), 321);
}

TEST_F(CfgBindersTest, AmountComboBoxComparesAmounts)
{
    auto* amount = new common::TCurrencyCfgItem(store, "C", Currency::FromDouble(0.5), 10, 2);
    QComboBox* box = combo({"0", "0,50", "1"});
    SetComboBox(*amount, box);
    EXPECT_EQ(box->currentIndex(), 1);
    box->setCurrentIndex(2);
    GetComboBox(*amount, box);
    EXPECT_EQ(amount->Value(), Currency::FromInteger(1));
}

TEST_F(CfgBindersTest, DateEditGetsItsMaskAndRoundTrips)
{
    auto* date = new common::TDateCfgItem(store, "D", QDate(2024, 3, 15));
    MaskEdit edit;
    SetEdit(*date, &edit);
    EXPECT_EQ(edit.editMask(), "!90/90/0000;1;_");
    GetEdit(*date, &edit);
    EXPECT_EQ(date->Value(), QDate(2024, 3, 15));
    EXPECT_TRUE(store.saved.empty());        // the same date back is no change

    edit.setRawText("01.02.2025");
    GetEdit(*date, &edit);
    EXPECT_EQ(date->Value(), QDate(2025, 2, 1));

    date->AllowEmptyDate = true;
    SetEdit(*date, &edit);
    EXPECT_EQ(edit.editMask(), "!99/99/9999;1;_");
    edit.setRawText("");
    GetEdit(*date, &edit);
    EXPECT_EQ(date->Value(), common::TDateCfgItem::zeroDate());
    SetEdit(*date, &edit);
    EXPECT_EQ(edit.rawText().remove(u'.').trimmed(), "");
}

TEST_F(CfgBindersTest, BooleanCheckBoxAndRadioGroup)
{
    auto* flag = new common::TBooleanCfgItem(store, "B", true);
    QCheckBox box;
    QSignalSpy toggled(&box, &QCheckBox::toggled);
    SetCheckBox(*flag, &box, false);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(toggled.count(), 0);
    box.setChecked(false);
    GetCheckBox(*flag, &box);
    EXPECT_FALSE(flag->Value());

    QButtonGroup* two = group(2);
    flag->setValue(true);
    SetRadioGroup(*flag, two);
    EXPECT_EQ(two->checkedButton(), two->buttons().at(1));
    two->buttons().at(0)->setChecked(true);
    GetRadioGroup(*flag, two);
    EXPECT_FALSE(flag->Value());

    QButtonGroup* one = group(1);            // a single item says nothing either way
    one->buttons().at(0)->setChecked(true);
    flag->setValue(true);
    SetRadioGroup(*flag, one);
    GetRadioGroup(*flag, one);
    EXPECT_TRUE(flag->Value());
}

}  // namespace
