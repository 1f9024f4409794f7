// The search window's scheme and helpers, the codebook's two modes, the cost centres and
// the user fields' window.

#include "ucteka/shell/forms/ciselnikform.h"
#include "ucteka/shell/forms/cstredisform.h"
#include "ucteka/shell/forms/cstrtypform.h"
#include "ucteka/shell/forms/customfieldpanel.h"
#include "ucteka/shell/forms/frmvolitelnepolia.h"
#include "ucteka/shell/hladanieform.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "ucteka/data/dm.h"
#include "ucteka/data/userfld.h"

#include "db/field.h"
#include "db/memdataset.h"
#include "db/value.h"
#include "ui/dbgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTimer>

using ui::ModalResult;
using ui::MsgDlgType;

namespace {

// NAZOV text, CISLO number (row 2 empty), AKTIVNI flag.
void fill(db::MemDataset& ds)
{
    ds.fieldDefs().add("NAZOV", db::FieldType::String, 20);
    ds.fieldDefs().add("CISLO", db::FieldType::Integer);
    ds.fieldDefs().add("AKTIVNI", db::FieldType::Boolean);
    ds.createDataSet();
    ds.appendRecord({db::Value(QString("ABC")), db::Value(qint64(12)), db::Value(true)});
    ds.appendRecord({db::Value(QString("ABCD")), db::Value(), db::Value(false)});
    ds.appendRecord({db::Value(QString("xabc")), db::Value(qint64(7)), db::Value(true)});
    ds.first();
}

class SearchForm : public shell::THladanieForm {
public:
    explicit SearchForm(db::Dataset& ds)
    {
        FFindList.add("Názov", new shell::TFindFields({new shell::TFindField(&ds, false, {}, shell::TFindField::Kind::Text, "NAZOV")}));
        FFindList.add("Číslo", new shell::TFindFields({new shell::TFindField(&ds, false, {}, shell::TFindField::Kind::Integer, "CISLO")}));
        ComboBox2->addItems(FFindList.captions());
    }
    void Finding(shell::TFindType type) override
    {
        shell::THladanieForm::Finding(type);
        HladajVZaznamoch(type);
    }
};

class SearchCodebookTest : public shelltest::ShellFixture {
protected:
    QString current(db::Dataset& ds) { return ds.fieldByName("NAZOV").asString(); }
};

}  // namespace

