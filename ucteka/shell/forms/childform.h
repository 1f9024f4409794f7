#pragma once
// The base of every agenda list window. The main window embeds one in its work panel:
// creating it checks the user's right to the agenda, showing it loads the user's stored
// layout values, closing it gives the panel back (lowers the open-window count, stores the
// layout values, leaves the rights bookkeeping) and asks the main window to release it.
// It reaches the main window only through shellContext().main.

#include "ucteka/core/typagendy.h"

#include <QStringList>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QSplitter;
class QStatusBar;

namespace ui {
class DbNavigator;
}

namespace shell {

class TChildForm : public QWidget {
    Q_OBJECT
public:
    explicit TChildForm(QWidget* parent = nullptr);
    ~TChildForm() override;

    // The agenda this window shows; set by whoever creates it, posted with 0x40D on close.
    TTypAgendy Agenda = agNO;
    TTypAgendy agenda() const { return Agenda; }
    // The agenda from which this list was opened (agNO from the menu).
    TTypAgendy NadradenyForm = agNO;
    // The editor last shown over this list; set by the main window when it hands the panel back.
    TTypAgendy BolChildForm = agNO;
    // The agenda may refresh its status bar now (cleared while a modal outputs window runs).
    bool bAktualizujStatusBar = true;

    // Layout values of the form ("name~value" lines, kept per user).
    void SaveFormValue(const QString& NameVal, const QString& Value);
    QString LoadFormValue(const QString& NameVal) const;
    virtual void SaveFormPropert() {}
    virtual void LoadFormPropert() {}

    // Closes the window as its "Zavrieť" button does: the close query, then the close
    // handlers once, then the signal and, with postRelease, 0x40D so that the main window
    // releases it. False when the close query refused. The main window closing the agenda
    // itself passes postRelease false and deletes the window afterwards.
    bool Close(bool postRelease = true);
    bool isClosed() const { return closed_; }

    // The form's own name under which its values are stored ("FakVyForm").
    QString formName() const;

    // --- handlers --------------------------------------------------------------------
    virtual void FormCreate();
    virtual void FormShow();
    virtual void FormClose();
    virtual bool FormCloseQuery() { return true; }
    virtual void FormDestroy();
    virtual void FormKeyDown(QKeyEvent* event);
    virtual void FormResize();
    virtual void ZavrietBtnClick();
    virtual void HladanieBtnClick() {}
    // The base ends the click with the silent abort when the user lacks the agenda's
    // "_F" / "_V" right, so an agenda's handler may call it first.
    virtual void FunkcieBtnClick();
    virtual void VystupyBtnClick();

    // --- designed parts ---------------------------------------------------------------
    QFrame* Panel2;          // header
    QLabel* LabelAgenda;
    QSplitter* SplitterAgenda;
    QWidget* Panel1;         // upper block: list and buttons
    QWidget* Panel4;
    QWidget* Panel6;
    QLabel* Label1;
    QWidget* Panel5;         // buttons
    QPushButton* ZavrietBtn;
    QPushButton* HladanieBtn;
    QPushButton* FunkcieBtn;
    QPushButton* ZobrazenieBtn;
    QPushButton* VystupyBtn;
    QWidget* Panel3;         // lower block: detail
    QWidget* Panel7;
    QLabel* Label2;
    ui::DbNavigator* DBNavigator1;
    QStatusBar* ChildStatusBar;

signals:
    // The close handlers have run; the window is about to be released.
    void zatvorene(TTypAgendy agenda);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showHeader();
    bool rightCheck(const QString& operation);

    QStringList slFormSettings;
    bool shownOnce_ = false;
    bool closed_ = false;
};

}  // namespace shell
