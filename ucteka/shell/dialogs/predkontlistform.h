#pragma once
// The list of the logged-in user's posting templates ("Predkontácie"), shared by the
// double-entry and the cash-journal lists: edit a template in the template editor, switch
// one on or off, install the standard set. The editor belongs to the journal's area and is
// opened by name ("TEdPredkontForm", args "table": the table as quintptr, "textLength").

#include "ucteka/shell/dialogs/predkonttemplates.h"

#include <QDialog>

#include <memory>

class QPushButton;

namespace db {
class DataSource;
class Table;
}
namespace ui {
class DbGrid;
class DbNavigator;
}

namespace shell {

class PredkontListForm : public QDialog {
    Q_OBJECT
public:
    ~PredkontListForm() override;
    // Closing runs the window's close handlers first (OK or Storno as the result).
    void done(int result) override;

    PredkontTemplates::Kind kind() const { return kind_; }
    db::Table& table() { return *table_; }

    ui::DbGrid* DBGrid1 = nullptr;
    ui::DbNavigator* DBNavigator1 = nullptr;
    QPushButton* btnZavriet = nullptr;
    QPushButton* btnNainstalovat = nullptr;
    QPushButton* btnAktiv = nullptr;

    void FormShow();
    void FormClose();
    // The navigator's edit, a double click and Enter all open the template editor; the
    // table itself is never put into edit by the navigator.
    void editTemplate();
    void btnAktivClick();
    void btnNainstalovatClick();

protected:
    PredkontListForm(PredkontTemplates::Kind kind, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void setFilter();
    // Test view of the cash journal: every template of the user, also invalid ones.
    bool testView_ = false;

private:
    PredkontTemplates::Kind kind_;
    std::unique_ptr<db::Table> table_;
    std::unique_ptr<db::DataSource> source_;
};

}  // namespace shell
