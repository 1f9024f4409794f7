#pragma once
// What the agenda list windows (TChildForm) and the record editors (TEdForm) share: the
// agenda bookkeeping, the close sequence run once, the Qt events handed to the designed
// handlers and the header that follows the main window's title-panel option.

#include "ucteka/core/typagendy.h"

#include <QWidget>

class QFrame;
class QLabel;
class QVBoxLayout;

namespace shell {

class AgendaWindow : public QWidget {
    Q_OBJECT
public:
    explicit AgendaWindow(QWidget* parent = nullptr) : QWidget(parent) {}

    // The agenda this window shows; set by whoever creates it.
    TTypAgendy Agenda = agNO;
    TTypAgendy agenda() const { return Agenda; }
    // The agenda from which this window was opened (agNO from the menu).
    TTypAgendy NadradenyForm = agNO;
    // The editor last shown over this list; set by the main window when it hands the panel back.
    TTypAgendy BolChildForm = agNO;
    // The agenda may refresh its status bar now (cleared while a modal outputs window runs).
    bool bAktualizujStatusBar = true;

    bool isClosed() const { return closed_; }

    // --- handlers --------------------------------------------------------------------
    virtual void FormShow() = 0;
    virtual void FormClose() = 0;
    virtual bool FormCloseQuery() { return true; }
    // The header follows the title-panel option.
    virtual void FormResize();
    // Unhandled keys go on to the window.
    virtual void FormKeyDown(QKeyEvent* event);

    // --- designed parts ---------------------------------------------------------------
    QFrame* Panel2 = nullptr;   // header

signals:
    // The close handlers have run; the window is about to be released.
    void zatvorene(TTypAgendy agenda);

protected:
    // The window's margin-less column, its first row the header (Panel2) in the header
    // colours; the labels go into the header's layout.
    QVBoxLayout* makeRootWithHeader();
    // The fixed-width right-hand column of buttons (Panel5); the buttons go into `buttons`.
    static QWidget* makeButtonColumn(QWidget* parent, QVBoxLayout*& buttons);
    static QLabel* headerLabel(QWidget* parent, const char* name, const QString& caption);
    void showHeader();
    // Closing either window lowers the main window's open-window count.
    static void lowerOpenWindowCount();

    // The close query, then the close handlers once and the signal. False when the close
    // query refused; true at once when already closed.
    bool closeOnce();
    // What a close event does: the window's own Close().
    virtual bool closeFromEvent() = 0;

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool closed_ = false;
};

}  // namespace shell
