#include "mpopupmenu.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace ui {

void TMPopupMenu::AddMenuItem(const QString& caption)
{
    FItemArr << caption;
}

int TMPopupMenu::Popup(int x, int y)
{
    FItemSelected = false;
    QMenu menu;
    menu.setObjectName(QStringLiteral("PopupChooser"));
    QList<QAction*> actions;
    for (qsizetype i = 0; i < FItemArr.size(); ++i) {
        QAction* action = menu.addAction(FItemArr.at(i));
        QObject::connect(action, &QAction::triggered, &menu, [this, i] {
            FItemSelected = true;
            SelectedIndex = static_cast<int>(i);
        });
        actions << action;
    }
    if (SelectedIndex >= 0 && SelectedIndex < actions.size()) {
        // Highlighted once the menu runs, so the keyboard starts from that item.
        QAction* highlighted = actions.at(SelectedIndex);
        QTimer::singleShot(0, &menu, [&menu, highlighted] { menu.setActiveAction(highlighted); });
    }
    menu.exec(QPoint(x, y));
    return FItemSelected ? SelectedIndex : -1;
}

}  // namespace ui
