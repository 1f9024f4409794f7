#include "ucteka/shell/settings/permissionstring.h"

#include <gtest/gtest.h>

using shell::PermissionString;

TEST(PermissionString, ReadsWholeEntriesInStoredOrder)
{
    // Agenda 4 with full access, then agenda 15 read only.
    const PermissionString p(QStringLiteral("  42 151"));
    const auto e = p.entries();
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[0].agenda, 4);
    EXPECT_EQ(e[0].level, 2);
    EXPECT_EQ(e[1].agenda, 15);
    EXPECT_EQ(e[1].level, 1);
    EXPECT_EQ(p.level(15), 1);
    EXPECT_FALSE(p.has(5));
    EXPECT_TRUE(PermissionString(QStringLiteral("  4")).entries().isEmpty());
}

TEST(PermissionString, EditsKeepTheLoginChecksTrue)
{
    struct Case {
        const char* before;
        char op;   // a add, c change, r remove
        int agenda;
        int level;
        const char* after;
    } cases[] = {
        {"  42 151 381", 'c', 4, 1, " 151 381  41"},   // a changed entry moves to the end
        {"  42", 'a', 4, 1, "  42"},                    // an agenda keeps its one entry
        {"  42", 'a', 5, 0, "  42"},                    // level 0 is never stored
        {"  42 151", 'c', 15, 0, "  42"},               // changing to no access removes
        {"  42 151", 'r', 4, 0, " 151"},
        {"", 'a', 38, 2, " 382"},
    };
    for (const Case& c : cases) {
        PermissionString p(QString::fromLatin1(c.before));
        if (c.op == 'a')
            p.add(c.agenda, c.level);
        else if (c.op == 'c')
            p.change(c.agenda, c.level);
        else
            p.remove(c.agenda);
        EXPECT_EQ(p.text(), QString::fromLatin1(c.after)) << c.before << ' ' << c.op << c.agenda;
    }
}
