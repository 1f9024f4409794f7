#pragma once
// The "&Zoznamy" and "Číselné &rady" lists of the settings pages: each item runs its own
// action on a double-click or Enter; entering the list with nothing selected selects the
// first item.

#include <QListWidget>

#include <functional>
#include <vector>

namespace shell {

class ActionListBox : public QListWidget {
public:
    explicit ActionListBox(QWidget* parent = nullptr);

    void addAction(const QString& text, std::function<void()> action);
    void clearActions();
    // Runs the action of the item at that row (what a double-click on it does).
    void runItem(int row);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    std::vector<std::function<void()>> actions_;
};

}  // namespace shell
