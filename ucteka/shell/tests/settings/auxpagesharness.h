#pragma once
// The settings context the settings window gives its pages, over the open test firm: data
// sources of the firm's settings tables, with the stock and logbook settings tables opened
// here, since their data modules are not part of the program yet.

#include "ucteka/data/dm.h"
#include "ucteka/shell/settings/settingspage.h"
#include "ucteka/shell/shellcontext.h"

#include "db/datasource.h"
#include "db/table.h"

#include <QStringList>

namespace shelltest {

struct AuxPagesHarness {
    explicit AuxPagesHarness(data::TDM& dm)
        : skNast(&dm.Database, QStringLiteral("sknast.dbf")), nastKnJ(&dm.Database, QStringLiteral("NastKnJ.dbf"))
    {
        skNast.open();
        nastKnJ.open();
        firNast.setDataSet(&dm.FirNast);
        nastPrg.setDataSet(&dm.NastPrg);
        nastUziv.setDataSet(&dm.NastUziv);
        nastCest.setDataSet(&dm.NastCest);
        nastSklad.setDataSet(&skNast);
        knj.setDataSet(&nastKnJ);
        ctx.dm = &dm;
        ctx.dialogs = &dm.dialogs();
        ctx.shell = &shell::shellContext();
        ctx.FirNast = &firNast;
        ctx.NastPrg = &nastPrg;
        ctx.NastUziv = &nastUziv;
        ctx.NastCest = &nastCest;
        ctx.NastSklad = &nastSklad;
        ctx.NastKnJ = &knj;
        ctx.ShowCisRady = [this](const QString& agenda, int width, const QString& specif) {
            series << QStringLiteral("%1/%2/%3").arg(agenda).arg(width).arg(specif);
        };
    }

    // Runs the window's steps for one page as the window does when it opens.
    void open(shell::SettingsPage& page)
    {
        page.createStep();
        ctx.loading = true;
        page.showStep();
        page.loadItems();
        ctx.loading = false;
        page.enterPage();
    }

    db::Table skNast;
    db::Table nastKnJ;
    db::DataSource firNast, nastPrg, nastUziv, nastCest, nastSklad, knj;
    shell::SettingsContext ctx;
    QStringList series;   // ShowCisRady calls: "agenda/width/specifik"
};

}  // namespace shelltest
