#pragma once
// One top page of the settings window "Nastavenie". The window (TNastavForm) owns the pages,
// the data sources of the firm's settings tables and the close sequence; a page builds its
// controls, binds them and takes part in the window's steps through the virtual hooks below.
// Table fields are shown by data-aware controls bound to the window's data sources (a change
// stays in the record buffer until the window closes); configuration items are copied into
// plain controls by loadItems() and back by storeItems() (only when closed with "&OK").

#include <QString>
#include <QWidget>

#include <functional>

namespace db {
class DataSource;
}
namespace data {
class TDM;
}
namespace ui {
class IUserDialogs;
}

namespace shell {

struct ShellContext;

// What the pages share with the window.
struct SettingsContext {
    data::TDM* dm = nullptr;
    ui::IUserDialogs* dialogs = nullptr;
    ShellContext* shell = nullptr;

    // Data sources over the tables of the main data module (null when a table is absent).
    db::DataSource* FirNast = nullptr;
    db::DataSource* NastPrg = nullptr;
    db::DataSource* NastUziv = nullptr;
    db::DataSource* FirPrPr = nullptr;
    db::DataSource* HBcfg = nullptr;
    db::DataSource* NastCest = nullptr;
    db::DataSource* NastSklad = nullptr;   // "sknast.dbf" of the stock module
    db::DataSource* NastKnJ = nullptr;     // the logbook settings

    // State of the window.
    bool loading = false;                  // set while the window fills its controls on show
    bool rightsChanged = false;            // permissions of the edited user changed, not yet written
    QString permissionString;              // POVOLENIA of the user row being edited
    int stockMethodAtOpen = 0;             // 0 average pricing, 1 FIFO

    // The number-series dialog for an agenda code (the window's ShowCisRady).
    std::function<void(const QString& agenda, int maxWidth, const QString& specifik)> ShowCisRady;
    // Makes a top page active (by its object name, e.g. "pProgram").
    std::function<void(const QString& pageName)> activatePage;
};

class SettingsPage : public QWidget {
    Q_OBJECT
public:
    SettingsPage(SettingsContext& context, QWidget* parent = nullptr) : QWidget(parent), ctx(context) {}

    // The tab caption and the help context of the page.
    virtual QString caption() const = 0;
    virtual int helpContext() const = 0;
    // The rights key governing the page in the rights mode (empty: none).
    virtual QString rightsKey() const { return QString(); }

    // The window's creation: fill the lists, hide what the firm or the country lacks.
    virtual void createStep() {}
    // The window's show, before the items are loaded (FormShow steps 1 to 7 for this page).
    virtual void showStep() {}
    // Copies the page's configuration items into its controls (show) and back (OK).
    virtual void loadItems() {}
    virtual void storeItems() {}
    // Entering the page (page switching): enabling by the administrator rule and the like.
    virtual void enterPage() {}
    // The page's own checks when the window closes with OK; false keeps the window open.
    virtual bool closeCheck() { return true; }
    // After the tables were saved or discarded (ok: closed with "&OK").
    virtual void afterClose(bool /*ok*/) {}
    // Rights value of the page for the current user: 0 hidden, 1 enabled, 2 read only. The
    // default makes every control read only for 2.
    virtual void applyRight(int value);

protected:
    SettingsContext& ctx;
};

}  // namespace shell
