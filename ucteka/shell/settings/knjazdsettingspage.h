#pragma once
// The settings page "Kniha jázd": the vehicle logbook, its trip generator and the fuel book.

#include "settingspage.h"

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace ui {
class DbEdit;
class PickerField;
}

namespace shell {

class CfgControlBindings;
class ActionListBox;

class KnJazdSettingsPage : public SettingsPage {
    Q_OBJECT
public:
    KnJazdSettingsPage(SettingsContext& context, QWidget* parent = nullptr);

    QString caption() const override;
    int helpContext() const override { return 6004; }
    QString rightsKey() const override { return QStringLiteral("NAST_KJ"); }

    void loadItems() override;
    void storeItems() override;

    // Handlers.
    void ZoznamyDblClick(int position);
    // "Sídlo": the codebook "Možné ciele" as a chooser; its chosen town is written.
    void SidloPick();

private:
    // The items copied both ways by loadItems() and storeItems().
    CfgControlBindings cfgBindings();
    ActionListBox* lbZoznamy_;
    ui::DbEdit* edSidlo_;
    ui::PickerField* pkSidlo_;
    QButtonGroup* rgCelkCas_;
    QRadioButton* rbCelkovy_;
    QRadioButton* rbTrvanie_;
    QCheckBox* chCasUcel_;
};

}  // namespace shell
