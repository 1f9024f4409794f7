#pragma once
// The user fields' window of one kind of record: a panel per spare field; OK stores the
// fields in use with their captions (USERFLD), Storno discards every change.

#include "userfieldsources.h"

#include <QDialog>

#include <memory>
#include <vector>

class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace db {
class Database;
}
namespace data {
class TUserFld;
}

namespace shell {

class TCustomFieldPanel;

class TfrmVolitelnePolia : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVolitelnePolia(db::Database* database, QWidget* parent = nullptr);
    ~TfrmVolitelnePolia() override;

    // Edits the fields of one kind; true when the user confirmed.
    static bool EditFields(TDSSource ds);

    TDSSource DSSource() const { return FDSSource; }
    void setDSSource(TDSSource ds);
    data::TUserFld& UserFields() { return *FUserFields; }
    const std::vector<TCustomFieldPanel*>& panels() const { return FPanels; }

    // Writes the panels into the dataset (on OK).
    void ulozPanely();
    // Applies (true) or discards the dataset's changes.
    bool dokonci(bool apply);

    QScrollArea* ScrollBox1;
    QPushButton* btnStorno;
    QPushButton* btnOk;

protected:
    void done(int r) override;

private:
    void vytvorPanely();

    TDSSource FDSSource = dssObjpr;
    std::vector<TCustomFieldPanel*> FPanels;
    std::unique_ptr<data::TUserFld> FUserFields;
    QVBoxLayout* panelLayout_ = nullptr;
};

}  // namespace shell
