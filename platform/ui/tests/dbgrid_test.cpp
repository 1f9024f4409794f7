#include "testapplication.h"

#include "ui/datasettablemodel.h"
#include "ui/dbexinplaceedit.h"
#include "ui/dbgrid.h"
#include "ui/expopuplistbox.h"

#include "db/database.h"
#include "db/datasource.h"
#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/table.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace ui;

namespace {

enum Col { CisloCol, NazovCol, SumaCol, AktivniCol };

// A small price list: CISLO n, NAZOV "Položka n", SUMA n * 1.5, AKTIVNI for odd n.
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::application();
        db::DbfFile::create(dir.file("POLOZKY.DBF"),
                            {{"CISLO", 'N', 6, 0}, {"NAZOV", 'C', 20, 0}, {"SUMA", 'N', 12, 2}, {"AKTIVNI", 'L', 1, 0}},
                            db::CodePage::Cp852);
        database.setFolder(dir.path());
        openTable();
    }

    void openTable()
    {
        table = std::make_unique<db::Table>(&database, "POLOZKY");
        table->open();
        source.setDataSet(table.get());
    }

    void fill(int n)
    {
        for (int i = 1; i <= n; ++i)
            table->appendRecord({qint64(i), QStringLiteral("Položka %1").arg(i), i * 1.5, i % 2 == 1});
        table->first();
    }

    // A grid with a check-box column, shown offscreen.
    std::unique_ptr<DbGrid> showGrid()
    {
        auto g = std::make_unique<DbGrid>();
        for (const char* f : {"CISLO", "NAZOV", "SUMA", "AKTIVNI"})
            g->columns().add(QString::fromLatin1(f));
        g->columns().at(AktivniCol).setBoolAsBmp(true);
        g->onError = [this](std::exception_ptr e) { errors.push_back(e); };
        g->setDataSource(&source);
        g->resize(500, 300);
        g->show();
        QApplication::processEvents();
        return g;
    }

    QString nazovAt(int recNo)
    {
        table->setRecNo(recNo);
        return table->fieldByName("NAZOV").asString();
    }

    testsupport::TempFolder dir;
    db::Database database;
    std::unique_ptr<db::Table> table;
    db::DataSource source;
    std::vector<std::exception_ptr> errors;
};

TEST_F(GridFixture, EditsThroughTheModelArePostedWhenTheRowIsLeft)
{
    fill(5);
    DatasetTableModel model;
    model.setDataSource(&source);
    model.setCurrentRow(1);
    ASSERT_EQ(table->recNo(), 2);

    EXPECT_TRUE(model.setData(model.index(1, 1), QStringLiteral("Čerešne"), Qt::EditRole));
    EXPECT_EQ(table->state(), db::DsState::Edit);
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("Čerešne"));
    // A value the field refuses leaves the record as it was and tells why.
    EXPECT_FALSE(model.setData(model.index(1, 2), QStringLiteral("veľa"), Qt::EditRole));
    EXPECT_TRUE(model.takeError());
    // Editing happens on the cursor's row only.
    EXPECT_FALSE(model.setData(model.index(3, 1), QStringLiteral("Iná"), Qt::EditRole));

    model.setCurrentRow(3);
    EXPECT_EQ(table->state(), db::DsState::Browse);
    EXPECT_EQ(table->recNo(), 4);

    source.setDataSet(nullptr);
    table.reset();
    openTable();
    EXPECT_EQ(nazovAt(2), QStringLiteral("Čerešne"));
    EXPECT_EQ(table->fieldByName("SUMA").asFloat(), 3.0);
    EXPECT_EQ(nazovAt(4), QStringLiteral("Položka 4"));
}

