#include "ucteka/shell/dialogs/vciselnikform.h"
#include "ucteka/shell/tests/shellfixture.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>

using outputs::CodeListCatalog;

class VCiselnikForm : public shelltest::ShellFixture {
protected:
    static int count(const std::vector<shell::TVCS>& list, shell::TVCS m) { return int(std::count(list.begin(), list.end(), m)); }
    static QStringList texts(const shell::TVCiselnikForm& form)
    {
        QStringList out;
        for (int i = 0; i < form.ListBox1->count(); ++i)
            out << form.ListBox1->item(i)->text();
        return out;
    }
};

TEST_F(VCiselnikForm, ListFollowsBookkeepingAndCountry)
{
    {
        shell::TVCiselnikForm form;   // Slovak, double entry
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Číselníky"));
        const auto members = form.listedMembers();
        EXPECT_EQ(count(members, shell::vcsPolUcde), 1);
        EXPECT_EQ(count(members, shell::vcsPredkont), 1);
        EXPECT_EQ(count(members, shell::vcsPolPende), 0);
        EXPECT_EQ(count(members, shell::vcsAnalyt), 0);
        EXPECT_EQ(count(members, shell::vcsDanUrady), 1);
        EXPECT_EQ(count(members, shell::vcsZvlPoh), 0);
        EXPECT_EQ(texts(form).count(QStringLiteral("Predkontácie")), 1);
        EXPECT_EQ(int(members.size()), 55 - 5 - 1);   // no single-entry lists, no Czech list
    }
    reopen(common::CountryVariant::Czech, QStringLiteral("J"));
    {
        shell::TVCiselnikForm form;
        const auto members = form.listedMembers();
        EXPECT_EQ(count(members, shell::vcsPolPende), 1);
        EXPECT_EQ(count(members, shell::vcsPolUcde), 0);
        EXPECT_EQ(count(members, shell::vcsPredkont), 0);
        EXPECT_EQ(count(members, shell::vcsDanUrady), 0);
        EXPECT_EQ(count(members, shell::vcsZvlPoh), 1);
        EXPECT_EQ(texts(form).count(QStringLiteral("Predkontácie")), 1);
        EXPECT_FALSE(texts(form).contains(QStringLiteral("Účtovné predkontácie")));
    }
}

TEST_F(VCiselnikForm, ListIsSortedTheSlovakWay)
{
    shell::TVCiselnikForm form;
    const QStringList t = texts(form);
    // "Č" after "C", "Š" after "S", "Ú" with "U".
    EXPECT_LT(t.indexOf(QStringLiteral("Cenové skupiny")), t.indexOf(QStringLiteral("Číselné rady")));
    EXPECT_LT(t.indexOf(QStringLiteral("Číselné rady")), t.indexOf(QStringLiteral("Daňové úrady")));
    EXPECT_LT(t.indexOf(QStringLiteral("Stravné")), t.indexOf(QStringLiteral("Štáty")));
    EXPECT_EQ(t.first(), QStringLiteral("Banky"));
}

TEST_F(VCiselnikForm, TemplatesAndOrderOfOutputs)
{
    EXPECT_EQ(CodeListCatalog::templateStart(shell::vcsAdrStav), QStringLiteral("CS01_"));
    EXPECT_EQ(CodeListCatalog::templateStart(shell::vcsTypyMaj), QStringLiteral("CS55_"));
    EXPECT_EQ(CodeListCatalog::indexFields(shell::vcsCislRad), QStringLiteral("AGENDA"));
    EXPECT_EQ(CodeListCatalog::indexFields(shell::vcsAnalyt), QStringLiteral("POHYB;CISLO"));
    EXPECT_TRUE(CodeListCatalog::indexFields(shell::vcsMeny).isEmpty());
    EXPECT_EQ(int(CodeListCatalog::all().size()), shell::TVCSCount);
}

TEST_F(VCiselnikForm, RunWithoutOutputsSaysNotAvailable)
{
    ASSERT_FALSE(shell::TVCiselnikForm::reportRun);
    shell::TVCiselnikForm form;
    ASSERT_GE(form.ListBox1Zostava, 0);
    dialogs.expectMessage(ui::MsgDlgType::Information, QStringLiteral("nie je v tejto inštalácii k dispozícii"),
                          ui::ModalResult::OK);
    form.UkazkaBtn->click();
}
