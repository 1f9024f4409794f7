#pragma once
// The firm list window "Voľba a definícia firiem": the grid of firms with the buttons to
// open, add, copy, edit and delete a firm, the functions menu (automatic opening, the place
// and filter remembered at start), the display filter and the search. The work is done by
// the firm list of the main data module; this window asks and shows.

#include "ucteka/data/firmeditfields.h"

#include "common/vatsettings.h"
#include "db/datasource.h"
#include "ui/iuserdialogs.h"

#include <QDialog>

#include <functional>

class QMenu;
class QPushButton;

namespace core {
class ProgramPaths;
}
namespace data {
class FirmList;
}
namespace ui {
class DbGrid;
}

namespace shell {

class TFirmyForm : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> developerMode;
        // The main window rebuilds its menus for the accounting mode ("&Otvoriť firmu").
        std::function<void()> rebuildMenus;
        // The sort and display choice window on its firm page; true when confirmed.
        std::function<bool(quint8& firFilter)> chooseFirFilter;
        // Releases the state list of VAT payers' accounts unless it is still working.
        std::function<void()> onClose;
        std::function<data::ModuleSwitches()> modules;
        common::CountryVariant country = common::CountryVariant::Slovak;
    };

    TFirmyForm(data::FirmList& list, const core::ProgramPaths& paths, ui::IUserDialogs& dialogs, Hooks hooks,
               QWidget* parent = nullptr);
    ~TFirmyForm() override;

    // State read and set by the opening of a firm.
    int OldFirmyCislo = 0;
    int pom_cis_fir = 0;
    int pom_cis_filtra = 0;
    bool bIbaVyberFirmu = false;   // pick-only: no copying and deleting

    // Adding, copying, deleting and the functions menu are off at program start (no firm
    // is open yet), except in developer mode, where the list's operations always work.
    void setFirmOperationsForStart(bool atStart);

    void Pridanie_Novej_Firmy(int RezimPridania);
    void PridatBtnClick();
    void SkopirovatBtnClick();
    void miKopiaClick();
    void miKopiaPosunClick();
    void OpravitBtnClick();
    void ZmazatBtnClick();
    void ZobrazBtnClick();
    void HladajBtnClick(bool byProgram = false);
    void FunkcieBtnClick();
    void miNastDefFirClick();
    void miPredvolenaClick();
    void NastavenieClick();
    void miUlozFilterClick();
    void OKBtnClick();
    void FormCreate();
    void FormShow();

    ui::DbGrid* DBGrid1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HladajBtn = nullptr;
    QPushButton* FunkcieBtn = nullptr;
    QPushButton* ZobrazBtn = nullptr;
    QPushButton* OpravitBtn = nullptr;
    QPushButton* PridatBtn = nullptr;
    QPushButton* SkopirovatBtn = nullptr;
    QPushButton* ZmazatBtn = nullptr;
    QMenu* KopiaMenu = nullptr;
    QMenu* FunkcieMenu = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void done(int r) override;

private:
    bool runEditWindow(data::FirmEditFields& fields);
    bool buttonUsable(QPushButton* b) const;
    bool developerMode() const { return hooks_.developerMode && hooks_.developerMode(); }

    data::FirmList& list_;
    const core::ProgramPaths& paths_;
    ui::IUserDialogs& dialogs_;
    Hooks hooks_;
    db::DataSource source_;
};

}  // namespace shell
