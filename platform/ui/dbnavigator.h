#pragma once
// The record navigator: buttons that move through a dataset and edit it. Buttons follow
// the dataset's state (no "first" on the first record, no "post" outside editing);
// beforeAction may abort an action by throwing the silent abort. The delete button asks
// first unless the window turns that off.

#include "db/datasource.h"

#include <QWidget>
#include <array>
#include <functional>

class QToolButton;

namespace ui {

class IUserDialogs;

class DbNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    static constexpr int ButtonCount = Refresh + 1;

    explicit DbNavigator(QWidget* parent = nullptr);
    ~DbNavigator() override;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const;   // nullptr once the source is gone

    void setVisibleButtons(std::initializer_list<Button> buttons);
    void setButtonVisible(Button b, bool visible);
    bool isButtonVisible(Button b) const;
    QToolButton* button(Button b) const { return buttons_[size_t(b)]; }
    // Hints of the buttons in the order of Button; missing ones keep theirs.
    void setHints(const QStringList& hints);

    // Runs before each action; throwing db::Abort drops the action without a message.
    std::function<void(Button)> beforeAction;

    // "Zmazať záznam?" before the delete button deletes (on by default).
    bool confirmDelete() const { return confirmDelete_; }
    void setConfirmDelete(bool on) { confirmDelete_ = on; }
    // Where the question is asked; by default the application's dialogs service.
    void setUserDialogs(IUserDialogs* dialogs) { dialogs_ = dialogs; }

    // Does what clicking the button does.
    void BtnClick(Button b);

private:
    class Link;
    void updateButtons();
    bool askDelete();

    std::array<QToolButton*, ButtonCount> buttons_{};
    std::array<bool, ButtonCount> visible_{};
    std::unique_ptr<Link> link_;
    bool confirmDelete_ = true;
    IUserDialogs* dialogs_ = nullptr;
};

}  // namespace ui
