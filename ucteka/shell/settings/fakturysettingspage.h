#pragma once
// Settings page "Pohľ., záv., faktúry": the inner pages of issued and received invoices,
// other receivables and payables, home banking, the postal module, the pro-forma invoice
// generator (Slovak variant) and set-offs.

#include "settingspage.h"

class QComboBox;
class QLabel;
class QTabWidget;

namespace ui {
class PickerField;
}

namespace shell {

class FakturyObecnePage;
class FakturyPrijatePage;
class FakturyVydanePage;
class HomeBankingPage;

class FakturySettingsPage : public SettingsPage {
    Q_OBJECT
public:
    explicit FakturySettingsPage(SettingsContext& context, QWidget* parent = nullptr);

    QString caption() const override;
    // The help context of the inner page shown.
    int helpContext() const override;
    QString rightsKey() const override { return QStringLiteral("NAST_PZF"); }

    void createStep() override;
    void showStep() override;
    void loadItems() override;
    void storeItems() override;
    void enterPage() override;
    void afterClose(bool ok) override;
    void applyRight(int value) override;

    // The postal module's folder chooser; true when a folder was stored.
    bool CestaPostaPick();
    // The pro-forma generator's series chooser: "FVX" without specifik; true when a
    // prefix was stored.
    bool GenfPrefPick();
    // Entering the generator page: an interval of 0 becomes 7 days.
    void GenFaShow();
    // The published handler of the hidden template chooser.
    void ComboBoxPredloha1NactiSeznam();

    QTabWidget* pages() const { return pgcFaktury_; }
    FakturyObecnePage* obecne() const { return obecne_; }
    FakturyVydanePage* vydane() const { return vydane_; }
    FakturyPrijatePage* prijate() const { return prijate_; }
    HomeBankingPage* homeBanking() const { return homeBanking_; }
    QWidget* genFa() const { return tsGenFa_; }

private:
    QWidget* makePosta();
    QWidget* makeGenFa();
    QWidget* makeZapocty();

    QTabWidget* pgcFaktury_;
    FakturyObecnePage* obecne_;
    FakturyVydanePage* vydane_;
    FakturyPrijatePage* prijate_;
    HomeBankingPage* homeBanking_;
    QWidget* tsPosta_;
    QWidget* tsGenFa_;
    QWidget* tsZapocty_;
    QComboBox* cbPostaVyber_ = nullptr;
    ui::PickerField* pfGenfPref_ = nullptr;
    QWidget* edGenfInt_ = nullptr;
    QLabel* lblGenfDatDo_ = nullptr;
    QComboBox* cbZpSet1_ = nullptr;
    QComboBox* cbZpSet2_ = nullptr;
};

}  // namespace shell
