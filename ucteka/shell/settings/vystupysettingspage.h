#pragma once
// The settings page "Výstup": printing, export and the issuer data of outputs.

#include "settingspage.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

class CfgControlBindings;

class VystupySettingsPage : public SettingsPage {
    Q_OBJECT
public:
    struct Hooks {
        // Spreadsheet automation is installed (offers the second Excel format).
        std::function<bool()> excelInstalled;
    };
    static Hooks& hooks();

    VystupySettingsPage(SettingsContext& context, QWidget* parent = nullptr);

    QString caption() const override;
    int helpContext() const override { return 270; }
    QString rightsKey() const override { return QStringLiteral("NAST_V"); }

    void createStep() override;
    void showStep() override;
    void loadItems() override;
    void storeItems() override;

    // The entries of "Preddefinovaný formát súboru" (file-dialog filters), in order.
    static QStringList exportFormats(bool excelInstalled);

    // Handlers.
    void PdfParClick();
    void VystupyCiselnikyClick();

private:
    // The items copied both ways by loadItems() and storeItems().
    CfgControlBindings cfgBindings();
    QLineEdit* edTelefon_;
    QLineEdit* edMobil_;
    QLineEdit* edEmail_;
    QLabel* lbPersonId_;
    QLineEdit* edPersonId_;
    QCheckBox* chPrenosVyst_;
    QComboBox* cbFormat_;
    QCheckBox* chCiarky_;
    QCheckBox* chVystavil_;
};

}  // namespace shell
