#pragma once
// "Číselné rady": the series of one document kind. The user picks the series the caller's
// document takes its number from, edits series in place, adds new ones and makes one the
// active series of its kind. Created for one use by its caller, who sets the data module's
// width, kind and filter first (see the registration in shelldialogs.cpp) and reads
// ZmenaRadu / ZmenaCisla after OK; the current row of the series table is the choice.

#include "incislradlogic.h"

#include "db/datasource.h"

#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace data {
class TDM;
}
namespace ui {
class DbGrid;
class IUserDialogs;
class TEditNum;
}

namespace shell {

class TInCislRadForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 242;

    TInCislRadForm(data::TDM& dm, ui::IUserDialogs& dialogs, QWidget* parent = nullptr);
    ~TInCislRadForm() override;

    // The document kind as the settings window or the cash documents pass it.
    QString Agenda;
    bool Nastav = false;
    bool ibaPrefix = false;
    // Results, valid after the dialog closed.
    bool ZmenaRadu = false;
    bool ZmenaCisla = false;

    // The cash account (double entry) or cash register (single entry) whose series are shown,
    // and its change by the account chooser; kept by the journal modules, unset without them.
    std::function<QString()> cislRadUcet;
    std::function<void(const QString&)> setCislRadUcet;

    InCislRadLogic& logic() { return logic_; }

    void FormCreate();
    void FormShow();
    bool FormCloseQuery(bool ok);
    void FormClose();
    void sbtnEditaciaClick();
    void DBGrid1DblClick();
    void Button2Click();
    void SpeedButton1Click();
    void Button3Click();
    void cbRezimDPHChange();
    bool editMode() const;

    ui::DbGrid* DBGrid1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* StornoBtn = nullptr;
    QPushButton* Button3 = nullptr;
    QToolButton* sbtnEditacia = nullptr;
    QWidget* Panel3 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QLabel* Label3_2 = nullptr;
    QWidget* Panel2 = nullptr;
    ui::TEditNum* EditNum1 = nullptr;
    QPushButton* Button2 = nullptr;
    QWidget* pRezimDPH = nullptr;
    QComboBox* cbRezimDPH = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void applyGridMode();
    bool postPending();
    void chooseDoubleEntryAccount();
    void chooseCashRegister();
    void filterByAccount(const QString& account);

    data::TDM& dm_;
    ui::IUserDialogs& dialogs_;
    InCislRadLogic logic_;
    db::DataSource source_;
    bool WasDown = false;
    QString baseCaption_;
};

}  // namespace shell