TEST_F(SearchCodebookTest, SearchHistoryKeepsTwentyDistinctTexts)
{
    db::MemDataset ds;
    fill(ds);
    SearchForm form(ds);
    form.ComboBox2->setCurrentIndex(0);
    for (int i = 1; i <= 21; ++i) {
        form.ComboBox1->setEditText(QString("abc%1").arg(i));
        dialogs.expectMessage(MsgDlgType::Information, "Text nenájdený.", ModalResult::OK);
        form.FirstBtnClick();
    }
    QStringList history = form.historia();
    ASSERT_EQ(history.size(), 20);
    EXPECT_EQ(history.first(), "abc21");
    EXPECT_EQ(history.last(), "abc2");
    form.ComboBox1->setEditText("ABC5");   // already there in another letter case
    dialogs.expectMessage(MsgDlgType::Information, "Text nenájdený.", ModalResult::OK);
    form.FirstBtnClick();
    EXPECT_EQ(form.historia(), history);
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(SearchCodebookTest, SearchWholeWordDirectionAndNumbers)
{
    db::MemDataset ds;
    fill(ds);
    SearchForm form(ds);
    form.ComboBox2->setCurrentIndex(0);
    form.ComboBox1->setEditText("abc");
    form.FirstBtnClick();
    EXPECT_EQ(current(ds), "ABC");
    form.NextBtnClick();
    EXPECT_EQ(current(ds), "ABCD");
    form.NextBtnClick();
    EXPECT_EQ(current(ds), "xabc");
    form.rbNahor->setChecked(true);
    form.NextBtnClick();   // backward from the record before the last found one
    EXPECT_EQ(current(ds), "ABCD");

    form.CheckBox2->setChecked(true);
    form.rbNadol->setChecked(true);
    form.LastBtnClick();
    EXPECT_EQ(current(ds), "ABC");   // only the whole value matches
    dialogs.expectMessage(MsgDlgType::Information, "Text nenájdený.", ModalResult::OK);
    form.NextBtnClick();
    EXPECT_EQ(current(ds), "ABC");   // back where the search began
    form.CheckBox2->setChecked(false);

    form.ComboBox2->setCurrentIndex(1);
    form.ComboBox1->setEditText("12a");
    dialogs.expectExactMessage(MsgDlgType::Error, "Nesprávne zadané číslo!", ModalResult::OK);
    form.FirstBtnClick();
    form.ComboBox1->setEditText("0012");
    form.FirstBtnClick();
    EXPECT_EQ(current(ds), "ABC");
    form.ComboBox1->setEditText("0");
    form.CheckBox2->setChecked(true);
    form.FirstBtnClick();
    EXPECT_EQ(current(ds), "ABCD");   // an empty number reads as 0
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(SearchCodebookTest, IndexCriterionSwitchesDirectionAndButtons)
{
    db::MemDataset ds;
    fill(ds);
    shell::THladanieForm form;
    form.ComboBox2->addItems({"a", "b"});
    // Criteria without and with an index.
    struct Access : shell::THladanieForm {
        using shell::THladanieForm::FFindList;
    };
    auto& list = static_cast<Access&>(form).FFindList;
    list.add("a", new shell::TFindFields({new shell::TFindField(&ds, false, {}, shell::TFindField::Kind::Text, "NAZOV")}));
    list.add("b", new shell::TFindFields({new shell::TFindField(&ds, true, "NAZOV", shell::TFindField::Kind::Text, "NAZOV")}));
    form.ComboBox2->setCurrentIndex(1);
    EXPECT_TRUE(form.CheckBox1->isEnabled());
    EXPECT_FALSE(form.rgFind->isEnabled());
    EXPECT_FALSE(form.NextBtn->isEnabled());
    EXPECT_FALSE(form.LastBtn->isEnabled());
    form.ComboBox2->setCurrentIndex(0);
    EXPECT_FALSE(form.CheckBox1->isEnabled());
    EXPECT_TRUE(form.rgFind->isEnabled());
    EXPECT_TRUE(form.NextBtn->isEnabled());
}

TEST_F(SearchCodebookTest, CodebookModesChoiceAndEditing)
{
    db::MemDataset ds;
    fill(ds);
    ds.events.onFilterRecord = [](db::Dataset& d, bool& accept) { accept = d.fieldByName("AKTIVNI").asBoolean(); };
    shell::TCiselnikForm form(ds);
    form.DBGrid1->columns().add("NAZOV");
    form.DBGrid1->columns().add("AKTIVNI");
    form.show();
    EXPECT_EQ(form.DBGrid1->getColumnByFieldName("AKTIVNI")->pickList, QStringList({"Áno", "Nie"}));
    EXPECT_FALSE(form.editing());
    EXPECT_TRUE(ds.filtered());
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_FALSE(form.btnInstDbf->isVisible());
    EXPECT_TRUE(form.DBGrid1KeyDown(Qt::Key_Delete, Qt::ControlModifier));   // swallowed
    EXPECT_EQ(ds.recordCount(), 2);

    form.sbtnEdit->click();
    EXPECT_TRUE(form.editing());
    EXPECT_FALSE(ds.filtered());
    EXPECT_TRUE(form.btnInstDbf->isVisible());
    form.DBGrid1DblClick();   // editing: never closes
    EXPECT_TRUE(form.isVisible());

    // A name edited and cancelled, then edited and confirmed on the chosen row.
    ds.last();
    ds.edit();
    ds.fieldByName("NAZOV").setAsString("zrušené");
    form.reject();
    EXPECT_EQ(current(ds), "xabc");
    form.show();
    EXPECT_FALSE(form.editing());
    ds.last();
    ds.edit();
    ds.fieldByName("NAZOV").setAsString("XY");
    form.DBGrid1DblClick();   // choosing: OK with the row current
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(ds.filtered());
    EXPECT_EQ(current(ds), "XY");
    EXPECT_FALSE(form.sbtnEdit->isChecked());
}

TEST(CodebookTablesTest, PermanentTablesAreLeftOpen)
{
    EXPECT_TRUE(shell::TCiselnikForm::isPermanentTable("AdrTypy"));
    EXPECT_TRUE(shell::TCiselnikForm::isPermanentTable("ADRTYPY.DBF"));
    EXPECT_TRUE(shell::TCiselnikForm::isPermanentTable("StredisTyp.dbf"));
    EXPECT_FALSE(shell::TCiselnikForm::isPermanentTable("Banky.dbf"));
}

TEST_F(SearchCodebookTest, CostCentresSlovakColumnsAndChosenType)
{
    db::MemDataset typy;
    typy.fieldDefs().add("ID", db::FieldType::Integer);
    typy.fieldDefs().add("NAZOV", db::FieldType::String, 30);
    typy.createDataSet();
    typy.appendRecord({db::Value(qint64(1)), db::Value(QString("Výroba"))});
    typy.appendRecord({db::Value(qint64(2)), db::Value(QString("Správa"))});
    db::MemDataset stredis;
    for (const char* f : {"CISLO", "NAZOV"})
        stredis.fieldDefs().add(f, db::FieldType::String, 30);
    stredis.fieldDefs().add("PL_NAKLAD", db::FieldType::Float, 15, 2);
    stredis.fieldDefs().add("PL_VYNOS", db::FieldType::Float, 15, 2);
    stredis.fieldDefs().add("ID_TYP", db::FieldType::Integer);
    stredis.createDataSet();
    stredis.appendRecord({db::Value(QString("01")), db::Value(QString("Dielňa")), db::Value(), db::Value(), db::Value(qint64(1))});

    shell::TCStredisForm form(stredis, typy);
    EXPECT_EQ(form.windowTitle(), "Strediská");
    form.show();
    ASSERT_EQ(form.DBGrid1->columns().count(), 3);
    EXPECT_EQ(form.DBGrid1->columns().at(2).caption(), "Typ");
    EXPECT_FALSE(form.editing());

    shell::TCStrTypForm* types = form.typForm();
    EXPECT_EQ(types->windowTitle(), "Typy stredísk");
    QTimer::singleShot(0, types, [types, &typy] {
        typy.last();
        types->btnOK->click();
    });
    EXPECT_TRUE(form.VyberTyp());
    EXPECT_EQ(types->FTYPID, 2);
    EXPECT_EQ(stredis.fieldByName("ID_TYP").asInteger(), 2);
    EXPECT_FALSE(types->btnInstDbf->isVisible());
}

TEST_F(SearchCodebookTest, UserFieldsStoredOnOkOnly)
{
    shell::UserFieldSources::registerDefaults();
    {
        shell::TfrmVolitelnePolia form(&dm().Database);
        form.setDSSource(shell::dssOVPol);
        EXPECT_EQ(form.windowTitle(), "Voliteľné polia položiek OV");
        ASSERT_EQ(form.panels().size(), 2u);
        EXPECT_EQ(form.panels()[0]->FieldName(), "USERFLD1");
        EXPECT_FALSE(form.panels()[0]->FLabel->isEnabled());
        form.panels()[0]->setUse(true);
        form.panels()[0]->setDisplayLabel("Farba");
        form.panels()[1]->setUse(true);   // an empty caption is stored empty
        form.accept();
        EXPECT_TRUE(form.dokonci(true));
    }
    {
        shell::TfrmVolitelnePolia form(&dm().Database);
        form.setDSSource(shell::dssOVPol);
        EXPECT_TRUE(form.panels()[0]->Use());
        EXPECT_EQ(form.panels()[0]->DisplayLabel(), "Farba");
        EXPECT_TRUE(form.panels()[1]->Use());
        form.panels()[0]->setUse(false);
        form.reject();
        form.dokonci(false);
    }
    shell::TfrmVolitelnePolia form(&dm().Database);
    form.setDSSource(shell::dssOVPol);
    EXPECT_TRUE(form.panels()[0]->Use());   // Storno kept it
    form.panels()[0]->setUse(false);
    form.accept();
    form.dokonci(true);
    form.setDSSource(shell::dssOVPol);
    EXPECT_FALSE(form.panels()[0]->Use());
    EXPECT_TRUE(form.panels()[1]->Use());
    EXPECT_TRUE(shell::UserFieldSources::fields(shell::dssObjpr).isEmpty());
}
