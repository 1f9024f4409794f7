// Data-aware controls over a real table: reading the current record, starting the edit on
// the first change, writing on exit and before post, and following read-only states.

#include "testapplication.h"

#include "ui/controlerrors.h"
#include "ui/datasettablemodel.h"
#include "ui/dbcheckbox.h"
#include "ui/dbcombobox.h"
#include "ui/dbedit.h"
#include "ui/dbeditnum.h"
#include "ui/dblookupcombo.h"
#include "ui/dbmemo.h"
#include "ui/dbnavigator.h"

#include "db/database.h"
#include "db/datasource.h"
#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/memdataset.h"
#include "db/table.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ui;

namespace {

class DbControlsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { uitest::application(); }

    void SetUp() override
    {
        ControlErrors::setHandler([this](std::exception_ptr e) { errors << ControlErrors::messageOf(e); });
        db::DbfFile::create(dir.file("POLOZKY.DBF"),
                            {{"NAZOV", 'C', 20, 0}, {"SUMA", 'N', 14, 2}, {"DATUM", 'D', 8, 0},
                             {"AKTIVNI", 'L', 1, 0}, {"DRUH", 'C', 3, 0}, {"POZN", 'M', 10, 0}},
                            db::CodePage::Cp852);
        database.setFolder(dir.path());
        table = openTable(false);
        table->appendRecord({"Prvá", 10.5, QDate(2013, 2, 1), true, "A", "riadok 1\r\nriadok 2"});
        table->appendRecord({"Druhá", 1234.5, QDate(), false, "B"});
        table->first();
        source.setDataSet(table.get());

        auto* layout = new QVBoxLayout(&window);
        name = add<DbEdit>(layout, "NAZOV");
        suma = add<TDBEditNum>(layout, "SUMA");
        datum = add<DbEdit>(layout, "DATUM");
        aktivni = add<DbCheckBox>(layout, "AKTIVNI");
        other = new QLineEdit;
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        enter(other);   // the window gave its first control the focus
    }
    void TearDown() override { ControlErrors::setHandler(nullptr); }

    std::unique_ptr<db::Table> openTable(bool readOnly)
    {
        auto t = std::make_unique<db::Table>(&database, "polozky");
        t->setReadOnly(readOnly);
        t->open();
        t->fieldByName("SUMA").displayFormat = QStringLiteral("###,##0.00");
        t->fieldByName("DATUM").editMask = QStringLiteral("!99/99/9999;1;_");
        return t;
    }

    template <class Control>
    Control* add(QVBoxLayout* layout, const char* field)
    {
        auto* c = new Control;
        c->setDataSource(&source);
        c->setDataField(QString::fromLatin1(field));
        layout->addWidget(c);
        return c;
    }

