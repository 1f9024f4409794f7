#pragma once
// The settings page "Adresy": business partners, the VAT-number validator and the online
// registers, and the list of VAT payers' bank accounts.

#include "settingspage.h"

#include <QObject>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace shell {

class CfgControlBindings;
class ActionListBox;

class AdresySettingsPage : public SettingsPage {
    Q_OBJECT
public:
    struct Hooks {
        // Creates the updater of the state list of VAT payers' bank accounts for the folder;
        // it downloads and stores the list and reports its progress texts through status.
        std::function<std::unique_ptr<QObject>(const QString& folder, std::function<void(const QString&)> status)>
            createIbanUpdater;
        // Web addresses behind the links (settings of the installation).
        QString viesUrl = QStringLiteral("https://ec.europa.eu/taxation_customs/vies/");
        QString crpdphUrl = QStringLiteral("https://adisspr.mfcr.cz/");
        QString prdsUrl = QStringLiteral("https://www.financnasprava.sk/");
        QString ibanListUrl = QStringLiteral("https://www.financnasprava.sk/");
    };
    static Hooks& hooks();

    AdresySettingsPage(SettingsContext& context, QWidget* parent = nullptr);
    ~AdresySettingsPage() override;

    QString caption() const override;
    int helpContext() const override { return 227; }
    QString rightsKey() const override { return QStringLiteral("NAST_AD"); }

    void createStep() override;
    void loadItems() override;
    void storeItems() override;
    void enterPage() override;
    void afterClose(bool ok) override;

    // Handlers.
    void ZoznamyDblClick(int position);
    void AktualizujUctyClick();
    void DsDphIbanClick();

    bool ibanUpdaterRunning() const { return ibanUpdater_ != nullptr; }

private:
    // The items copied both ways by loadItems() and storeItems().
    CfgControlBindings cfgBindings();
    ActionListBox* lbZoznamy_;
    ActionListBox* lbCisRady_;
    QCheckBox* chValidator_;
    QGroupBox* gbKonecnyPrijemca_;
    QCheckBox* chZobrazKP_;
    QCheckBox* chCrpdph_;
    QCheckBox* chPrds_;
    QGroupBox* gbApiAdresy_;
    QCheckBox* chApiAdresy_;
    QGroupBox* gbIban_;
    QCheckBox* chIban_;
    QLabel* lbIbanStav_;
    QPushButton* btnAktualizuj_;
    std::unique_ptr<QObject> ibanUpdater_;
};

}  // namespace shell
