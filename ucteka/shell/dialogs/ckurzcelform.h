#pragma once
// "Kurzy colnice": the customs exchange rates of the firm, listed read-only and changed
// through the entry dialog "Colný kurz" (add, correct) or deleted after a question.

#include "inkurzcrules.h"

#include "db/datasource.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QToolButton;

namespace data {
class TDM;
}
namespace ui {
class DbGrid;
class IUserDialogs;
}

namespace shell {

class TInKurzCForm;

class TCKurzCelForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 44;
    static constexpr const char* DeleteQuestion = "Naozaj chcete zmazať vybraný kurz?";

    TCKurzCelForm(data::TDM& dm, ui::IUserDialogs& dialogs, QWidget* parent = nullptr);
    ~TCKurzCelForm() override;

    void FormCreate();
    void FormShow();
    void FormCloseQuery(bool ok);
    void FormDestroy();
    void OpravitBtnClick();
    void PridatBtnClick();
    void ZmazatBtnClick();

    // Runs the entry dialog; tests replace it to fill and confirm the dialog without exec.
    std::function<int(TInKurzCForm&)> runEntry;

    ui::DbGrid* DBGrid1 = nullptr;
    QToolButton* OpravitBtn = nullptr;
    QToolButton* PridatBtn = nullptr;
    QToolButton* ZmazatBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* StornoBtn = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void openEntry(bool correcting);

    data::TDM& dm_;
    ui::IUserDialogs& dialogs_;
    InKurzCRules rules_;
    db::DataSource source_;
    bool FWasDown = false;
    bool openedHere_ = false;
};

}  // namespace shell
