#include "testapplication.h"

#include "ui/dbedit.h"
#include "ui/dbgrid.h"
#include "ui/windowhelpers.h"

#include "db/datasource.h"
#include "db/memdataset.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QRegularExpression>

#include <climits>
#include <tuple>

#include <gtest/gtest.h>

using namespace ui;

namespace {

class WindowHelpersTest : public testing::Test {
protected:
    static void SetUpTestSuite() { uitest::application(); }
};

// ---- grids

TEST_F(WindowHelpersTest, GridColumnIndexFindsTheLastColumnOfTheFieldIgnoringCase)
{
    DbGrid grid;
    grid.columns().add("CISLO");
    grid.columns().add("NAZOV");
    grid.columns().add("SUMA");
    grid.columns().add("nazov");
    struct Case {
        const char* field;
        int expected;
    } cases[] = {{"CISLO", 0}, {"Nazov", 3}, {"suma", 2}, {"DATUM", -1}, {"", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(GridColumnIndex(&grid, QString::fromLatin1(c.field)), c.expected) << c.field;
    EXPECT_EQ(GridColumnIndex(nullptr, "CISLO"), -1);
}

// ---- an edit left without digits

class ClearEmptyDateEditTest : public WindowHelpersTest {
protected:
    void SetUp() override
    {
        ds.fieldDefs().add(QStringLiteral("NAZOV"), db::FieldType::String, 20);
        ds.fieldDefs().add(QStringLiteral("DATUM"), db::FieldType::Date);
        ds.createDataSet();
        ds.fieldByName("DATUM").editMask = QStringLiteral("!99/99/9999;1;_");
        ds.appendRecord({QStringLiteral("abc"), QDate(2014, 3, 15)});
        ds.first();
        source.setDataSet(&ds);

        auto* layout = new QVBoxLayout(&window);
        name = bind(layout, "NAZOV");
        datum = bind(layout, "DATUM");
        other = new QLineEdit;
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    DbEdit* bind(QVBoxLayout* layout, const char* field)
    {
        auto* e = new DbEdit;
        e->setDataSource(&source);
        e->setDataField(QString::fromLatin1(field));
        layout->addWidget(e);
        return e;
    }

    void enter(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    db::MemDataset ds;
    db::DataSource source;
    QWidget window;
    DbEdit* name = nullptr;
    DbEdit* datum = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(ClearEmptyDateEditTest, ClearsTheFieldOnlyWhenTheUserLeftNoDigit)
{
    struct Case {
        const char* typed;   // null: nothing typed
        bool cleared;
    } cases[] = {{nullptr, false}, {"xyz", true}, {"x1", false}, {" ", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(nothing)");
        enter(name);
        if (c.typed) {
            name->selectAll();
            QTest::keyClicks(name, QString::fromLatin1(c.typed));
        }
        EXPECT_EQ(ClearEmptyDateEdit(name), c.cleared);
        EXPECT_EQ(ds.fieldByName("NAZOV").isNull(), c.cleared);
        ds.cancel();
        enter(other);
    }
}

TEST_F(ClearEmptyDateEditTest, BlankDateMaskClearsTheDate)
{
    enter(datum);
    QTest::keyClick(datum, Qt::Key_Delete);   // the whole field is selected on entry
    ASSERT_FALSE(datum->text().contains(QRegularExpression("\\d")));
    ASSERT_FALSE(ds.fieldByName("DATUM").isNull());   // not written yet
    EXPECT_TRUE(ClearEmptyDateEdit(datum));
    EXPECT_TRUE(ds.fieldByName("DATUM").isNull());
    EXPECT_FALSE(ClearEmptyDateEdit(nullptr));
}

// ---- the developer's look at a dataset

TEST_F(WindowHelpersTest, ShowDataSetGridShowsTheDatasetAndReturnsToItsRecord)
{
    db::MemDataset ds;
    ds.name = QStringLiteral("Polozky");
    ds.fieldDefs().add(QStringLiteral("CISLO"), db::FieldType::Integer);
    ds.createDataSet();
    for (int i = 1; i <= 5; ++i)
        ds.appendRecord({i});
    ds.first();
    ds.next();

    EXPECT_FALSE(ShowDataSetGrid(&ds, false));
    EXPECT_EQ(ds.recNo(), 2);

    QString title;
    int width = 0;
    bool gridFills = false;
    bool gridShowsTheDataset = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        width = dialog->width();
        if (auto* grid = dialog->findChild<DbGrid*>()) {
            gridFills = grid->geometry() == dialog->rect();
            gridShowsTheDataset = grid->dataSource() && grid->dataSource()->dataSet() == &ds;
        }
        ds.last();   // the user browses
        dialog->reject();
    });
    // A missing window must not hang the test.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    guard.start(5000);

    EXPECT_TRUE(ShowDataSetGrid(&ds, true));
    EXPECT_EQ(title, "Polozky");
    EXPECT_EQ(width, 600);
    EXPECT_TRUE(gridFills);
    EXPECT_TRUE(gridShowsTheDataset);
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(ds.fieldByName("CISLO").asInteger(), 2);
}

// ---- messages to windows

class MessageCounter : public QWidget {
public:
    std::vector<std::tuple<int, qintptr, qintptr>> received;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == FormMessageEvent::eventType()) {
            auto* m = static_cast<FormMessageEvent*>(e);
            received.emplace_back(m->message(), m->wParam(), m->lParam());
            return true;
        }
        return QWidget::event(e);
    }
};

TEST_F(WindowHelpersTest, BroadcastReachesEveryVisibleWindowSentOrPosted)
{
    struct Case {
        bool wait;
        size_t beforeEventLoop;
    } cases[] = {{true, 1}, {false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait ? "sent" : "posted");
        MessageCounter first, second, hidden;
        MessageCounter child;
        child.setParent(&first);
        first.show();
        second.show();
        BroadcastToForms(1035, 7, -3, c.wait);
        EXPECT_EQ(first.received.size(), c.beforeEventLoop);
        EXPECT_EQ(second.received.size(), c.beforeEventLoop);
        QCoreApplication::sendPostedEvents();
        for (MessageCounter* w : {&first, &second}) {
            ASSERT_EQ(w->received.size(), 1u);
            EXPECT_EQ(w->received[0], std::make_tuple(1035, qintptr(7), qintptr(-3)));
        }
        EXPECT_TRUE(hidden.received.empty());
        EXPECT_TRUE(child.received.empty());   // windows only, not their controls
    }
}

// ---- actions

TEST_F(WindowHelpersTest, SuspendingAListRemembersAndRestoresEachActionsState)
{
    ActionList list;
    QAction on("on"), off("off"), outside("outside");
    off.setEnabled(false);
    list.add(&on);
    list.add(&off);

    SuspendActionList(&list, false);
    EXPECT_TRUE(list.suspended());
    EXPECT_FALSE(on.isEnabled());
    EXPECT_FALSE(off.isEnabled());
    EXPECT_TRUE(outside.isEnabled());
    SuspendActionList(&list, false);   // already suspended: the remembered states stay
    SuspendActionList(&list, true);
    EXPECT_FALSE(list.suspended());
    EXPECT_TRUE(on.isEnabled());
    EXPECT_FALSE(off.isEnabled());

    off.setEnabled(true);
    SuspendActionList(&list, true);    // already normal: nothing is touched
    EXPECT_TRUE(off.isEnabled());
}

TEST_F(WindowHelpersTest, ActionIsUsableWhenEnabledVisibleAndItsListNotSuspended)
{
    struct Case {
        bool enabled, visible, inList, suspended, usable;
    } cases[] = {
        {true, true, false, false, true},   {false, true, false, false, false}, {true, false, false, false, false},
        {true, true, true, false, true},    {true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enabled << c.visible << c.inList << c.suspended);
        ActionList list;
        QAction a("a");
        if (c.inList)
            list.add(&a);
        if (c.suspended)
            SuspendActionList(&list, false);
        a.setEnabled(c.enabled);   // enabled behind a suspended list's back: still not usable
        a.setVisible(c.visible);
        EXPECT_EQ(IsActionUsable(&a), c.usable);
    }
    EXPECT_FALSE(IsActionUsable(nullptr));

    // A list gone leaves its actions usable on their own.
    QAction a("a");
    {
        ActionList list;
        list.add(&a);
        SuspendActionList(&list, false);
    }
    a.setEnabled(true);
    EXPECT_TRUE(IsActionUsable(&a));
}

// ---- text on screen

TEST_F(WindowHelpersTest, PadToTextWidthAddsTheFewestBlanksToReachTheSample)
{
    const QFontMetrics fm(QApplication::font());
    struct Case {
        const char* text;
        int side;
        const char* sample;
    } cases[] = {{"12", -1, "wwwwww"}, {"12", 1, "wwwwww"}, {"AB", 0, "XXXXI"}, {"", 1, "99"},
                 {"dlhý text", 1, "ii"}, {"5", -1, "99"}};
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString sample = QString::fromLatin1(c.sample);
        SCOPED_TRACE(c.text);
        const QString out = PadToTextWidth(text, c.side, sample, fm);
        const int added = int(out.size() - text.size());
        EXPECT_GE(added, 0);
        EXPECT_EQ(out.trimmed(), text.trimmed());
        EXPECT_EQ(c.side == -1 ? out.endsWith(text) : out.startsWith(text), true);
        EXPECT_EQ(QString(added, ' '), c.side == -1 ? out.left(added) : out.right(added));
        EXPECT_GE(fm.horizontalAdvance(out), fm.horizontalAdvance(sample));
        if (added > 0) {   // one blank fewer would be too narrow
            const QString shorter = c.side == -1 ? out.mid(1) : out.chopped(1);
            EXPECT_LT(fm.horizontalAdvance(shorter), fm.horizontalAdvance(sample));
        }
    }
    EXPECT_EQ(PadToTextWidth("12", -1, "wwwwww"), PadToTextWidth("12", -1, "wwwwww", fm));
}

TEST_F(WindowHelpersTest, AverageCharWidthLiesAmongTheLettersWidths)
{
    for (int pointSize : {8, 12, 20}) {
        QFont font = QApplication::font();
        font.setPointSize(pointSize);
        const QFontMetrics fm(font);
        int narrowest = INT_MAX, widest = 0;
        for (const QChar c : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) {
            narrowest = std::min(narrowest, fm.horizontalAdvance(c));
            widest = std::max(widest, fm.horizontalAdvance(c));
        }
        const QSize avg = AverageCharWidth(fm);
        EXPECT_GE(avg.width(), narrowest - 1) << pointSize;   // integer division rounds down
        EXPECT_LE(avg.width(), widest) << pointSize;
        EXPECT_EQ(avg.height(), fm.height()) << pointSize;
    }
}

// ---- rich text

TEST_F(WindowHelpersTest, AppendRichTextFormatsTheRunAndKeepsTheSelection)
{
    QTextEdit edit;
    edit.setPlainText("start");
    QTextCursor sel = edit.textCursor();
    sel.setPosition(0);
    sel.setPosition(2, QTextCursor::KeepAnchor);
    edit.setTextCursor(sel);
    const QTextCharFormat typing = edit.currentCharFormat();

    AppendRichText(&edit, "x", "\r", 12, QColor(Qt::red), RichBold | RichStrikeOut);
    AppendRichText(&edit, "y", "\t", 0, QColor(), RichItalic);
    AppendRichText(&edit, "z", QString(), 0, QColor(), 0);

    EXPECT_EQ(edit.toPlainText(), "startx\ny\tz");
    EXPECT_EQ(edit.textCursor().selectionStart(), 0);
    EXPECT_EQ(edit.textCursor().selectionEnd(), 2);
    EXPECT_EQ(edit.currentCharFormat(), typing);

    auto formatAt = [&](int pos) {   // the format of the character at pos
        QTextCursor c(edit.document());
        c.setPosition(pos + 1);
        return c.charFormat();
    };
    const QTextCharFormat x = formatAt(5), y = formatAt(7), tab = formatAt(8), z = formatAt(9);
    EXPECT_EQ(x.fontWeight(), QFont::Bold);
    EXPECT_TRUE(x.fontStrikeOut());
    EXPECT_FALSE(x.fontItalic());
    EXPECT_EQ(x.foreground().color(), QColor(Qt::red));
    EXPECT_EQ(x.fontPointSize(), 12);
    EXPECT_TRUE(y.fontItalic());
    EXPECT_NE(y.fontWeight(), QFont::Bold);
    EXPECT_NE(y.foreground().color(), QColor(Qt::red));
    EXPECT_NE(y.fontPointSize(), 12);
    EXPECT_FALSE(tab.fontItalic());   // the break in the default attributes
    EXPECT_FALSE(z.fontItalic());
    EXPECT_NE(z.fontWeight(), QFont::Bold);

    AppendRichText(nullptr, "x", "\r", 0, QColor(), 0);   // no control: nothing
}

}  // namespace
