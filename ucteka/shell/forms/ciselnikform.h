#pragma once
// The base of the small codebooks: a grid over the list's table in which the user either
// chooses a row (only active rows, double click chooses, nothing can be deleted) or edits
// the list (all rows, cell editing, Boolean cells toggled by click or key, the reload of the
// installation copy offered). Each showing starts in choosing mode. OK posts a pending edit,
// anything else cancels it; the chosen row stays current for the caller.

#include "db/datasource.h"

#include <QDialog>
#include <QStringList>

class QPushButton;
class QToolButton;
class QWidget;

namespace db {
class Dataset;
class Field;
}
namespace ui {
class DbGrid;
}

namespace shell {

class TCiselnikForm : public QDialog {
    Q_OBJECT
public:
    explicit TCiselnikForm(db::Dataset& dataset, QWidget* parent = nullptr);
    ~TCiselnikForm() override;

    // Tables other parts of the program keep open for the whole session.
    static const QStringList& permanentTables();
    static bool isPermanentTable(const QString& tableName);

    db::Dataset& dataSet() const { return dataset_; }
    db::DataSource DataSource1;

    bool OnlyActive() const { return FOnlyActive; }
    void setOnlyActive(bool on);
    bool WasDown() const { return FWasDown; }
    void setWasDown(bool down);
    bool editing() const;

    // --- handlers --------------------------------------------------------------------
    virtual void FormCreate();
    virtual void FormShow();
    virtual void FormCloseQuery(int result);
    virtual void FormDestroy();
    virtual void btnInstDbfClick();
    virtual void DBGrid1DblClick();
    virtual void sbtnEditClick();
    // True when the key was consumed.
    virtual bool DBGrid1KeyPress(const QString& text);
    virtual bool DBGrid1KeyDown(int key, Qt::KeyboardModifiers modifiers);
    virtual void DBGrid1EditButtonClick();

    QWidget* PanelBTN;
    QPushButton* btnOK;
    QPushButton* btnStorno;
    QPushButton* btnInstDbf;
    QWidget* PanelBTNEdit;
    QToolButton* sbtnEdit;
    QWidget* Panel0;
    QWidget* PanelHore;
    QWidget* PanelDole;
    ui::DbGrid* DBGrid1;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The grid's current field when it is a Boolean one, else null.
    db::Field* booleanField() const;
    void invertBoolean();
    void applyActivePickList();

    bool FOnlyActive = false;
    bool FWasDown = false;

private:
    bool ownsTable() const;

    db::Dataset& dataset_;
};

}  // namespace shell
