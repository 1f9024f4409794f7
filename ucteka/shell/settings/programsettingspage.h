#pragma once
// The page "Program" of the settings window: behaviour switches, backups, the working date,
// the accounting period and the check dates, the VAT payer status with its rates and
// rounding, the euro information of the Slovak variant and the currency of the firm's data.

#include "ucteka/shell/settings/settingspage.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DbCheckBox;
class DbComboBox;
class DbEdit;
class TDBEditNum;
class TEditNum;
}

namespace shell {

class CfgControlBindings;

class ProgramSettingsPage : public SettingsPage {
    Q_OBJECT
public:
    static constexpr const char* PeriodError = "Chybne nastavené účtovné obdobie !";
    static constexpr const char* CheckDateError = "Chybne nastavený kontrolný dátum !";
    static constexpr const char* AdminOnlyHint =
        "Zmenu tohto nastavenia môže vykonať iba užívateľ prihlásený ako SPRÁVCA.";

    explicit ProgramSettingsPage(SettingsContext& context, QWidget* parent = nullptr);

    QString caption() const override { return QStringLiteral("Program"); }
    int helpContext() const override { return 203; }
    QString rightsKey() const override { return QStringLiteral("NAST_PRG"); }

    void createStep() override;
    void showStep() override;
    void loadItems() override;
    void storeItems() override;
    void enterPage() override;

    // The date of the working-date picker, and the picker made the focus.
    QDate workingDate() const;
    void focusWorkingDate();

    // The two reduced rates shown instead of the single box ("19 | 5"), empty when the single
    // box shows.
    static QString reducedRatesText(bool czech, double basic, double reduced, const QDate& workingDate);

    // Handlers.
    void PlatcaDPHClick();
    void KoefDPHClick();
    void PoUhradeClick();
    void NastavDPHClick();
    void HesloZalClick();
    void EuroBtnClick();
    void DefMenaDblClick();
    void UctObd2Exit();
    void KontDatum2Exit();
    void UctDatumExit();
    void TestZalohyClick();
    void PouzEdiClick();
    void KurzEurPick();
    void PlatcaEUClick();
    void KamClick();
    // The euro group by the data currency and the picker's date.
    void refreshEuro();
    // The reduced-rate display.
    void refreshReducedRates();

    // "Ovládanie"
    ui::DbCheckBox* cbQExit = nullptr;
    ui::DbCheckBox* cbEnterIsTab = nullptr;
    ui::DbCheckBox* cbAutoZal = nullptr;
    ui::DbCheckBox* cbAutoZalEnd = nullptr;
    ui::DbCheckBox* cbUlozForm = nullptr;
    QPushButton* btnKam = nullptr;
    // "Zápis dátumu do dokladov"
    ui::DbEdit* edUctObd1 = nullptr;
    ui::DbEdit* edUctObd2 = nullptr;
    QDateEdit* dtpUctDatum = nullptr;
    ui::DbEdit* edKontDatum = nullptr;
    ui::DbEdit* edKontDatum2 = nullptr;
    QCheckBox* cbNastUctDatum = nullptr;
    // "Prepočet do EURO meny"
    QGroupBox* gbEuro = nullptr;
    ui::DbCheckBox* cbInfoEuro = nullptr;
    QLabel* lblKurzEur = nullptr;
    ui::TEditNum* edKurzEur = nullptr;
    QPushButton* btnKurzEur = nullptr;
    QLabel* lblKonvKurz = nullptr;
    // "Bankové účty", "Nahlasovacia povinnosť"
    ui::DbCheckBox* cbNenormUct = nullptr;
    QGroupBox* gbNahlPovin = nullptr;
    ui::TDBEditNum* edNahlPovin = nullptr;
    QLabel* lblNahlMena = nullptr;
    // "DPH"
    QGroupBox* gbDPH = nullptr;
    ui::DbCheckBox* cbPlatcaDPH = nullptr;
    QLabel* lblSadzby = nullptr;
    ui::TDBEditNum* edSadzba1 = nullptr;
    QLabel* lblSadzba1Dve = nullptr;
    ui::TDBEditNum* edSadzba2 = nullptr;
    QPushButton* btnNastavDPH = nullptr;
    QLabel* lblZaokDPH = nullptr;
    ui::DbComboBox* cmbZaokDPH = nullptr;
    QLabel* lblSpZaokDPH = nullptr;
    ui::DbComboBox* cmbSpZaokDPH = nullptr;
    ui::DbCheckBox* cbKoefDPH = nullptr;
    ui::DbCheckBox* cbNegVratDPH = nullptr;
    ui::DbCheckBox* cbZaokZakl = nullptr;
    QCheckBox* cbPoUhrade = nullptr;
    QCheckBox* cbPlatcaEU = nullptr;
    QPushButton* btnPlatcaEU = nullptr;
    QCheckBox* cbMoss = nullptr;
    QCheckBox* cbZmenaSadzby = nullptr;
    // "Informácie o stave dát"
    ui::DbEdit* edDefMena = nullptr;
    ui::DbEdit* edDatZalohy = nullptr;
    QLabel* lblDniOdZal = nullptr;
    ui::TDBEditNum* edDniOdZal = nullptr;
    ui::DbCheckBox* cbTestZalohy = nullptr;
    // "EDI komunikácia"
    QGroupBox* gbEdi = nullptr;
    ui::DbCheckBox* cbPouzEdi = nullptr;
    QPushButton* btnEdiNastav = nullptr;
    // "Podfarbenie aktívneho záznamu", "Zálohovanie dát "
    QCheckBox* cbFarbaTextu = nullptr;
    QComboBox* cmbKodovanie = nullptr;
    QPushButton* btnHesloZal = nullptr;
    QLabel* lblKlucHesiel = nullptr;
    // top right
    QPushButton* btnEuro = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The items copied both ways by loadItems() and storeItems().
    CfgControlBindings cfgBindings();
    QString nastPrg(const char* field) const;
    QDate nastPrgDate(const char* field) const;
    bool firNastBool(const char* field) const;
    double firNastFloat(const char* field) const;
    bool oldCurrencyData() const;
    void showHomeCurrency();
    bool creating_ = true;
    bool settingPoUhrade_ = false;
};

}  // namespace shell
