#pragma once
// The settings page "Sklad": the inner pages "Obecné" (codebooks, Intrastat codebooks, number
// series and ten settings sections chosen by "&Parametre ") and "Cenotvorba" (margins, price
// rounding and price deviations). Most settings are fields of the stock settings table
// (NastSklad, "sknast.dbf"); several are written at once by their handlers.

#include "settingspage.h"

#include <QStringList>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace ui {
class DbCheckBox;
class DbEdit;
class PickerField;
class TDBEditNum;
class TEditNum;
}

namespace shell {

class CfgControlBindings;
class ActionListBox;
class DbCodeCombo;
class DbRadioGroup;

class SkladSettingsPage : public SettingsPage {
    Q_OBJECT
public:
    // Services of the stock and fiscal-device areas, which this program does not hold yet.
    // Unset ones tell the user that the part is not available.
    struct Hooks {
        // Switches the firm's stock valuation (true: to FIFO); fills the cards that hold a
        // quantity at a zero price. True on success.
        std::function<bool(bool toFifo, QStringList& problemCards)> switchMethod;
        std::function<void()> openMovements;    // the stock movements table, when closed
        std::function<void()> closeMovements;
        std::function<void()> reopenCards;      // TDMS.OtvorSkKarty
        // Fills the list with the fiscal-device types under the mask; item data: the type code.
        std::function<void(QComboBox* list, int mask)> fillFiscalModuleTypes;
        std::function<void()> resetFiscalDevice;   // clears the initialised state
        // The fiscal-module libraries were found (either of the two folders is known).
        std::function<bool()> fiscalLibrariesKnown;
        // The stock-movement editor hears of a settings change.
        std::function<void()> settingsChanged;
    };
    static Hooks& hooks();

    // Section codes of the "&Parametre " chooser.
    enum Section { sPohyby = 1, sPrepojenie = 3, sFiskal = 4, sStatUrad = 5, sZlozena = 6, sZakladne = 7,
                   sFifo = 8, sSpravca = 9, sDodOdb = 10, sDalsie = 11 };

    SkladSettingsPage(SettingsContext& context, QWidget* parent = nullptr);

    QString caption() const override;
    int helpContext() const override { return 5003; }
    QString rightsKey() const override { return QStringLiteral("NAST_SKL"); }

    void createStep() override;
    void showStep() override;
    void loadItems() override;
    void storeItems() override;
    void enterPage() override;
    void afterClose(bool ok) override;
    void applyRight(int value) override;

    // The module type chosen on the page (written into "FTTyp" when the window closes).
    int chosenModuleType() const;
    // The section codes the chooser offers, in order.
    QList<int> sectionCodes() const;
    void showSection(int code);

    // Handlers.
    void ZoznamyDblClick(int code);
    void ZoznamyIntrDblClick(int position);
    void ParametreChange();
    void DoMinusuClick();
    void ZmenaCenyClick();
    void ImportPodlaClick();
    void IntrastatClick();
    void IntrastatCestaClick();
    void AlkoholClick();
    void TypPovolChange();
    void MultiPohybClick(int choice);
    void MultiPolClick(int choice);
    void MultiPohybFClick();
    void CislovanieChange();
    void HlSkladPick();
    void MetodaClick(int choice);
    void TypModuluChange(bool byUser);
    void DalsieNastavenieFTClick();
    void DisplejClick();
    void EditPohClick();
    void EditPohTlacClick();
    void MenitSkladCenuClick();
    void DesMiestChange();
    void PredvDesMiestChange();
    // Greys the five margins for a user without the stock price right.
    void denyMargins();

private:
    // The items copied both ways by loadItems() and storeItems().
    CfgControlBindings cfgBindings();
    QWidget* buildObecne();
    QWidget* buildCenotvorba();
    QWidget* sectionPohyby();
    QWidget* sectionPrepojenie();
    QWidget* sectionFiskal();
    QWidget* sectionStatUrad();
    QWidget* sectionZlozena();
    QWidget* sectionZakladne();
    QWidget* sectionFifo();
    QWidget* sectionSpravca();
    QWidget* sectionDodOdb();
    QWidget* sectionDalsie();

    void buildZoznamy();
    void fillSections();
    void applyFifo();
    void applyComposite(bool creation);
    void applyCompositeF();
    void fillRoundingLists(int decimals);
    void fillPredvDesMiest(int n);
    bool fifo() const;
    bool mayChange() const;   // administrator or no main password
    bool oldCurrency() const;
    int storedInt(const char* field) const;
    void setRadio(QButtonGroup* group, int id);

