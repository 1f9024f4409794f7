#include "ucteka/shell/agendacatalog.h"
#include "ucteka/shell/agendaswitcher.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <map>

using shell::AgendaCatalog;
using shell::AgendaSwitcher;

namespace {

// Agenda windows as the main window keeps them, with a log of what happened to them. A
// closed window lowers the count and posts 0x40D (queued here and delivered by deliver()).
struct FakeWindows {
    std::map<int, bool> visible;   // existing windows and their visibility
    std::map<int, int> bol;
    std::map<int, int> parent;
    QStringList log;
    QList<int> posted;   // 0x40D agendas waiting
    QList<int> cleared;
    bool rights = false;
    AgendaSwitcher* sw = nullptr;

    AgendaSwitcher::Windows windows()
    {
        AgendaSwitcher::Windows w;
        w.exists = [this](TTypAgendy a) { return visible.count(a) > 0; };
        w.visible = [this](TTypAgendy a) { return visible.count(a) && visible[a]; };
        w.create = [this](TTypAgendy a, TTypAgendy p) {
            visible[a] = false;
            parent[a] = p;
            log << QStringLiteral("create %1").arg(a);
            return true;
        };
        w.show = [this](TTypAgendy a) { visible[a] = true; };
        w.close = [this](TTypAgendy a) {
            visible[a] = false;
            log << QStringLiteral("close %1").arg(a);
            sw->windowClosed();
            posted << a;
        };
        w.release = [this](TTypAgendy a) {
            visible.erase(a);
            log << QStringLiteral("release %1").arg(a);
        };
        w.detach = [this](TTypAgendy a) { visible[a] = false; };
        w.attach = [this](TTypAgendy a) { visible[a] = true; };
        w.setBolChildForm = [this](TTypAgendy l, TTypAgendy e) { bol[l] = e; };
        w.clearExceptions = [this](TTypAgendy a) { cleared << a; };
        w.rightsMode = [this] { return rights; };
        return w;
    }
    void deliver()
    {
        while (!posted.isEmpty())
            sw->ZrusExistChildForm(TTypAgendy(posted.takeFirst()));
    }
};

struct Fixture {
    FakeWindows fw;
    AgendaSwitcher sw{fw.windows()};
    Fixture() { fw.sw = &sw; }
    // An editor opened over the active list, as an agenda's code does it (with 0x40E).
    void openEditor(TTypAgendy editor)
    {
        const TTypAgendy list = sw.AktivnyForm;
        ASSERT_TRUE(sw.openEditor(editor, list));
        sw.SchovajNadradenyForm(list);
    }
    // The editor's close handler: count down, then 0x40D and 0x40F.
    void closeEditor(TTypAgendy editor)
    {
        const TTypAgendy list = TTypAgendy(fw.parent[editor]);
        fw.visible[editor] = false;
        sw.windowClosed();
        sw.ZrusExistChildForm(editor);
        sw.ZobrazNadradenyForm(list, editor);
    }
};

}  // namespace

TEST(AgendaSwitcherTest, OneAgendaAtATime)
{
    Fixture f;
    ASSERT_TRUE(f.sw.openList(agFV));
    EXPECT_EQ(f.sw.StavOkien, 1);
    EXPECT_EQ(f.sw.AktivnyForm, agFV);

    // The same agenda again changes nothing.
    EXPECT_FALSE(f.sw.openList(agFV));
    EXPECT_EQ(f.fw.log, QStringList{"create 4"});

    // Another agenda closes the first one, which is released after its close handler.
    ASSERT_TRUE(f.sw.openList(agFP));
    f.fw.deliver();
    EXPECT_EQ(f.fw.log, (QStringList{"create 4", "close 4", "create 5", "release 4"}));
    EXPECT_EQ(f.sw.StavOkien, 1);
    EXPECT_EQ(f.sw.AktivnyForm, agFP);
    EXPECT_FALSE(f.fw.visible.count(agFV));
}

TEST(AgendaSwitcherTest, EditorTakesThePanelAndHandsItBack)
{
    Fixture f;
    f.fw.rights = true;
    ASSERT_TRUE(f.sw.openList(agFV));
    f.openEditor(agFVed);
    EXPECT_EQ(f.sw.StavOkien, 2);
    EXPECT_EQ(f.sw.AktivnyForm, agFVed);
    EXPECT_FALSE(f.fw.visible[agFV]);

    // No opener works while the editor is open.
    EXPECT_FALSE(f.sw.openList(agFP));
    EXPECT_FALSE(f.sw.openList(agAD));
    EXPECT_EQ(f.sw.StavOkien, 2);

    f.closeEditor(agFVed);
    EXPECT_EQ(f.sw.StavOkien, 1);
    EXPECT_EQ(f.sw.AktivnyForm, agFV);
    EXPECT_TRUE(f.fw.visible[agFV]);
    EXPECT_FALSE(f.fw.visible.count(agFVed));
    EXPECT_EQ(f.fw.bol[agFV], agFVed);
    EXPECT_EQ(f.fw.cleared, QList<int>{agFV});   // the rights exceptions of the list go
}

TEST(AgendaSwitcherTest, SomeListsKeepTheirLastEditor)
{
    Fixture f;
    ASSERT_TRUE(f.sw.openList(agZK));
    f.fw.bol[agZK] = agNO;
    f.openEditor(agZKed);
    f.closeEditor(agZKed);
    EXPECT_EQ(f.fw.bol[agZK], agNO);
    EXPECT_EQ(f.sw.AktivnyForm, agZK);
    EXPECT_TRUE(f.fw.cleared.isEmpty());   // rights mode off
}

TEST(AgendaSwitcherTest, UnknownAgendasAndReopenedValues)
{
    Fixture f;
    f.sw.ZrusExistChildForm(agNast);
    EXPECT_TRUE(f.fw.log.isEmpty());
    // Stored last agendas: lists reopen, editors and others do not.
    EXPECT_EQ(AgendaCatalog::lastAgendaToReopen(4), agFV);
    EXPECT_EQ(AgendaCatalog::lastAgendaToReopen(52), agEKasa);
    EXPECT_EQ(AgendaCatalog::lastAgendaToReopen(41), agNO);
    EXPECT_EQ(AgendaCatalog::lastAgendaToReopen(0), agNO);
    EXPECT_EQ(AgendaCatalog::openers().size(), 25u);
}
