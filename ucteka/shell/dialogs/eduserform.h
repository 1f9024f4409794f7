#pragma once
// The user editor: one row of the users table, inserted or put into edit by the caller
// (the users-and-rights window, the settings page "Prístupové práva"). The password is typed
// here only for a new user; it goes into the row in the data module's stored form, never as
// typed. Changes of a password go through "Zmeniť &heslo".

#include "db/datasource.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace data {
class TDM;
}
namespace ui {
class DbEdit;
class IUserDialogs;
}

namespace shell {

class TEdUserForm : public QDialog {
    Q_OBJECT
public:
    explicit TEdUserForm(data::TDM& dm, ui::IUserDialogs& dialogs, QWidget* parent = nullptr);
    ~TEdUserForm() override;

    // false for a new user, true for a change.
    bool mod_edit = false;

    // Shows the row (the caller has put the users table into insert or edit state).
    void FormShow();
    // OK: the confirmation must match the password of a new user.
    void OkBtnClick();
    // Finishes the row's edit; false keeps the editor open.
    bool FormCloseQuery(bool ok);

    void done(int result) override;

private:
    data::TDM& dm_;
    ui::IUserDialogs& dialogs_;
    db::DataSource source_;
    ui::DbEdit* idEdit_ = nullptr;
    ui::DbEdit* loginEdit_ = nullptr;
    QLineEdit* passwordEdit_ = nullptr;
    QLineEdit* Edit1 = nullptr;
    ui::DbEdit* nameEdit_ = nullptr;
    ui::DbEdit* surnameEdit_ = nullptr;
    QPushButton* okBtn_ = nullptr;
    bool shown_ = false;
};

}  // namespace shell
