#pragma once
// The one main window of the program: menus, the agenda bar, the work panel in which one
// agenda is shown at a time, the status bar and the developer tool bar. The rules it
// follows live in AgendaSwitcher, MainWindowRules, MainClosing and MainWindowTools; this
// window wires them to widgets and runs the window messages as queued calls.

#include "ucteka/shell/agendaswitcher.h"
#include "ucteka/shell/mainhost.h"
#include "ucteka/shell/outsidetools.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <map>
#include <memory>

class QAction;
class QFileSystemWatcher;
class QMenu;
class QSplitter;
class QToolBar;

namespace ui {
class KeyRouter;
class TFEGXOutlookBar;
}

namespace shell {

class CalculatorWindows;
class ProgramModules;

class TMainForm : public QMainWindow, public MainHost {
    Q_OBJECT
public:
    explicit TMainForm(ProgramModules& modules, QWidget* parent = nullptr);
    ~TMainForm() override;

    QString Titul;
    bool bSpustAgendu = false;
    bool b_chcem_skoncit = false;
    QString MAPHelpFile;
    // The splash window the start-up showed; released once the first firm is open.
    QPointer<QWidget> splash;
    // The import of the restaurant system's issue slips into stock movements; the stock
    // interfaces set it. Unset: the link's watch cannot start.
    std::function<void()> mesaloImport;

    // --- MainHost -----------------------------------------------------------------------
    TTypAgendy AktivnyForm() const override { return switcher_.AktivnyForm; }
    void setAktivnyForm(TTypAgendy agenda) override { switcher_.AktivnyForm = agenda; }
    int StavOkien() const override { return switcher_.StavOkien; }
    void setStavOkien(int count) override { switcher_.StavOkien = count; }
    void FormResize1() override;
    QWidget* workPanel() override { return Panel7; }
    void postZrusAgendu(TTypAgendy agenda) override;
    void postSchovajNadradeny(TTypAgendy parent) override;
    void postZobrazNadradeny(TTypAgendy parent, TTypAgendy editor) override;
    void postZauctuj(TTypAgendy agenda, int parameter) override;
    void postUhrada(int code) override;
    bool panelNazov() const override { return panelNazov_; }
    const QList<data::TOznacDPH>& SL_DPH() const override { return slDph_; }
    void setPomOznacDPH(const data::TOznacDPH& choice) override { pomOznacDPH_ = choice; }
    void AktualizujMainMenuAPanelAgiend() override;
    void updateCaption() override;
    void Napln_SL_DPH() override;
    void MesaloInicial() override;
    void EdiInitial() override;
    bool chooseFirm() override;
    int firPrPrRecord() const override { return firPrPrRecord_; }

    // --- start-up -----------------------------------------------------------------------
    void FormShow();
    void WMVyberFirmy();   // 0x406
    void NastavTypProgramu();
    void AktualizujMainStatusBar();
    void NastavBounds();
    void EnableDisableNastPravUziv();

    // --- openers and commands -----------------------------------------------------------
    // Runs the opener of an agenda (rights, guard, list window).
    void openAgenda(TTypAgendy agenda);
    void openSettings(const QString& page, const QString& rightsKey);
    void ZmenaUzivMIClick();
    void NastUzivPrav2MIClick();
    void VyberFirmuMIClick();
    void WMSadzbyDPH(int fault, int value);   // 0x416
    void ManualMIClick(bool withExamples);
    void NovinkyMIClick();
    // The maker's pages in the desktop's browser.
    void openMakersPage();
    OutsideTools outsideTools();
    void OaplikaciiMIClick();
    void OkamzitaPomocMIClick();
    void TrendoMIClick();
    // The developer's look at one table of the data modules (test mode).
    void showDataSet(const QString& tableName);

    // The action or menu of that component name (tests and the menu rules use it).
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;
    AgendaSwitcher& switcher() { return switcher_; }
    QWidget* agendaWindow(TTypAgendy agenda) const;

    QWidget* Panel7 = nullptr;   // the work panel
    QWidget* Panel1 = nullptr;   // the agenda bar's panel
    QWidget* Panel5 = nullptr;   // the strip shown while the agenda bar is hidden
    QToolBar* Panel2 = nullptr;  // developer tool bar
    ui::TFEGXOutlookBar* OutlookBar = nullptr;
    QLabel* statusPanels[8] = {};

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void wireFirmOpening();
    void buildMenus();
    void buildAgendaBar();
    void buildStatusBar();
    void buildDeveloperBar();
    // One key, one action: the first action takes the key, the second only shows it in its
    // menu (two actions with one key would make the key do nothing at all). An empty key
    // clears both.
    // Puts the window where given (its own rectangle, without the decoration), pulled onto a
    // screen.
    void placeWindow(const QRect& placement);
    void shareShortcut(const QString& owner, const QString& alsoShownOn, const QKeySequence& key);
    QAction* addAction(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                       std::function<void()> handler);
    AgendaSwitcher::Windows agendaWindows();
    bool checkAgendaRight(TTypAgendy agenda);
    void ediRefresh();
    void applyPanelFlags();
    void storeUserFlag(const char* field, bool on);

    ProgramModules& m_;
    AgendaSwitcher switcher_;
    std::map<int, QPointer<QWidget>> windows_;
    std::map<QString, QAction*> actions_;
    std::map<QString, QMenu*> menus_;
    std::unique_ptr<CalculatorWindows> calculators_;
    ui::KeyRouter* keys_ = nullptr;
    QList<data::TOznacDPH> slDph_;
    data::TOznacDPH pomOznacDPH_;
    bool panelNazov_ = true;
    bool panelAgend_ = true;
    int firPrPrRecord_ = 0;
    QSplitter* Splitter1 = nullptr;
    // EDI watch.
    bool ediOn_ = false;
    QString ediFolder_;
    QStringList ediFiles_;
    QFileSystemWatcher* ediWatch_ = nullptr;
    QFileSystemWatcher* mesaloWatch_ = nullptr;
    void actMslStartExecute();
    void actMslStopExecute();
};

}  // namespace shell
