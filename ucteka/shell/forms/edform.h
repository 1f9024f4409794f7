#pragma once
// The base of every agenda record editor. The main window shows it over the agenda's list
// in the work panel; OK and Storno close it with their result, which the editor's close
// query reads to post or cancel. Closing lowers the main window's open-window count; handing
// the panel back to the list (0x40F) is the editor's own business.

#include "agendawindow.h"

#include "ui/modalresult.h"

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QAction;

namespace shell {

class TEdForm : public AgendaWindow {
    Q_OBJECT
public:
    explicit TEdForm(QWidget* parent = nullptr);

    // Left and bottom of the focused item cell, where the editor opens its pop-up menus.
    int X_pozition = 0;
    int Y_pozition = 0;

    // OK or Cancel once a button closed the editor; the close query reads it.
    ui::ModalResult modalResult() const { return modalResult_; }
    void setModalResult(ui::ModalResult r) { modalResult_ = r; }

    // Closes the editor: the close query (which reads modalResult), then the close handlers
    // once and the signal. False when the close query refused.
    bool Close();

    // Rebuilds the VAT popup from the main window's VAT-rate list.
    void pmDPH_vytvor();

    // Editors with an attachments frame bind it to the edited record; calling it in an
    // editor that has none is a programming error.
    virtual void BindAttachments();
    // Runs at the end of creation (the order editors set up their item grid here).
    virtual void AfterCreate() {}

    // --- handlers --------------------------------------------------------------------
    virtual void FormCreate();
    void FormShow() override;
    void FormClose() override;
    virtual void OKBtnClick();
    virtual void StornoBtnClick();
    // Takes the VAT choice of the clicked popup item as the main window's current choice.
    virtual void mi0Click(QAction* sender);

    // --- designed parts ---------------------------------------------------------------
    QLabel* LabelEdit;
    QLabel* LabelEdit2;
    QWidget* Panel1;
    QWidget* Panel4;
    QWidget* Panel5;
    QPushButton* OKBtn;
    QPushButton* StornoBtn;
    QWidget* Panel3;
    QStatusBar* EdStatusBar;
    QMenu* pmDPH;

protected:
    bool closeFromEvent() override { return Close(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::ModalResult modalResult_ = ui::ModalResult::None;
};

}  // namespace shell
