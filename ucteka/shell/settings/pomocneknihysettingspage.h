#pragma once
// The settings page "Pomocné knihy": orders, jobs, the cash book, assets and the receipt
// scanner of the eKasa receipts.

#include "settingspage.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class PickerField;
}

namespace shell {

class CfgControlBindings;
class ActionListBox;
class DbCodeCombo;

class PomocneKnihySettingsPage : public SettingsPage {
    Q_OBJECT
public:
    // Services of areas not built into this program yet; unset ones tell the user that the
    // part is not available.
    struct Hooks {
        // The VAT-type chooser (starting type, kind, VAT-rate period); empty when cancelled.
        std::function<QString(const QString& start, int kind, int period)> SelectVatType;
        // Draws the text as an 82 x 82 QR code into the label.
        std::function<void(const QString& text, QLabel* image)> ShowQrCodeImage;
        // The receipt scanner's synchronisation page; "%1" is the pairing id.
        QString scannerSyncUrl;
    };
    static Hooks& hooks();

    PomocneKnihySettingsPage(SettingsContext& context, QWidget* parent = nullptr);

    QString caption() const override;
    int helpContext() const override { return 1006; }
    QString rightsKey() const override { return QStringLiteral("NAST_PKN"); }

    void createStep() override;
    void showStep() override;
    void loadItems() override;
    void storeItems() override;
    void enterPage() override;

    // Handlers.
    void ZoznamyDblClick(int code);
    void BlocekScanClick();
    void GenerujQrClick();
    void TypDphScanPick();
    void QrImageDblClick();

    // The pairing id of the receipt scanner: "MF_" and a new GUID without braces.
    static QString NewScannerSyncId();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The items copied both ways by loadItems() and storeItems().
    CfgControlBindings cfgBindings();
    void buildSeries();
    void showPairing(const QString& id);
    void fillCiastRoz();

    ActionListBox* lbZoznamy_;
    ActionListBox* lbCisRady_;
    DbCodeCombo* cbCiastRoz_;
    DbCodeCombo* cbCisOP_;
    QComboBox* cbObjVybav_;
    QCheckBox* chDoklKnPokl_;
    QGroupBox* gbPenDeText_;
    QCheckBox* chKnPoklTxtPD_;
    QGroupBox* gbScan_;
    QCheckBox* chScan_;
    QLabel* imgQr_;
    QPushButton* btnQr_;
    QCheckBox* chScanAdr_;
    QLineEdit* edTypDph_;
    ui::PickerField* pkTypDph_;
};

}  // namespace shell
