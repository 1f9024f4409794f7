#pragma once
// A short note of at most ten lines over a memo field that the caller binds.

#include <QDialog>

class QPushButton;

namespace ui {
class DbMemo;
}

namespace shell {

class TPoznForm : public QDialog {
    Q_OBJECT
public:
    explicit TPoznForm(QWidget* parent = nullptr);

    static constexpr int MaxRiadkov = 10;

    void DBMemo1Change();

    ui::DbMemo* DBMemo1;
    QPushButton* btnZavriet;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace shell
