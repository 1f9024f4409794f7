#pragma once
// The drop-down list of a grid cell's editor: a pop-up list that closes with the chosen
// item (Enter, F4, Alt+Up/Down, a click) or without (Esc, a click elsewhere), and finds
// items by the first letters typed in a row.

#include <QElapsedTimer>
#include <QListWidget>

namespace ui {

class TExPopupListbox : public QListWidget {
    Q_OBJECT
public:
    static constexpr int SearchPauseMs = 2000;
    static constexpr int SearchMaxLength = 32;

    explicit TExPopupListbox(QWidget* parent = nullptr);

    const QString& searchText() const { return searchText_; }
    // Adds a typed character to the search; elapsedMs since the previous one.
    void searchFor(QChar ch, qint64 elapsedMs);
    void clearSearch() { searchText_.clear(); }

signals:
    void closedUp(bool accept);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void finish(bool accept);

    QString searchText_;
    QElapsedTimer searchTick_;
    bool finishing_ = false;
};

}  // namespace ui