    bool settingGroup_ = false;   // the page sets a radio group itself: no handler
    bool loadingEditRights_ = false;

    QTabWidget* pgcSklad_;
    ActionListBox* lbZoznamy_;
    QLabel* lbZoznamyIntrLabel_;
    ActionListBox* lbZoznamyIntr_;
    ActionListBox* lbCisRady_;
    QComboBox* cbParametre_;
    QStackedWidget* PageControl3_;

    // "Pohyby na sklade"
    ui::DbCheckBox* chDoMinusu_;
    QGroupBox* gbZmenaCeny_;
    QButtonGroup* rgZmenaCeny_;
    QGroupBox* gbPrepCien_;
    QButtonGroup* rgPrepCien_;
    QButtonGroup* rgDupKar_;
    QCheckBox* chZobrRabV_;
    QGroupBox* gbZauctovanie_;
    DbRadioGroup* rgImportPodla_;
    QCheckBox* chPrepCenuDruh_;
    QCheckBox* chVyrCis_;

    // "Prepojenie na faktúry a objednávky"
    QCheckBox* chZluKar_;
    QComboBox* cbOpFv_[3];
    QCheckBox* chOpFvNR_[2];
    QComboBox* cbOvFp_[3];
    QCheckBox* chOvFpNR_[2];

    // "Fiškálny modul"
    QComboBox* cbTypModulu_;
    QPushButton* btnDalsieFT_;
    QGroupBox* gbDisplej_;
    QLabel* lbTypModulu_;
    QLabel* lbFiskalChyba_;
    ui::TEditNum* edLimit_;
    QComboBox* cbLimit_;
    QGroupBox* gbLimit_;

    // "Hlásenie pre Štatistický úrad"
    ui::DbCheckBox* chIntrastat_;
    QList<QWidget*> intrastatPart_;
    QList<QWidget*> simplified_;
    DbCodeCombo* cbIntrTyp_;
    ui::DbEdit* edIntrId_;
    QLabel* lbIntrId_;
    ui::DbEdit* edIntrKod_;
    QLabel* lbIntrKod_;
    ui::DbEdit* edIntrCesta_;
    ui::PickerField* pkIntrCesta_;
    ui::DbCheckBox* chKumul_;
    ui::DbCheckBox* chAlkohol_;
    QLabel* lbTypPovol_;
    ui::DbEdit* edColUrad_;
    DbCodeCombo* cbTypPovol_;
    QLabel* lbCisPovol_;
    ui::DbEdit* edCisPovol_;
    QLabel* lbTypSbl_;
    DbCodeCombo* cbTypSbl_;

    // "Zložená karta"
    QButtonGroup* rgMultiPohyb_;
    QGroupBox* gbMultiPol_;
    QButtonGroup* rgMultiPol_;
    ui::DbCheckBox* chRozklad_;
    QComboBox* cbMultiKartaSP_;
    QButtonGroup* rgMultiPohybF_;
    QGroupBox* gbMultiPolF_;
    QButtonGroup* rgMultiPolF_;
    QCheckBox* chRozCenuF_;

    // "Základné nastavenie modulu sklad + Preferovaný sklad"
    DbCodeCombo* cbSpolCis_;
    QList<QWidget*> preferred_;
    ui::DbEdit* edHlSklad_;
    QComboBox* cbEanPrefix_;
    QGroupBox* gbMetoda_;
    QButtonGroup* rgMetoda_;
    QCheckBox* chEanStrict_;
    QCheckBox* chEanEx_;
    QCheckBox* chSearchFld_;
    QComboBox* cbCitacka_;

    // "Nastavenia FIFO"
    DbCodeCombo* cbFCenaSV_;

    // "Nastavenia skladu (Správca)"
    ui::DbCheckBox* chZakPodCen_;
    QCheckBox* chEditPoh_;
    QCheckBox* chEditPohTlac_;
    QCheckBox* chEditPohUct_;
    QComboBox* cbDesMiest_;
    QCheckBox* chMenitSkladCenu_;

    // "Nastavenia dodávateľov a odberateľov" and "Ďalšie nastavenia"
    QCheckBox* chDodOdb_[5];
    QCheckBox* chDalsie_[3];

    // "Cenotvorba"
    ui::TDBEditNum* edRabat_[5];
    DbCodeCombo* cbZaokVy_;
    DbCodeCombo* cbZaokSDph_;
    DbCodeCombo* cbZaokCien_;
    DbCodeCombo* cbZaokCien2_;
    DbCodeCombo* cbPredvDesMiest_;
    QLineEdit* edPopisCena_[5];
};

}  // namespace shell
