// Per-user form values, the list window's and editor's bookkeeping with the main window.

#include "ucteka/shell/forms/childform.h"
#include "ucteka/shell/forms/edform.h"
#include "ucteka/shell/forms/formsettings.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "ucteka/data/dm.h"

#include "db/field.h"
#include "db/value.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using shell::FormSettings;

TEST(FormSettingsValues, ReplaceAppendAndExactNames)
{
    QStringList lines;
    FormSettings::SaveFormValue(lines, "Panel1.Height", "200");
    FormSettings::SaveFormValue(lines, "Width2", "7");
    FormSettings::SaveFormValue(lines, "Panel1.Height", "150");
    FormSettings::SaveFormValue(lines, "Note", "a~b~c");
    EXPECT_EQ(lines, QStringList({"Panel1.Height~150", "Width2~7", "Note~a~b~c"}));
    EXPECT_EQ(FormSettings::LoadFormValue(lines, "Note"), "a~b~c");
    EXPECT_EQ(FormSettings::LoadFormValue(lines, "Width"), "");   // not the value of Width2
    FormSettings::SaveFormValue(lines, "Width", "5");
    EXPECT_EQ(FormSettings::LoadFormValue(lines, "Width2"), "7");
    EXPECT_EQ(FormSettings::LoadFormValue(lines, "Width"), "5");
}

namespace {

class TestList : public shell::TChildForm {
public:
    TestList() { setObjectName("TestForm"); }
    int height = 0;
    void SaveFormPropert() override { SaveFormValue("Panel1.Height", QString::number(height)); }
    void LoadFormPropert() override { height = LoadFormValue("Panel1.Height").toInt(); }
};

class FormsBaseTest : public shelltest::ShellFixture {
protected:
    void setUlozForm(int user, bool on)
    {
        db::Table& t = dm().NastUziv;
        ASSERT_TRUE(t.locate("ID_UZIV", db::Value(qint64(user))));
        t.edit();
        t.fieldByName("ULOZ_FORM").setAsBoolean(on);
        t.post();
    }
    int storedRecords()
    {
        db::Table& t = dm().tblFormKonf;
        int n = 0;
        for (t.first(); !t.eof(); t.next())
            n += t.fieldByName("FORM_NAME").asString() == "TestForm";
        return n;
    }
};

}  // namespace

TEST_F(FormsBaseTest, ListWindowClosesThroughTheMainWindowAndKeepsLayoutPerUser)
{
    setUlozForm(1, true);
    host.stav = 1;
    {
        TestList form;
        form.Agenda = agFV;
        form.show();
        form.height = 180;
        int signalled = 0;
        QObject::connect(&form, &shell::TChildForm::zatvorene, [&](TTypAgendy a) { signalled += a == agFV; });
        form.ZavrietBtn->click();
        EXPECT_TRUE(form.isClosed());
        EXPECT_EQ(signalled, 1);
        EXPECT_TRUE(form.Close());   // a second close runs nothing again
    }
    EXPECT_EQ(host.stav, 0);
    ASSERT_EQ(host.posted.size(), 1);
    EXPECT_EQ(host.posted.first(), std::make_tuple(0x40D, int(agFV), 0));

    // Another user keeps his own layout of the same form.
    const int other = loginNewUser("Eva", "heslo");
    setUlozForm(other, true);
    {
        TestList form;
        form.show();
        EXPECT_EQ(form.height, 0);
        form.height = 90;
        form.Close(false);
    }
    EXPECT_EQ(storedRecords(), 2);
    dm().Aktual_Id_Uziv = 1;
    TestList again;
    again.show();
    EXPECT_EQ(again.height, 180);
    EXPECT_EQ(host.stav, 0);   // never below zero
}

TEST_F(FormsBaseTest, WithoutUlozFormNothingIsReadOrWritten)
{
    setUlozForm(1, false);
    TestList form;
    form.show();
    form.height = 300;
    form.Close(false);
    EXPECT_EQ(storedRecords(), 0);
    EXPECT_TRUE(host.posted.isEmpty());
}

TEST_F(FormsBaseTest, UnreadableRecordIsDroppedAndOthersStay)
{
    setUlozForm(1, true);
    db::Table& t = dm().tblFormKonf;
    t.appendRecord({db::Value(qint64(2)), db::Value(QString("TestForm")), db::Value(QString("X~1\r\n"))});
    QStringList lines;
    FormSettings::LoadFormSettings(t, 2, true, "TestForm", lines);
    EXPECT_EQ(lines, QStringList({"X~1"}));
    FormSettings::LoadFormSettings(t, 3, true, "TestForm", lines);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(storedRecords(), 1);
}

namespace {

class TestEditor : public shell::TEdForm {
public:
    TestEditor()
    {
        edit = new QLineEdit(Panel4);
        edit->setObjectName("edit");
    }
    QLineEdit* edit;
    int okClicks = 0;
    void OKBtnClick() override
    {
        ++okClicks;
        shell::TEdForm::OKBtnClick();
    }
};

}  // namespace

TEST_F(FormsBaseTest, EditorAltOPostsWithoutTypingAndVatPopup)
{
    data::TOznacDPH low;
    low.Poradie = 1;
    low.text = "10 %";
    data::TOznacDPH high;
    high.Poradie = 2;
    high.text = "23 %";
    host.slDph = {low, high};
    host.stav = 2;
    TestEditor editor;
    editor.show();
    ASSERT_EQ(editor.pmDPH->actions().size(), 2);
    EXPECT_EQ(editor.pmDPH->actions().at(1)->text(), "23 %");
    editor.mi0Click(editor.pmDPH->actions().at(1));
    EXPECT_EQ(host.pom.Poradie, 2);

    editor.OKBtn->setEnabled(false);
    editor.edit->setFocus();
    QTest::keyClick(editor.edit, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(editor.okClicks, 1);
    EXPECT_EQ(editor.edit->text(), "");
    EXPECT_EQ(editor.modalResult(), ui::ModalResult::OK);
    EXPECT_TRUE(editor.isClosed());
    EXPECT_EQ(host.stav, 1);
    EXPECT_THROW(editor.BindAttachments(), std::logic_error);
}
