#pragma once
// "DPH kalkulačka": splits an amount into base, VAT and total at the firm's rates, as a net
// and as a gross amount. Created once at start-up and only hidden when closed; it reads the
// rates and the working date each time it is activated.

#include <QDialog>
#include <QMap>

class QGroupBox;
class QLabel;
class QPushButton;

namespace data {
class TDM;
}
namespace ui {
class TEditNum;
}

namespace shell {

class TDphCalcForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 232;

    explicit TDphCalcForm(data::TDM& dm, QWidget* parent = nullptr);

    void FormCreate();
    void FormActivate();
    void CloseButtonClick();
    void VstupniCastkaEditNumChange();
    void enSadzba_volExit();
    void Button1Click() { VypocetDPH(); }
    void VypocetDPH();

    // The numeric edits by their object names ("ZakladLo1Edit", "enDan_A1" ...).
    ui::TEditNum* edit(const QString& name) const { return edits_.value(name); }

    ui::TEditNum* VstupniCastkaEditNum = nullptr;
    QWidget* pCastka = nullptr;
    QGroupBox* pBez_dane = nullptr;
    QGroupBox* pS_danou = nullptr;
    QGroupBox* pDPH_A1 = nullptr;
    QGroupBox* pDPH_B1 = nullptr;
    QGroupBox* pDPH_B2 = nullptr;
    QGroupBox* pDPH_vol = nullptr;
    QLabel* NizsiSazba1Label = nullptr;
    QLabel* VyssiSazba1Label = nullptr;
    QLabel* NizsiSazba2Label = nullptr;
    QLabel* VyssiSazba2Label = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    ui::TEditNum* addEdit(const QString& name, QWidget* parent, bool readOnly = true);
    QGroupBox* olderPanel(const QString& name, const QString& title, int set);
    QGroupBox* rateBox(const QString& name, const QString& title, const QString& suffix);
    void setLine(const QString& zaklad, const QString& dan, const QString& celkom, double z, double d, double c);
    double amount() const;
    double firmRate(const char* field) const;

    data::TDM& dm_;
    QMap<QString, ui::TEditNum*> edits_;
};

}  // namespace shell
