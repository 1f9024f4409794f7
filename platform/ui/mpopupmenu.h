#pragma once
// A pop-up list of texts at a screen position that returns the clicked index.

#include <QList>
#include <QString>

namespace ui {

class TMPopupMenu {
public:
    void AddMenuItem(const QString& caption);
    // Opens the list at (x, y) in screen coordinates with SelectedIndex highlighted; returns
    // the clicked item's index, or -1 when the list was closed without a choice.
    int Popup(int x, int y);

    int SelectedIndex = -1;

private:
    bool FItemSelected = false;
    QList<QString> FItemArr;
};

}  // namespace ui
