#pragma once
// Settings page "Účtovný denník" (double-entry firm): the journal's codebooks and number
// series, the cash and bank accounts, the kind of organisation, change tracking, the user's
// posting modes of documents, the previous-period computation of budget organisations and
// the names of the alternative languages.

#include "settingspage.h"

#include "ucteka/data/typorg.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidgetItem;

namespace ui {
class DbCheckBox;
class DbComboBox;
class DbEdit;
class PickerField;
}

namespace shell {

class CfgControlBindings;
class SettingsListBox;

class UcDeSettingsPage : public SettingsPage {
    Q_OBJECT
public:
    explicit UcDeSettingsPage(SettingsContext& context, QWidget* parent = nullptr);

    QString caption() const override;
    int helpContext() const override { return 2002; }
    QString rightsKey() const override { return QStringLiteral("NAST_D"); }

    void createStep() override;
    void showStep() override;
    void loadItems() override;
    void storeItems() override;
    void enterPage() override;

    // Number width of the journal's documents (the journal entries' DOKLAD field).
    static constexpr int DokladWidth = 10;

    // Rebuilds "&Zoznamy" for the firm's kind of organisation and country.
    void NaplnZoznamy();
    // Shows the firm's kind of organisation in "Organizácia".
    void ZobrazTypOrg();
    // A click on "Organizácia" (index 0 business, 1 budget, 2 non-profit).
    void rgOrganizaciaClick(int index);
    // The chart of accounts as a chooser; its synthetic account goes into the FirNast field.
    bool VyberUcet(const QString& field);

    void lbZoznamyDblClick(QListWidgetItem* item);
    void lbCislRadyDblClick(QListWidgetItem* item);

    SettingsListBox* zoznamy() const { return lbZoznamy_; }
    SettingsListBox* cislRady() const { return lbCislRady_; }
    QButtonGroup* organizacia() const { return rgOrganizacia_; }

private:
    // The items copied both ways by loadItems() and storeItems().
    CfgControlBindings cfgBindings();
    data::TypOrg presentKind() const;
    bool budgetSlovak() const;
    ui::DbComboBox* zauctCombo(const char* field);

    SettingsListBox* lbZoznamy_;
    SettingsListBox* lbCislRady_;
    ui::DbEdit* edUcetBank_;
    ui::DbEdit* edUcetPokl_;
    ui::PickerField* pfUcetBank_;
    ui::PickerField* pfUcetPokl_;
    QGroupBox* gbOrganizacia_;
    QButtonGroup* rgOrganizacia_;
    ui::DbCheckBox* cbSledZmeny_;
    QGroupBox* gbMinuleObdobie_;
    QCheckBox* cbMinuleObdobie_;
    QLineEdit* edLanguage4_;
    QLineEdit* edLanguage5_;
};

}  // namespace shell
