#include "ucteka/shell/settings/cmiestaform.h"
#include "ucteka/shell/settings/cspnadobform.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "db/memdataset.h"
#include "ui/pickerfield.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

void places(db::MemDataset& ds)
{
    ds.fieldDefs().add("MIESTO", db::FieldType::String, 6);
    ds.fieldDefs().add("NAZOV", db::FieldType::String, 30);
    ds.fieldDefs().add("STREDISKO", db::FieldType::String, 6);
    ds.createDataSet();
    for (const auto& [m, n, s] : {std::tuple{"K1", "Kancelária 1", "01"}, std::tuple{"S1", "Sklad", "02"},
                                  std::tuple{"K2", "Kancelária 2", "01"}, std::tuple{"Q1", "Čudné", "0'1"}})
        ds.appendRecord({db::Value(QString::fromUtf8(m)), db::Value(QString::fromUtf8(n)), db::Value(QString::fromUtf8(s))});
}

void centres(db::MemDataset& ds)
{
    ds.fieldDefs().add("CISLO", db::FieldType::String, 6);
    ds.fieldDefs().add("NAZOV", db::FieldType::String, 30);
    ds.createDataSet();
    ds.appendRecord({db::Value(QStringLiteral("01")), db::Value(QStringLiteral("Správa"))});
    ds.appendRecord({db::Value(QStringLiteral("02")), db::Value(QStringLiteral("Výroba"))});
}

}  // namespace

class CMiestaForm : public shelltest::ShellFixture {};

TEST_F(CMiestaForm, ShowsThePlacesOfOneCostCentreAndFollowsAnotherChosenOne)
{
    db::MemDataset miesta, stredis;
    places(miesta);
    centres(stredis);
    shell::TCMiestaForm form(miesta, stredis);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Miesta"));
    form.Stredisko = QStringLiteral("02");
    form.show();
    EXPECT_EQ(form.edStredisko->text(), QStringLiteral("02"));
    EXPECT_EQ(stredis.fieldByName("NAZOV").asString(), QStringLiteral("Výroba"));
    EXPECT_EQ(miesta.recordCount(), 1);
    EXPECT_FALSE(form.pkStredisko->button()->isEnabled());   // choosing mode

    form.sbtnEdit->click();
    EXPECT_TRUE(form.pkStredisko->button()->isEnabled());
    EXPECT_FALSE(form.btnInstDbf->isVisible());
    EXPECT_EQ(miesta.recordCount(), 1);   // editing keeps the cost centre's places
    form.VyberStredisko = [] { return QStringLiteral("01"); };
    form.StrediskoPick();
    EXPECT_EQ(form.edStredisko->text(), QStringLiteral("01"));
    EXPECT_EQ(miesta.recordCount(), 2);

    // A quote in a code is matched as a character, not as the end of the expression.
    form.VyberStredisko = [] { return QStringLiteral("0'1"); };
    form.StrediskoPick();
    EXPECT_EQ(miesta.recordCount(), 1);
    EXPECT_EQ(miesta.fieldByName("MIESTO").asString(), QStringLiteral("Q1"));
    form.reject();
}

TEST_F(CMiestaForm, AssetWaysCodebooksHideTheInstallationReload)
{
    db::MemDataset ds;
    ds.fieldDefs().add("SP_NADOB", db::FieldType::String, 2);
    ds.fieldDefs().add("POPIS", db::FieldType::String, 30);
    ds.fieldDefs().add("SKRATKA", db::FieldType::String, 10);
    ds.createDataSet();
    shell::TCSpNadobForm form(ds);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Spôsob nadobudnutia"));
    form.show();
    form.sbtnEdit->click();
    EXPECT_TRUE(form.editing());
    EXPECT_FALSE(form.btnInstDbf->isVisible());
    form.reject();
}
