#pragma once
// Ctrl+Tab and Ctrl+Shift+Tab step through the tabs a user can see. Qt's tab widget steps
// onto hidden tabs as well and then shows their page with no tab selected; the filter
// installed here skips hidden and disabled tabs.

class QTabWidget;
class QWidget;

namespace ui {

// The tab a step of +1 or -1 from `from` lands on, going round; -1 when no other tab is
// shown and enabled.
int nextShownTab(const QTabWidget& tabs, int from, int step);

// Installs the filter on one tab widget (again does nothing), or on every tab widget below
// a window.
void skipHiddenTabs(QTabWidget* tabs);
void skipHiddenTabsIn(QWidget* root);

}  // namespace ui