TEST_F(GridFixture, CurrentRowAndCursorMoveTogether)
{
    fill(50);
    auto grid = showGrid();
    table->setRecNo(20);
    EXPECT_EQ(grid->currentIndex().row(), 19);

    grid->setCurrentIndex(grid->model()->index(2, NazovCol));
    EXPECT_EQ(table->recNo(), 3);
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(table->recNo(), 4);
    QTest::keyClick(grid.get(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(table->recNo(), 50);
    EXPECT_EQ(grid->currentIndex().row(), 49);

    // One wheel notch is one record.
    const QPoint at = grid->viewport()->rect().center();
    QWheelEvent up(at, grid->viewport()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &up);
    EXPECT_EQ(table->recNo(), 49);
    EXPECT_EQ(grid->currentIndex().row(), 48);
    EXPECT_TRUE(errors.empty());
}

TEST_F(GridFixture, RefusedPostKeepsTheRowAndReportsTheRule)
{
    fill(5);
    table->events.beforePost = [](db::Dataset&) {
        throw db::DbError(db::ErrorCode::InvalidOperation, QStringLiteral("Názov je povinný."));
    };
    auto grid = showGrid();
    grid->setCurrentIndex(grid->model()->index(1, NazovCol));
    ASSERT_TRUE(grid->gridModel()->setData(grid->model()->index(1, NazovCol), QString(), Qt::EditRole));

    QTest::keyClick(grid.get(), Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(table->state(), db::DsState::Edit);
    EXPECT_EQ(table->recNo(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);
}

TEST_F(GridFixture, CheckBoxCellsToggleOnClickAndSpace)
{
    fill(3);
    auto grid = showGrid();
    const QModelIndex cell = grid->model()->index(0, AktivniCol);
    auto aktivni = [this] { return table->fieldByName("AKTIVNI").asBoolean(); };
    ASSERT_TRUE(aktivni());

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    EXPECT_FALSE(aktivni());
    EXPECT_EQ(table->state(), db::DsState::Edit);
    QTest::keyClick(grid.get(), Qt::Key_Space);
    EXPECT_TRUE(aktivni());
    QTest::keyClick(grid.get(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(aktivni());

    QTest::keyClick(grid.get(), Qt::Key_Return);   // posts
    EXPECT_EQ(table->state(), db::DsState::Browse);

    for (bool gridReadOnly : {true, false}) {
        grid->setReadOnly(gridReadOnly);
        grid->columns().at(AktivniCol).setReadOnly(!gridReadOnly);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QTest::keyClick(grid.get(), Qt::Key_Space);
        EXPECT_TRUE(aktivni());
        EXPECT_EQ(table->state(), db::DsState::Browse);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(GridFixture, ReadingFarRowsLeavesTheCursorAndItsEventsAlone)
{
    fill(3000);
    int scrolls = 0;
    table->events.afterScroll = [&](db::Dataset&) { ++scrolls; };
    DatasetTableModel model;
    model.setDataSource(&source);
    model.setFetchCount(40);
    table->first();
    scrolls = 0;

    EXPECT_EQ(model.rowCount(), 3000);
    EXPECT_EQ(model.data(model.index(2500, 1)).toString(), QStringLiteral("Položka 2501"));
    EXPECT_EQ(model.data(model.index(2999, 1)).toString(), QStringLiteral("Položka 3000"));
    EXPECT_EQ(model.data(model.index(2539, 1)).toString(), QStringLiteral("Položka 2540"));
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(table->recNo(), 1);
    EXPECT_TRUE(table->bof());
    EXPECT_LE(model.cachedRowCount(), 120);
}

TEST_F(GridFixture, DeletedRecordsDoNotShiftRowsInFileOrder)
{
    fill(10);
    for (int cislo : {3, 6}) {
        ASSERT_TRUE(table->locate("CISLO", db::Value(qint64(cislo))));
        table->remove();
    }
    DatasetTableModel model;
    model.setDataSource(&source);
    ASSERT_EQ(model.rowCount(), 8);
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), QStringLiteral("Položka 4"));
    EXPECT_EQ(model.data(model.index(7, 1)).toString(), QStringLiteral("Položka 10"));

    model.setCurrentRow(7);
    EXPECT_EQ(table->fieldByName("CISLO").asInteger(), 10);
    ASSERT_TRUE(table->locate("CISLO", db::Value(qint64(7))));
    EXPECT_EQ(model.currentRow(), 4);
}

TEST_F(GridFixture, PendingInsertShowsAsARowUntilPosted)
{
    fill(4);
    DatasetTableModel model;
    model.setDataSource(&source);
    model.setCurrentRow(1);
    for (int r = 0; r < model.rowCount(); ++r)   // what a view shows before the insert
        model.data(model.index(r, 1));
    table->insert();
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.currentRow(), 1);
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QString());
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), QStringLiteral("Položka 2"));
    table->cancel();
    EXPECT_EQ(model.rowCount(), 4);

    table->append();
    table->fieldByName("CISLO").setAsInteger(5);
    table->fieldByName("NAZOV").setAsString(QStringLiteral("Nová"));
    table->post();
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.currentRow(), table->recNo() - 1);
    EXPECT_EQ(model.data(model.index(model.currentRow(), 1)).toString(), QStringLiteral("Nová"));
}

TEST_F(GridFixture, HeaderFollowsTheColumnWidthRules)
{
    fill(3);
    DbGrid grid;
    grid.columns().add("CISLO").setWidth(60);
    grid.columns().at(0).setFixedWidth(true);
    grid.columns().add("NAZOV").setWidth(100);
    grid.columns().add("SUMA").setWidth(50);
    grid.setAutoResizeCol(true);
    grid.setDataSource(&source);
    grid.resize(400, 200);
    grid.show();
    QApplication::processEvents();
    QHeaderView* h = grid.horizontalHeader();
    const int room = grid.viewport()->width() - h->sectionSize(1) - h->sectionSize(2);
    const double share = double(h->sectionSize(1)) / h->sectionSize(2);

    grid.resize(700, 200);
    QApplication::processEvents();
    EXPECT_EQ(h->sectionSize(0), 60);
    EXPECT_EQ(h->sectionSize(1) + h->sectionSize(2), grid.viewport()->width() - room);
    EXPECT_NEAR(double(h->sectionSize(1)) / h->sectionSize(2), share, 0.03);

    h->resizeSection(0, 150);   // as a drag of the fixed column's border
    EXPECT_EQ(h->sectionSize(0), 60);
    grid.columns().at(2).setVisible(false);
    EXPECT_TRUE(h->isSectionHidden(2));
    EXPECT_EQ(h->sectionSize(1), grid.viewport()->width() - room);
}

// A title given by the form is not cut: a column of a narrow field is as wide as its title,
// whether the title comes before or after the grid is bound; a width the form sets stays.
TEST_F(GridFixture, ColumnsAreAtLeastAsWideAsTheirTitles)
{
    fill(1);
    const QString title = QStringLiteral("Poradové číslo dokladu");
    DbGrid grid;
    grid.columns().add("CISLO").setCaption(title);
    grid.columns().add("SUMA");
    grid.columns().add("NAZOV").setWidth(40);
    grid.setDataSource(&source);
    grid.columns().at(1).setCaption(title);
    grid.columns().at(2).setCaption(title);
    grid.resize(600, 200);
    grid.show();
    QApplication::processEvents();
    QHeaderView* h = grid.horizontalHeader();
    const int needed = h->fontMetrics().horizontalAdvance(title);
    EXPECT_GT(h->sectionSize(0), needed);
    EXPECT_GT(h->sectionSize(1), needed);
    EXPECT_EQ(h->sectionSize(2), 40);
}

TEST_F(GridFixture, NumericColumnRefusesWhatTheRuleRefuses)
{
    fill(2);
    auto grid = showGrid();
    grid->columns().at(SumaCol).setMaxLength(5);
    grid->columns().at(SumaCol).setMaxDecim(2);
    const QModelIndex cell = grid->model()->index(0, SumaCol);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    TDBExInplaceEdit* editor = grid->activeEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "123");   // 5 - 2 - 1 = 2 digits before the separator
    EXPECT_EQ(editor->text(), QStringLiteral("12"));
    QTest::keyClicks(editor, ",5x.");
    EXPECT_EQ(editor->text(), QStringLiteral("12,5"));

    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(table->state(), db::DsState::Browse);
    EXPECT_EQ(table->fieldByName("SUMA").asFloat(), 12.5);
    EXPECT_TRUE(errors.empty());
}

