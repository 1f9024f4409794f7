#pragma once
// The information window of long operations: what is being done, how far it is, and an
// optional button to interrupt it. The operation raises Spracovanych, calls
// AktualizujZobrazenie and polls bPrerusit.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace ui {

class TInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TInfoForm(QWidget* parent = nullptr);

    // Shows the new position: bar, count line, repaint; at the intervals below the main
    // window is repainted and pending events run. Nothing happens without a total.
    void AktualizujZobrazenie();

    int Celk_Pocet = 0;        // total count
    int Spracovanych = 0;      // items done
    int Mod_Koef = 0;          // repaint the main window every this many items; 0 never
    int Mod_AppProcMess = 0;   // let pending events run every this many items; 0 never
    bool bPrerusit = false;    // the user asked to interrupt

    QWidget* pPlocha;
    QLabel* Label1;
    QLabel* Label3;
    QLabel* labelDokl;
    QLabel* Label4;
    QLabel* lCiastka;
    QLabel* Label2;
    QProgressBar* ProgressBar1;
    QWidget* pDole;
    QPushButton* btnPrerusit;

public slots:
    void btnPrerusitClick();
    // Escape interrupts when the button is offered; the window itself never closes by key.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace ui
