#include "tabcycling.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTabWidget>

namespace ui {

namespace {

class TabCyclingFilter : public QObject {
public:
    explicit TabCyclingFilter(QTabWidget* tabs) : QObject(tabs), tabs_(tabs) { setObjectName(name()); }
    static QString name() { return QStringLiteral("TabCyclingFilter"); }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != tabs_ || e->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        if (!(key->modifiers() & Qt::ControlModifier) || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
            return false;
        const int step = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) ? -1 : 1;
        const int next = nextShownTab(*tabs_, tabs_->currentIndex(), step);
        if (next >= 0)
            tabs_->setCurrentIndex(next);
        return true;
    }

private:
    QTabWidget* tabs_;
};

}  // namespace

int nextShownTab(const QTabWidget& tabs, int from, int step)
{
    const int n = tabs.count();
    for (int i = 1; i < n; ++i) {
        const int index = ((from + step * i) % n + n) % n;
        if (tabs.isTabVisible(index) && tabs.isTabEnabled(index))
            return index;
    }
    return -1;
}

void skipHiddenTabs(QTabWidget* tabs)
{
    if (!tabs || tabs->findChild<QObject*>(TabCyclingFilter::name(), Qt::FindDirectChildrenOnly))
        return;
    tabs->installEventFilter(new TabCyclingFilter(tabs));
}

void skipHiddenTabsIn(QWidget* root)
{
    if (!root)
        return;
    if (auto* own = qobject_cast<QTabWidget*>(root))
        skipHiddenTabs(own);
    for (QTabWidget* tabs : root->findChildren<QTabWidget*>())
        skipHiddenTabs(tabs);
}

}  // namespace ui