TEST_F(GridFixture, PickListChoiceGoesToTheFieldOrToTheColumnsHandler)
{
    fill(2);
    DatasetTableModel model;
    model.setDataSource(&source);
    model.setCurrentRow(0);
    ASSERT_EQ(model.columnCount(), 4);   // made from the fields until the form adds its own
    TExColumn& nazov = model.columns().add("NAZOV");
    ASSERT_EQ(model.columnCount(), 1);
    nazov.pickList = {QStringLiteral("Áno"), QStringLiteral("Nie")};
    ASSERT_EQ(model.editStyle(0), TEditStyle::esPickList);
    model.closeUpList(0, 1, QStringLiteral("Nie"));
    EXPECT_EQ(table->fieldByName("NAZOV").asString(), QStringLiteral("Nie"));

    QVariant chosen;
    int chosenIndex = -1;
    model.columns().at(0).onCloseUpPickList = [&](const QVariant& v, int i) {
        chosen = v;
        chosenIndex = i;
    };
    model.closeUpList(0, 0, QStringLiteral("Áno"));
    EXPECT_EQ(chosen.toString(), QStringLiteral("Áno"));
    EXPECT_EQ(chosenIndex, 0);
    EXPECT_EQ(table->fieldByName("NAZOV").asString(), QStringLiteral("Nie"));

    model.columns().at(0).setReadOnly(true);
    EXPECT_EQ(model.editStyle(0), TEditStyle::esSimple);
}

