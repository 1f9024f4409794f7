#pragma once
// "Zoznam dokladov na užívateľa": which agendas the list of documents by user covers.

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace ui {
class IUserDialogs;
}

namespace shell {

class TZozDoklUzivForm : public QDialog {
    Q_OBJECT
public:
    // journalCaption: "Účtovný denník" or "Peňažný denník" by the firm's bookkeeping.
    explicit TZozDoklUzivForm(const QString& journalCaption, QWidget* parent = nullptr);

    QCheckBox* cboxFV = nullptr;
    QCheckBox* cboxFP = nullptr;
    QCheckBox* cboxPH = nullptr;
    QCheckBox* cboxZV = nullptr;
    QCheckBox* cboxOV = nullptr;
    QCheckBox* cboxOP = nullptr;
    QCheckBox* cboxSP = nullptr;
    QCheckBox* cboxDE = nullptr;
    QComboBox* cboxFltFv = nullptr;
    QComboBox* cboxFltFp = nullptr;
    QPushButton* btnOznacVsetky = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    static constexpr const char* NoAgendaChosen = "Nebola vybratá žiadna agenda pre vytvorenie výstupu.";

    // Shows the window; true when the output goes on. Storno stops it, and so does OK with
    // no agenda checked, after saying so.
    bool Run(ui::IUserDialogs& dialogs);

    std::array<QCheckBox*, 8> boxes() const;
    bool anyChecked() const;
    // Clears all eight boxes when all are checked, checks all otherwise.
    void btnOznacVsetkyClick();
    // The invoice filters follow their boxes.
    void updateFilters();
};

}  // namespace shell
