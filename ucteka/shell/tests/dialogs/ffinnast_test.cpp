// "Nastavenia pre finančné výkazy": the accounts of the second and third part of "Fin 1".

#include "../shellfixture.h"

#include "ucteka/data/dm.h"
#include "ucteka/shell/dialogs/ffinnast.h"

#include "db/table.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// (SYNTET, CAST) of the stored rows, in the table's order.
using Rows = std::vector<std::pair<QString, int>>;

class FFinNastTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        db::Table t(&dm().Database, QStringLiteral("FinNast.dbf"));
        t.open();
        for (const auto& [syntet, cast] : Rows{{QStringLiteral("311"), 2}, {QStringLiteral("321"), 3}}) {
            t.append();
            t[QStringLiteral("SYNTET")].setAsString(syntet);
            t[QStringLiteral("CAST")].setAsInteger(cast);
            t.post();
        }
    }
    Rows stored()
    {
        db::Table t(&dm().Database, QStringLiteral("FinNast.dbf"));
        t.open();
        Rows rows;
        for (t.first(); !t.eof(); t.next())
            rows.emplace_back(t[QStringLiteral("SYNTET")].asString().trimmed(), int(t[QStringLiteral("CAST")].asInteger()));
        return rows;
    }
    QStringList shown(shell::TFFinNast& form)
    {
        QStringList accounts;
        db::Table& t = form.table();
        for (t.first(); !t.eof(); t.next())
            accounts << t[QStringLiteral("SYNTET")].asString().trimmed();
        return accounts;
    }
    void addAccount(shell::TFFinNast& form, const QString& syntet)
    {
        db::Table& t = form.table();
        t.append();
        t[QStringLiteral("SYNTET")].setAsString(syntet);
        t.post();
    }
};

}  // namespace

TEST_F(FFinNastTest, EachPartShowsItsAccountsAndOkKeepsNewOnesInThePartShown)
{
    shell::TFFinNast form;
    EXPECT_EQ(form.cbFin01Cast->currentIndex(), 0);   // the second part first
    EXPECT_EQ(shown(form), QStringList{QStringLiteral("311")});
    form.cbFin01Cast->setCurrentIndex(1);
    EXPECT_EQ(shown(form), QStringList{QStringLiteral("321")});
    addAccount(form, QStringLiteral("343"));
    form.btnOk->click();
    EXPECT_EQ(stored(), (Rows{{QStringLiteral("311"), 2}, {QStringLiteral("321"), 3}, {QStringLiteral("343"), 3}}));
}

TEST_F(FFinNastTest, StornoDropsTheGridsChanges)
{
    shell::TFFinNast form;
    addAccount(form, QStringLiteral("343"));
    form.table().first();
    form.table().edit();
    form.table()[QStringLiteral("SYNTET")].setAsString(QStringLiteral("999"));
    form.table().post();
    form.btnStorno->click();
    EXPECT_EQ(stored(), (Rows{{QStringLiteral("311"), 2}, {QStringLiteral("321"), 3}}));
}

TEST_F(FFinNastTest, MovingEverythingTakesTheRowsOfTheOtherPartToo)
{
    shell::TFFinNast form;
    form.cbFin01Cast->setCurrentIndex(1);
    form.btnMoveRecords->click();
    EXPECT_EQ(shown(form), (QStringList{QStringLiteral("311"), QStringLiteral("321")}));
    form.cbFin01Cast->setCurrentIndex(0);
    EXPECT_TRUE(shown(form).isEmpty());
    form.btnOk->click();
    EXPECT_EQ(stored(), (Rows{{QStringLiteral("311"), 3}, {QStringLiteral("321"), 3}}));
}
