#pragma once
// What the agenda windows, editors and dialogs need of the main window. The main window
// implements it; tests give a small double. The post... calls stand for the window messages
// the agendas post to the main window: they are queued and run after the caller's own event
// has finished, so a window may ask for its own release from inside its handlers.

#include "ucteka/core/typagendy.h"
#include "ucteka/data/oznacdph.h"

#include <QList>

class QWidget;

namespace shell {

class MainHost {
public:
    virtual ~MainHost() = default;

    // --- agenda bookkeeping ----------------------------------------------------------------
    virtual TTypAgendy AktivnyForm() const = 0;
    virtual void setAktivnyForm(TTypAgendy agenda) = 0;
    // Open agenda windows in the work panel: 0 none, 1 a list, 2 or more a list and editors.
    virtual int StavOkien() const = 0;
    virtual void setStavOkien(int count) = 0;
    // Refreshes the enabled state of the menus after the open windows changed.
    virtual void FormResize1() = 0;
    // The work panel (Panel7) into which list windows and editors are embedded.
    virtual QWidget* workPanel() = 0;

    // --- posted messages ---------------------------------------------------------------------
    virtual void postZrusAgendu(TTypAgendy agenda) = 0;                               // 0x40D
    virtual void postSchovajNadradeny(TTypAgendy parent) = 0;                         // 0x40E
    virtual void postZobrazNadradeny(TTypAgendy parent, TTypAgendy editor) = 0;       // 0x40F
    virtual void postZauctuj(TTypAgendy agenda, int parameter) = 0;                    // 0x411
    virtual void postUhrada(int code) = 0;                                            // 0x412

    // --- shared state -------------------------------------------------------------------------
    // The window-title panel flag of the user (agenda windows show their header by it).
    virtual bool panelNazov() const = 0;
    // VAT-rate choices offered by the editors' VAT popup, and the current choice.
    virtual const QList<data::TOznacDPH>& SL_DPH() const = 0;
    virtual void setPomOznacDPH(const data::TOznacDPH& choice) = 0;
    // Rebuilds the menus and the agenda bar (after the settings changed the program settings).
    virtual void AktualizujMainMenuAPanelAgiend() = 0;
    // Updates the caption (firm, working date, period).
    virtual void updateCaption() = 0;
    // Rebuilds the VAT-rate lists for the working date.
    virtual void Napln_SL_DPH() = 0;
    // Re-initialise the restaurant-system link and the EDI watch after the settings closed.
    virtual void MesaloInicial() = 0;
    virtual void EdiInitial() = 0;
    // Runs the firm choice (not at start); true when another firm is open afterwards.
    virtual bool chooseFirm() = 0;
    // The per-user program record the main window remembers (FirPrPr row number, 0 none).
    virtual int firPrPrRecord() const = 0;
};

}  // namespace shell
