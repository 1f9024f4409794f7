#pragma once
// The base of every agenda list window. The main window embeds one in its work panel:
// creating it checks the user's right to the agenda, showing it loads the user's stored
// layout values, closing it gives the panel back (lowers the open-window count, stores the
// layout values, leaves the rights bookkeeping) and asks the main window to release it.
// It reaches the main window only through shellContext().main.

#include "agendawindow.h"

#include <QStringList>

class QFrame;
class QLabel;
class QPushButton;
class QSplitter;
class QStatusBar;

namespace ui {
class DbNavigator;
}

namespace shell {

class TChildForm : public AgendaWindow {
    Q_OBJECT
public:
    explicit TChildForm(QWidget* parent = nullptr);
    ~TChildForm() override;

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

    // The form's own name under which its values are stored ("FakVyForm").
    QString formName() const;

    // --- handlers --------------------------------------------------------------------
    virtual void FormCreate();
    void FormShow() override;
    void FormClose() override;
    virtual void FormDestroy();
    virtual void ZavrietBtnClick();
    virtual void HladanieBtnClick() {}
    // The base ends the click with the silent abort when the user lacks the agenda's
    // "_F" / "_V" right, so an agenda's handler may call it first.
    virtual void FunkcieBtnClick();
    virtual void VystupyBtnClick();

    // --- designed parts ---------------------------------------------------------------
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

protected:
    bool closeFromEvent() override { return Close(); }

private:
    bool rightCheck(const QString& operation);

    QStringList slFormSettings;
    bool shownOnce_ = false;
};

}  // namespace shell
