#pragma once
// "Colný kurz": the entry of one customs rate (date, currency, foreign amount and its home
// value). OK saves through InKurzCRules and closes only when the rate was accepted.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace db {
class Table;
}
namespace ui {
class IUserDialogs;
class MaskEdit;
class TEditNum;
}

namespace shell {

class InKurzCRules;

class TInKurzCForm : public QDialog {
    Q_OBJECT
public:
    // `meny`: the currency table whose current code the currency chooser takes.
    TInKurzCForm(InKurzCRules& rules, ui::IUserDialogs& dialogs, db::Table* meny, QWidget* parent = nullptr);

    void Button1Click();
    void sbtnMENAClick();

    // The date typed (dd.mm.yyyy); invalid when incomplete.
    QDate datum() const;
    void setDatum(const QDate& d);

    ui::MaskEdit* MaskEdit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QToolButton* sbtnMENA = nullptr;
    ui::TEditNum* EditNum1 = nullptr;
    ui::TEditNum* EditNum2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    InKurzCRules& rules_;
    ui::IUserDialogs& dialogs_;
    db::Table* meny_;
};

}  // namespace shell
