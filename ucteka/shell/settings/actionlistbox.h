#pragma once
// The "&Zoznamy" and "Číselné &rady" lists of the settings pages: each item runs its own
// action on a double-click or Enter; entering the list with nothing selected selects the
// first item.

#include <QListWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace shell {

class ActionListBox : public QListWidget {
public:
    explicit ActionListBox(QWidget* parent = nullptr);
    // A caption over a new list in the column; the caption's mnemonic focuses the list.
    static ActionListBox* addLabelled(QVBoxLayout* column, const QString& caption, const QString& objectName,
                                      QWidget* parent);

    void addAction(const QString& text, std::function<void()> action);
    void clearActions();
    // Runs the action of the item at that row (what a double-click on it does).
    void runItem(int row);

    // Wide enough for its longest entry, so that no entry is cut.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    std::vector<std::function<void()>> actions_;
};

}  // namespace shell
