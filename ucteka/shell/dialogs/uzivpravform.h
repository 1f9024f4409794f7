#pragma once
// "Nastavenie uživateľov a uživateľských práv": the firm's users, their passwords, the
// firm's main password and each user's rights in the tree of right codes. The tree's rules
// are RightsTree's; this window shows the tree, passes the user's clicks and keys to it and
// stores its result in PravUziv. Opened by the main window after its main-password prompt.

#include "ucteka/core/rightdescriptions.h"
#include "ucteka/core/rightstree.h"
#include "ucteka/core/userrights.h"

#include "db/datasource.h"

#include <QDialog>
#include <QIcon>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace data {
class TDM;
class FirmOpening;
}
namespace ui {
class DbGrid;
class IUserDialogs;
}

namespace shell {

class TEdUserForm;
class UserRowNotice;

class TUzivPravForm : public QDialog {
    Q_OBJECT
public:
    // Reads the data module, the dialogs and the firm opening from shellContext().
    explicit TUzivPravForm(QWidget* parent = nullptr);
    ~TUzivPravForm() override;

    static constexpr const char* ChangedQuestion =
        "Nastavenie práv užívateľa bolo zmenené!\r\n\r\nChcete zmeny uložiť?";

    // Runs the user editor; exec() unless a test puts its own runner here.
    std::function<int(TEdUserForm&)> editorRunner;

    void FormCreate();
    void FormShow();
    void FormClose(bool ok);
    void btnNewUzivClick();
    void btnEditUzivClick();
    void btnEditPassClick();
    void btnDelUzivClick();
    void btnHesloClick();
    void btnAktualizujClick();
    void btnKopiapravClick();
    void btnNastPravClick();
    void btnUlozPravaClick();
    void btnFunkcieClick();
    // A click on the tree; onStateIcon tells whether it hit the node's state image.
    void trvPravoClick(bool onStateIcon);
    // Digits 0, 1, 2 of the main keyboard set the node; F4 opens the state menu.
    void trvPravoKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void pmiZakazClick();
    void pmiPovolClick();
    void pmiReadClick();
    void PopupMenu1Popup();
    void PopupMenu2Popup() {}
    void sbtnZakazClick();
    void sbtnPovolClick();
    void sbtnReadClick();
    void pmiZakazAllClick();
    void pmiPovolAllClick();
    void pmiZakazVetvuClick();
    void pmiPovolVetvuClick();

    // The rights shown (tests read the states of its nodes).
    RightsTree& rightsTree() { return *tree_; }
    int Akt_Uziv() const { return aktUziv_; }
    // Selects the node of that absolute index (tree order from 0) in the tree view.
    void selectNode(int index);

    void done(int result) override;

    // Removes every stored right of a user number (a deleted user's rights must not pass to
    // the next user given that number); the rights table is then filtered to filterUser.
    static void deleteUserRights(data::TDM& dm, int user, int filterUser);

public slots:
    // The users table's current row changed (message 0x414).
    void showUserRights();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTree();
    void refreshTreeStates();
    void setNodeState(int state);
    void saveRights();
    void resetTree();
    void runEditor(bool edit);
    int selectedUser() const;
    RightsModules modules() const;

    data::TDM& dm_;
    ui::IUserDialogs& dialogs_;
    const data::FirmOpening* opening_;
    db::DataSource usersSource_;
    std::unique_ptr<UserRowNotice> notice_;
    RightDescriptions descriptions_;
    std::unique_ptr<RightsTree> tree_;
    UserRights rights_;
    int aktUziv_ = 0;
    int copySource_ = 0;
    bool shown_ = false;

    ui::DbGrid* grid_ = nullptr;
    QTreeWidget* trvPravo_ = nullptr;
    std::vector<QTreeWidgetItem*> items_;
    QIcon stateIcons_[5];
    QComboBox* cbxTypPrav_ = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* pmiRead_ = nullptr;
    std::vector<QWidget*> userButtons_;   // enabled only for users other than 1
};

}  // namespace shell