    void enter(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    QString stored(const char* field) { return table->fieldByName(QString::fromLatin1(field)).asString(); }

    testsupport::TempFolder dir;
    db::Database database;
    std::unique_ptr<db::Table> table;
    db::DataSource source;
    QStringList errors;
    QWidget window;
    DbEdit* name = nullptr;
    TDBEditNum* suma = nullptr;
    DbEdit* datum = nullptr;
    DbCheckBox* aktivni = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(DbControlsTest, ShowTheCurrentRecordAndFollowTheCursor)
{
    EXPECT_EQ(name->text(), QString::fromUtf8("Prvá"));
    EXPECT_EQ(name->maxLength(), 20);
    EXPECT_EQ(suma->text(), "10,50");
    EXPECT_EQ(suma->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(datum->text(), "01.02.2013");
    EXPECT_TRUE(aktivni->isChecked());

    table->next();
    EXPECT_EQ(name->text(), QString::fromUtf8("Druhá"));
    EXPECT_EQ(suma->text(), QString::fromUtf8("1\u00A0234,50"));
    EXPECT_EQ(datum->text(), "");
    EXPECT_FALSE(aktivni->isChecked());

    // Edited in the edit form, shown in the display form again after.
    enter(suma);
    EXPECT_EQ(suma->text(), "1234,5");
    EXPECT_EQ(suma->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    enter(datum);
    EXPECT_EQ(datum->text(), "__.__.____");
    enter(other);
    EXPECT_EQ(suma->text(), QString::fromUtf8("1\u00A0234,50"));
    EXPECT_EQ(datum->text(), "");
    EXPECT_EQ(table->state(), db::DsState::Browse);
}

TEST_F(DbControlsTest, FirstChangeStartsEditingAndExitWritesTheField)
{
    enter(name);
    QTest::keyClicks(name, QStringLiteral("Nova"));
    EXPECT_EQ(table->state(), db::DsState::Edit);
    EXPECT_EQ(stored("NAZOV"), QString::fromUtf8("Prvá"));   // not before the exit
    enter(other);
    EXPECT_EQ(stored("NAZOV"), "Nova");
    table->post();
    table->refresh();
    table->first();
    EXPECT_EQ(stored("NAZOV"), "Nova");
    EXPECT_EQ(name->text(), "Nova");
}

TEST_F(DbControlsTest, PostWritesWhatTheFocusedControlHolds)
{
    enter(suma);
    QTest::keyClicks(suma, QStringLiteral("77,25"));
    table->post();
    EXPECT_EQ(table->state(), db::DsState::Browse);
    EXPECT_DOUBLE_EQ(table->fieldByName("SUMA").asFloat(), 77.25);
    EXPECT_EQ(suma->text(), "77,25");
}

TEST_F(DbControlsTest, EscapeGoesBackToTheFieldsValue)
{
    enter(name);
    QTest::keyClicks(name, QStringLiteral("Omyl"));
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(name->text(), QString::fromUtf8("Prvá"));
    enter(other);
    EXPECT_EQ(stored("NAZOV"), QString::fromUtf8("Prvá"));
}

TEST_F(DbControlsTest, MaskedDateIsWrittenAndABlankMaskClearsIt)
{
    enter(datum);
    QTest::keyClicks(datum, QStringLiteral("15032014"));
    enter(other);
    EXPECT_EQ(table->fieldByName("DATUM").asDate(), QDate(2014, 3, 15));

    enter(datum);
    QTest::keyClick(datum, Qt::Key_Delete);   // the whole field is selected on entry
    EXPECT_EQ(datum->text(), "__.__.____");
    enter(other);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(table->fieldByName("DATUM").isNull());
}

TEST_F(DbControlsTest, ReadOnlyFieldTableOrFormMakeTheControlReadOnly)
{
    EXPECT_FALSE(name->isReadOnly());
    EXPECT_FALSE(suma->textJeOk(QStringLiteral("abc")));
    table->fieldByName("NAZOV").readOnly = true;
    table->fieldByName("SUMA").readOnly = true;
    table->next();
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_TRUE(suma->textJeOk(QStringLiteral("abc")));   // the rule guards only what can change

    // The form's own switch holds through every change of the dataset's state.
    datum->setReadOnly(true);
    table->edit();
    table->cancel();
    EXPECT_TRUE(datum->isReadOnly());
    datum->setReadOnly(false);
    EXPECT_FALSE(datum->isReadOnly());

    // Without automatic editing only a record already in edit can be typed into.
    source.autoEdit = false;
    table->first();
    EXPECT_TRUE(datum->isReadOnly());
    table->edit();
    EXPECT_FALSE(datum->isReadOnly());
    table->cancel();

    auto readOnlyTable = openTable(true);
    source.setDataSet(readOnlyTable.get());
    EXPECT_TRUE(datum->isReadOnly());
    EXPECT_EQ(datum->text(), "01.02.2013");
    source.setDataSet(nullptr);
}

TEST_F(DbControlsTest, RefusedValueKeepsTheFocusAndShowsTheRule)
{
    table->fieldByName("SUMA").onValidate = [](db::Field& f) {
        if (f.asFloat() < 0)
            db::throwDbError(db::ErrorCode::InvalidOperation, QString::fromUtf8("Suma nesmie byť záporná."));
    };
    enter(suma);
    QTest::keyClicks(suma, QStringLiteral("-5"));
    enter(other);
    QCoreApplication::processEvents();
    EXPECT_EQ(errors, QStringList{QString::fromUtf8("Suma nesmie byť záporná.")});
    EXPECT_EQ(QApplication::focusWidget(), suma);
    EXPECT_DOUBLE_EQ(table->fieldByName("SUMA").asFloat(), 10.5);

    // A rule message can send the focus to the field's control.
    table->cancel();
    table->fieldByName("NAZOV").focusControl();
    EXPECT_EQ(QApplication::focusWidget(), name);
}

TEST_F(DbControlsTest, CheckComboLookupAndMemoWriteTheirFields)
{
    aktivni->click();
    EXPECT_EQ(table->state(), db::DsState::Edit);
    EXPECT_FALSE(table->fieldByName("AKTIVNI").asBoolean());
    table->cancel();
    EXPECT_TRUE(aktivni->isChecked());

    db::DbfFile::create(dir.file("DRUHY.DBF"), {{"KOD", 'C', 3, 0}, {"NAZOV", 'C', 20, 0}}, db::CodePage::Cp852);
    db::Table druhy(&database, "druhy");
    druhy.open();
    druhy.appendRecord({"A", "Tovar"});
    druhy.appendRecord({"B", QString::fromUtf8("Služba")});
    db::DataSource druhySource(&druhy);
    DbLookupCombo lookup;
    lookup.setDataSource(&source);
    lookup.setDataField(QStringLiteral("DRUH"));
    lookup.setListSource(&druhySource);
    lookup.setKeyField(QStringLiteral("KOD"));
    lookup.setListField(QStringLiteral("NAZOV"));
    ASSERT_EQ(lookup.count(), 2);
    EXPECT_EQ(lookup.currentText(), "Tovar");
    emit lookup.activated(1);
    EXPECT_EQ(stored("DRUH"), "B");
    EXPECT_EQ(lookup.currentText(), QString::fromUtf8("Služba"));
    table->cancel();
    EXPECT_EQ(lookup.currentText(), "Tovar");

    DbComboBox combo;
    combo.addItems({QStringLiteral("A"), QStringLiteral("B")});
    combo.setDataSource(&source);
    combo.setDataField(QStringLiteral("DRUH"));
    EXPECT_EQ(combo.currentText(), "A");
    combo.setCurrentIndex(1);
    emit combo.activated(1);
    EXPECT_EQ(stored("DRUH"), "B");
    table->cancel();

    DbMemo memo;
    memo.setDataSource(&source);
    memo.setDataField(QStringLiteral("POZN"));
    EXPECT_EQ(memo.toPlainText(), "riadok 1\nriadok 2");
    memo.moveCursor(QTextCursor::End);
    memo.insertPlainText(QStringLiteral("\nriadok 3"));
    EXPECT_EQ(table->state(), db::DsState::Edit);
    table->post();
    EXPECT_EQ(stored("POZN"), "riadok 1\r\nriadok 2\r\nriadok 3");
}

// A form's own data source dies before its child controls, and a data module's before the
// windows that still show it: every control forgets the source and stays usable.
TEST(DataAwareControls, OutliveTheirDataSource)
{
    uitest::application();
    db::MemDataset list;
    list.fieldDefs().add("KOD", db::FieldType::String, 3);
    list.createDataSet();
    list.appendRecord({"A"});
    list.first();
    auto source = std::make_unique<db::DataSource>(&list);

    DbEdit edit;
    edit.setDataSource(source.get());
    edit.setDataField("KOD");
    DbNavigator navigator;
    navigator.setDataSource(source.get());
    DbLookupCombo combo;
    combo.setListSource(source.get());
    combo.setKeyField("KOD");
    DatasetTableModel model;
    model.setDataSource(source.get());
    ASSERT_EQ(edit.text(), "A");
    ASSERT_EQ(model.rowCount(), 1);

    source.reset();
    EXPECT_EQ(edit.dataSource(), nullptr);
    EXPECT_EQ(edit.link().dataSet(), nullptr);
    EXPECT_FALSE(edit.link().canEditNow());
    EXPECT_EQ(navigator.dataSource(), nullptr);
    navigator.BtnClick(DbNavigator::Next);
    EXPECT_EQ(combo.listSource(), nullptr);
    combo.reloadList();
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(model.dataSource(), nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    // Unbinding afterwards is harmless too.
    edit.setDataSource(nullptr);
    navigator.setDataSource(nullptr);
    combo.setListSource(nullptr);
    model.setDataSource(nullptr);
}

}  // namespace
