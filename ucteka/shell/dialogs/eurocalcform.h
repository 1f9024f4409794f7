#pragma once
// "EURO kalkulačka": converts between the old home currency and the euro at the conversion
// rate of a date, and works out what is still to pay or to give back when a customer pays
// partly in each currency. Created once at start-up and only hidden when closed.

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QToolButton;

namespace data {
class TDM;
}
namespace ui {
class TEditNum;
}

namespace shell {

class TEuroCalcForm : public QDialog {
    Q_OBJECT
public:
    explicit TEuroCalcForm(data::TDM& dm, QWidget* parent = nullptr);

    void FormCreate();
    void FormShow();
    void FormActivate();
    void CloseButtonClick();
    void EditNumCiastkaPovChange();
    void EditNumCiastkaNewChange();
    void EditNumUhrPovChange();
    void EditNumUhrNewChange();
    void DateTimePicker1Exit();
    void sBtnEuroInfoClick();
    void SpeedButton1Click() { sBtnEuroInfoClick(); }
    void btnVynulujClick();
    void PrepocetDoEUR();
    void PrepocetDoPov();
    double VratCiastkuEUR(double amount);
    double VratCiastkuPov(double amount);

    ui::TEditNum* EditNumKurzEur = nullptr;
    QDateEdit* DateTimePicker1 = nullptr;
    QToolButton* sBtnEuroInfo = nullptr;
    ui::TEditNum* EditNumCiastkaPov = nullptr;
    ui::TEditNum* EditNumCiastkaNew = nullptr;
    QLabel* lOldMena = nullptr;
    QLabel* lSipka = nullptr;
    QPushButton* btnVynuluj = nullptr;
    ui::TEditNum* EditNumUhrPov = nullptr;
    ui::TEditNum* EditNumUhrNewPrep = nullptr;
    ui::TEditNum* EditNumUhrNew = nullptr;
    ui::TEditNum* EditNumUhrPovPrep = nullptr;
    QLabel* lVysledok = nullptr;
    ui::TEditNum* EditNumVratNew = nullptr;
    ui::TEditNum* EditNumVratPov = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    ui::TEditNum* amountEdit(const char* name, bool readOnly);
    void onTyped(ui::TEditNum* edit, void (TEuroCalcForm::*handler)());
    void updateRateListButton();
    void readRateForDate();
    void computeRest();
    QString nastPrg(const char* field) const;

    data::TDM& dm_;
};

}  // namespace shell
