#pragma once
// "Zobrazenie": what a list shows or how it is sorted. The caller makes one of the four
// panels visible, sets Table (and agenda for the assets) and shows the window; OK applies
// the choice to the table's index and the stored settings, Storno changes nothing.

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace db {
class Table;
}

namespace shell {

class TZFakForm : public QDialog {
    Q_OBJECT
public:
    explicit TZFakForm(QWidget* parent = nullptr);

    db::Table* Table = nullptr;
    QString agenda;   // "MV" or "MD" for the asset panel

    // The cash-book order chosen last in this run (0 order, 1 date, 2 company number).
    static int& poklZoradenie();

    // --- handlers --------------------------------------------------------------------
    void FormShow();
    void OKBtnClick();
    void FormClose(int result);

    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QGroupBox* FirPanel;
    QButtonGroup* rgFirmy;
    QGroupBox* PoklPanel;
    QButtonGroup* rgPokl;
    QGroupBox* pTriedStalePl;
    QComboBox* cbStalePl;
    QGroupBox* pMajet;
    QButtonGroup* rgMajet;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    bool shown(QWidget* panel) const;
};

}  // namespace shell
