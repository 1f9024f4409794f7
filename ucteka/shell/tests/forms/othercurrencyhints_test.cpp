// Other-currency hints of price edits and of the stock and opening-balance grids.

#include "ucteka/shell/forms/othercurrencyhints.h"

#include "testapplication.h"

#include "common/vatsettings.h"
#include "db/datasource.h"
#include "db/memdataset.h"
#include "ui/dbeditnum.h"
#include "ui/dbgrid.h"
#include "ui/editnum.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class OtherCurrencyHintsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::application();
        saved = common::VatSettings::process();
        common::VatSettings& s = common::VatSettings::process();
        s.country = common::CountryVariant::Slovak;
        s.defMena = QStringLiteral("SKK");   // before the changeover: hints in euro
        s.oldMena = QStringLiteral("SKK");
        s.newMena = QStringLiteral("EUR");
        s.konvKurz = 30.126;
        s.skDesMiest = 2;
    }
    void TearDown() override { common::VatSettings::process() = saved; }

    // A grid over a dataset of that name with a text column and an amount column.
    std::unique_ptr<ui::DbGrid> grid(const char* name, const char* amount, double value)
    {
        ds.name = QString::fromLatin1(name);
        ds.fieldDefs().add(QStringLiteral("NAZOV"), db::FieldType::String, 20);
        ds.fieldDefs().add(QString::fromLatin1(amount), db::FieldType::Float, 0, 6);
        ds.createDataSet();
        ds.appendRecord({QStringLiteral("Tovar"), value});
        ds.first();
        source.setDataSet(&ds);
        auto g = std::make_unique<ui::DbGrid>();
        g->columns().add(QStringLiteral("NAZOV"));
        g->columns().add(QString::fromLatin1(amount));
        g->setDataSource(&source);
        g->resize(400, 200);
        g->show();
        QApplication::processEvents();
        return g;
    }
    QPoint cell(ui::DbGrid& g, int column) { return g.visualRect(g.model()->index(0, column)).center(); }

    common::VatSettings saved;
    db::MemDataset ds;
    db::DataSource source;
};

}  // namespace

TEST_F(OtherCurrencyHintsTest, EditsShowTheirAmountInTheOtherCurrency)
{
    ui::TEditNum edit;
    edit.setMaxDecim(2);
    edit.setValue(1000);
    edit.setToolTip(QStringLiteral("pôvodný"));
    shell::ShowOtherCurrencyHint(&edit, 5);   // decimals no hint shows: left as it was
    EXPECT_EQ(edit.toolTip(), QStringLiteral("pôvodný"));
    shell::ShowOtherCurrencyHint(&edit, 2);
    EXPECT_EQ(edit.toolTip(), QStringLiteral("33,19 EUR"));

    // After the changeover the old currency: 1 euro is 30.126 crowns.
    common::VatSettings::process().defMena = QStringLiteral("EUR");
    edit.setValue(1);
    shell::ShowOtherCurrencyHint(&edit, 2);
    EXPECT_EQ(edit.toolTip(), QStringLiteral("30,13 SKK"));

    // The Czech variant leaves its hints alone.
    common::VatSettings::process().country = common::CountryVariant::Czech;
    shell::ShowOtherCurrencyHint(&edit, 3);
    EXPECT_EQ(edit.toolTip(), QStringLiteral("30,13 SKK"));
}

TEST_F(OtherCurrencyHintsTest, StockGridsHintTheirPricesOnly)
{
    auto g = grid("SkPohPol", "CENAMJ", 1000);
    shell::TrackGridHintCell(g.get(), cell(*g, 1));
    EXPECT_EQ(shell::trackedGridHintCell(), QPoint(2, 1));
    shell::GridOtherCurrencyHint(g.get());
    EXPECT_EQ(g->toolTip(), QStringLiteral("33,19 EUR"));

    shell::TrackGridHintCell(g.get(), cell(*g, 0));   // the name: no price
    shell::GridOtherCurrencyHint(g.get());
    EXPECT_TRUE(g->toolTip().isEmpty());

    g->setToolTip(QStringLiteral("starý"));
    shell::TrackGridHintCell(g.get(), QPoint(390, 190));   // below the rows
    EXPECT_EQ(shell::trackedGridHintCell(), QPoint());
    EXPECT_TRUE(g->toolTip().isEmpty());
}

TEST_F(OtherCurrencyHintsTest, OpeningBalancesHintTheAmountTheyShow)
{
    auto g = grid("OsnPoc", "CIASTKA", 100000);
    shell::TrackGridHintCell(g.get(), cell(*g, 1));
    shell::GridOtherCurrencyHint(g.get());
    EXPECT_EQ(g->toolTip(), QStringLiteral("3 319,39 EUR"));
}
