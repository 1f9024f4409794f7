#pragma once
// Inner page "Home banking" of "Pohľ., záv., faktúry": the file masks of the statement and
// payment-order formats (written at once when a mask edit is left), statement numbers,
// account conversion, the home-banking folder and the bank profiles.

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace db {
class Table;
}
namespace ui {
class DbCheckBox;
class PickerField;
}

namespace shell {

struct SettingsContext;

class HomeBankingPage : public QWidget {
    Q_OBJECT
public:
    explicit HomeBankingPage(SettingsContext& context, QWidget* parent = nullptr);

    // Rebuilds both format lists, selects their first items and shows ABO's masks.
    void NaplnFormaty();
    // Another format chosen: its stored mask is shown.
    void cbVstupChange();
    void cbVystupChange();
    // Leaving a mask edit stores it for the format chosen in its list.
    void edMaskaVstupExit();
    void edMaskaVystupExit();
    // "Ignorovať duplicitné čísla" enables the day-number choice.
    void cbCisDupIgnClick();
    // The folder chooser of "&Cesta k dátam"; true when a folder was stored.
    bool HobaCestaPick();
    // Creates the folder's "IN" and "OUT" subfolders when missing; a subfolder that cannot
    // be made throws std::runtime_error "Nepodarilo sa vytvoriť adresár %s" with its path.
    static void VytvorPodadresare(const QString& folder);

    QComboBox* vstup() const { return cbVstup_; }
    QComboBox* vystup() const { return cbVystup_; }
    QLineEdit* maskaVstup() const { return edMaskaVstup_; }
    QLineEdit* maskaVystup() const { return edMaskaVystup_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Table* hbcfg() const;

    SettingsContext& ctx;
    QComboBox* cbVstup_;
    QLineEdit* edMaskaVstup_;
    QComboBox* cbVystup_;
    QLineEdit* edMaskaVystup_;
    ui::DbCheckBox* cbCisDupIgn_;
    ui::DbCheckBox* cbCisDupDay_;
    ui::PickerField* pfHobaCesta_;
};

}  // namespace shell