TEST_F(GridFixture, F4DropsThePickListAndEnterTakesTheItem)
{
    fill(2);
    auto grid = showGrid();
    grid->columns().at(NazovCol).pickList = {QStringLiteral("Banka"), QStringLiteral("Pokladňa"), QStringLiteral("Záväzok")};
    grid->setCurrentIndex(grid->model()->index(1, NazovCol));
    QTest::keyClick(grid.get(), Qt::Key_F4);
    TDBExInplaceEdit* editor = grid->activeEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->listVisible());
    QTest::keyClicks(editor->pickList(), "po");
    QTest::keyClick(editor->pickList(), Qt::Key_Return);
    EXPECT_FALSE(editor->listVisible());
    EXPECT_EQ(grid->activeEditor(), editor);   // the list closing does not end the editing
    EXPECT_EQ(table->fieldByName("NAZOV").asString(), QStringLiteral("Pokladňa"));
    EXPECT_EQ(editor->text(), QStringLiteral("Pokladňa"));

    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(table->state(), db::DsState::Browse);
    EXPECT_EQ(nazovAt(2), QStringLiteral("Pokladňa"));
    EXPECT_TRUE(errors.empty());
}

TEST(PopupListSearch, TypedLettersFindTheFirstItemUntilAPause)
{
    uitest::application();
    TExPopupListbox list;
    list.addItems({QStringLiteral("Banka"), QStringLiteral("Bratislava"), QStringLiteral("Brno"), QStringLiteral("Žilina")});
    struct Step { QChar ch; qint64 elapsed; int row; };
    const Step steps[] = {{u'b', 5000, 0}, {u'R', 100, 1}, {u'n', 1999, 2}, {u'ž', 2001, 3}, {u'x', 10, 3}};
    for (const Step& s : steps) {
        list.searchFor(s.ch, s.elapsed);
        EXPECT_EQ(list.currentRow(), s.row) << "after " << list.searchText().toStdString();
    }
}

}  // namespace
