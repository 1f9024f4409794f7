#pragma once
// Inner page "Obecné" of "Pohľ., záv., faktúry": codebooks and number series of the invoice
// agendas, posting dates, rounding of issued invoices, item prices, foreign currency,
// penalties, due days, standing payments and the invoice made from a pro-forma invoice.

#include <QWidget>

class QComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidgetItem;

namespace ui {
class DbComboBox;
}

namespace shell {

struct SettingsContext;
class SettingsListBox;

class FakturyObecnePage : public QWidget {
    Q_OBJECT
public:
    explicit FakturyObecnePage(SettingsContext& context, QWidget* parent = nullptr);

    // Number width of the agendas' document numbers (issued and received invoices, set-offs).
    static constexpr int CisloWidth = 10;

    void createStep();
    void showStep();
    void loadItems();
    void storeItems();

    // The rounding texts of the issued invoice's total for the data's currency: "0,05" in the
    // Slovak variant only while the data are in the new currency, "0,50" only while they are
    // in the old one.
    static QStringList zaokCelkTexts(bool czech, bool newCurrency);
    // The hidden confirmation template chooser: "Netlačiť žiadne- oznámenie" and the report
    // templates of the folder (each titled by its "I,0," line or its file name); selects the
    // one stored in AUTOPOTVRD.
    void ComboBoxPredloha1NactiSeznam(const QString& folder);
    void ComboBoxPredloha1Change();

    void lbZoznamyDblClick(QListWidgetItem* item);
    void lbCislRadyDblClick(QListWidgetItem* item);

private:
    ui::DbComboBox* dbCombo(const QString& name, const QStringList& items, const QString& field, bool hbcfg = false);

    SettingsContext& ctx;
    SettingsListBox* lbZoznamy_;
    SettingsListBox* lbCislRady_;
    QGroupBox* gbFPDatZauct_;
    QComboBox* cbFPDatZauct_;
    QGroupBox* gbFDatZauc_;
    ui::DbComboBox* cbFDatZauc_;
    ui::DbComboBox* cbZaokCelk_;
    ui::DbComboBox* cbSpRozpust_;
    QCheckBox* cbKurzDateOld_;
    QLabel* lblMinPenale_;
    ui::DbComboBox* cbFDodList_;
    ui::DbComboBox* cbFDatVyst_;
    ui::DbComboBox* cbFDatZdpl_;
    QGroupBox* gbPotvrd_;
    QComboBox* ComboBoxPredloha1_;
    QStringList predlohaFiles_;   // file name of each chooser item (empty for "none")
};

}  // namespace shell
