#pragma once
// A program folder made from the templates with one firm open, and the process-wide shell
// context filled, for the tests of the shell's windows and logic.

#include "ucteka/shell/mainhost.h"
#include "ucteka/shell/shellcontext.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/scriptedlauncher.h"
#include "tests/support/tempfolder.h"

#include <QList>
#include <QPair>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace data {
class TDM;
}
namespace shell {
class ProgramModules;
}

namespace shelltest {

class ProgramUnderTest;

// A main window that only records what is posted to it.
class FakeMainHost : public shell::MainHost {
public:
    TTypAgendy aktivny = agNO;
    int stav = 0;
    int resized = 0;
    int menusRebuilt = 0;
    bool nazov = true;
    QList<data::TOznacDPH> slDph;
    data::TOznacDPH pom;
    std::unique_ptr<QWidget> panel;
    // (message, wParam, lParam) of every post, e.g. (0x40D, agFV, 0)
    QList<std::tuple<int, int, int>> posted;

    TTypAgendy AktivnyForm() const override { return aktivny; }
    void setAktivnyForm(TTypAgendy a) override { aktivny = a; }
    int StavOkien() const override { return stav; }
    void setStavOkien(int c) override { stav = c; }
    void FormResize1() override { ++resized; }
    QWidget* workPanel() override
    {
        if (!panel)
            panel = std::make_unique<QWidget>();
        return panel.get();
    }
    void postZrusAgendu(TTypAgendy a) override { posted.append({0x40D, a, 0}); }
    void postSchovajNadradeny(TTypAgendy p) override { posted.append({0x40E, p, 0}); }
    void postZobrazNadradeny(TTypAgendy p, TTypAgendy e) override { posted.append({0x40F, p, e}); }
    void postZauctuj(TTypAgendy a, int p) override { posted.append({0x411, a, p}); }
    void postUhrada(int c) override { posted.append({0x412, c, 0}); }
    bool panelNazov() const override { return nazov; }
    const QList<data::TOznacDPH>& SL_DPH() const override { return slDph; }
    void setPomOznacDPH(const data::TOznacDPH& c) override { pom = c; }
    void AktualizujMainMenuAPanelAgiend() override { ++menusRebuilt; }
    void updateCaption() override {}
    void Napln_SL_DPH() override {}
    void MesaloInicial() override {}
    void EdiInitial() override {}
    bool chooseFirm() override { return false; }
    int firPrPrRecord() const override { return 0; }
};

// Firm 1 "Demo s.r.o." (Slovak, EUR, double entry by default) open as the administrator.
// The application object of the widget tests exists from the fixture's construction.
class ShellFixture : public ::testing::Test {
protected:
    ShellFixture();
    ~ShellFixture() override;
    void SetUp() override;
    void TearDown() override;

    // Closes the open firm and opens a new one made with these settings (the previous
    // run's firm stays on disk as firm 1); `uctoTyp` "J" single entry or "P" double entry.
    void reopen(common::CountryVariant country, const QString& uctoTyp);
    // Adds a user to the open firm (NastUziv) and logs him in; returns his number.
    int loginNewUser(const QString& name, const QString& password);

    data::TDM& dm();
    shell::ProgramModules& modules();
    shell::ShellContext& ctx() { return shell::shellContext(); }
    QString programFolder() const { return program.path(); }

    testsupport::TempFolder program;
    testsupport::ScriptedDialogs dialogs;
    testsupport::ScriptedLauncher launcher;
    FakeMainHost host;

private:
    std::unique_ptr<ProgramUnderTest> run_;
};

}  // namespace shelltest
