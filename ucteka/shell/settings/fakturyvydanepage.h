#pragma once
// Inner page "Vydané faktúry" of "Pohľ., záv., faktúry": the defaults of a new issued invoice
// (the user's NastUziv row and per-user items), follow-up of unpaid documents, the internal
// import, the check of exempt amounts, mass e-mail, QR payment codes and e-mail attachments.

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;

namespace ui {
class DbComboBox;
class DbEdit;
class PickerField;
}

namespace shell {

class CfgControlBindings;
class ImportModeGroup;
struct SettingsContext;

class FakturyVydanePage : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        // TDMF.JeTypDPHUskut: the VAT type exists and is one of supplies made. Unset while
        // invoicing is not part of the program; a typed type is then kept as it is.
        std::function<bool(int vatType)> isSuppliesMadeType;
    };
    static Hooks& hooks();

    explicit FakturyVydanePage(SettingsContext& context, QWidget* parent = nullptr);

    void createStep();
    void showStep();
    void loadItems();
    void storeItems();
    void enterPage();

    // The VAT-type chooser for "Typ DP&H": supplies made, the working date's VAT-rate
    // period, starting at the stored type or at 19.
    bool TypDphPick();
    // Leaving "Typ DP&H": a typed type that is not one of supplies made is cleared.
    void TypDphExit();
    // A click on "Parametre interného importu".
    void rgImportClick(int index);
    // Reads FirNast.IMPORT_FV into the radio group.
    void NacitajImport();

    ui::PickerField* stredisko() const { return pfStred_; }

private:
    // The items copied both ways by loadItems() and storeItems().
    CfgControlBindings cfgBindings();
    bool pickInto(const QString& className, const QString& resultKey, const QString& field);
    bool costCentresEmpty() const;

    SettingsContext& ctx;
    ui::PickerField* pfKSymb_;
    ui::PickerField* pfStred_;
    ui::PickerField* pfForUhr_;
    ui::PickerField* pfSpDopr_;
    ui::PickerField* pfTypDph_;
    QComboBox* cbPreddefDL_;
    QComboBox* cbPreddefVS_;
    QGroupBox* gbPredplatene_;
    QGroupBox* gbTlacZauct_;
    ui::DbComboBox* cbNastSledFV_;
    ImportModeGroup* rgImport_;
    ui::DbComboBox* cbKontOslob_;
    QCheckBox* cbMailForm_;
    QCheckBox* cbCelkCiastWarn_;
    QCheckBox* cbTlacQR_;
    QCheckBox* cbTlacQRDatSpl_;
    QCheckBox* cbEmailXml_;
    QCheckBox* cbEmailIsDoc_;
};

}  // namespace shell
