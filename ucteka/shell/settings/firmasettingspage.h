#pragma once
// The page "Firma" of the settings window: the identity of the firm printed on documents and
// filed in statements (name, address, numbers, contacts, the firm's bank), and the way to
// another firm.

#include "ucteka/shell/settings/settingspage.h"

class QLabel;
class QPushButton;

namespace ui {
class DbCheckBox;
class DbEdit;
class MaskEdit;
class PickerField;
}

namespace shell {

class FirmaSettingsPage : public SettingsPage {
    Q_OBJECT
public:
    static constexpr const char* ClearBankQuestion = "Naozaj chcete zmazať banku z identifikácie firmy ?";

    explicit FirmaSettingsPage(SettingsContext& context, QWidget* parent = nullptr);

    QString caption() const override { return QStringLiteral("Firma"); }
    int helpContext() const override { return 205; }
    QString rightsKey() const override { return QStringLiteral("NAST_FIR"); }

    void createStep() override;
    void showStep() override;
    void loadItems() override;
    void storeItems() override;
    void enterPage() override;

    // Handlers.
    void KrajPick();
    void KodStatPick();
    void BankaPick();
    void ZmazBankuClick();
    void VolbaFiriemClick();

    ui::DbEdit* edFirma = nullptr;
    ui::DbEdit* edFirma2 = nullptr;
    ui::DbEdit* edPrevadzka = nullptr;
    ui::DbEdit* edMeno = nullptr;
    ui::DbEdit* edUlica = nullptr;
    ui::DbEdit* edMesto = nullptr;
    ui::DbEdit* edPsc = nullptr;
    ui::PickerField* pfKraj = nullptr;
    ui::DbEdit* edKraj = nullptr;
    ui::MaskEdit* edDatReg = nullptr;
    ui::PickerField* pfKodStat = nullptr;
    ui::DbEdit* edKodStat = nullptr;
    ui::DbEdit* edTelefon = nullptr;
    ui::DbEdit* edTelefon2 = nullptr;
    ui::DbEdit* edTelefon3 = nullptr;
    ui::DbEdit* edFax = nullptr;
    ui::DbEdit* edEmail = nullptr;
    ui::DbEdit* edPravForma = nullptr;
    QLabel* lblKodObce = nullptr;
    ui::DbEdit* edKodObce = nullptr;
    QLabel* lblKodOkresu = nullptr;
    ui::DbEdit* edKodOkresu = nullptr;
    ui::DbEdit* edIco = nullptr;
    ui::DbEdit* edDic = nullptr;
    QLabel* lblIcDph = nullptr;
    ui::DbEdit* edIcDph = nullptr;
    ui::DbEdit* edObchReg1 = nullptr;
    ui::DbEdit* edObchReg2 = nullptr;
    ui::PickerField* pfBanka = nullptr;
    ui::DbEdit* edBanka = nullptr;
    ui::DbEdit* edUcet = nullptr;
    ui::DbEdit* edKodBanky = nullptr;
    ui::DbEdit* edIban = nullptr;
    ui::DbEdit* edSwift = nullptr;
    QPushButton* btnZmazBanku = nullptr;
    ui::DbCheckBox* cbKomercBank = nullptr;
    QPushButton* btnVolbaFiriem = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Writes a chosen code into the field (starting the edit) and moves on.
    void writeField(const char* field, const QString& value);
};

}  // namespace shell
