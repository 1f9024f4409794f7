#pragma once
// Binds one control to one field of a data source: reads the field when the cursor moves,
// the data are refreshed or the field changes; puts the dataset into edit state when the
// user starts changing the control; writes the control into the field when asked (on exit,
// Enter and before the record is posted); knows whether the field may be changed now.
// The control supplies what reading and writing mean for it.

#include "db/datasource.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace db {
class Dataset;
class Field;
}

namespace ui {

class FieldLink : public db::DataLink {
public:
    explicit FieldLink(QWidget* control);
    ~FieldLink() override;
    FieldLink(const FieldLink&) = delete;
    FieldLink& operator=(const FieldLink&) = delete;

    void setDataSource(db::DataSource* source);   // dataSource(): nullptr once the source is gone
    void setFieldName(const QString& name);
    const QString& fieldName() const { return fieldName_; }
    db::Field* field() const { return field_; }
    db::Dataset* dataSet() const;
    bool active() const;

    // The control's own read-only switch (forms set it); the field and dataset add theirs.
    void setReadOnly(bool on);
    bool readOnly() const { return readOnly_; }
    // The field could be changed: bound, active, neither it nor its dataset read-only.
    bool canModify() const;
    // The dataset is in edit or insert state and the field can be changed.
    bool editing() const;
    // The control should accept typing now: editing, or able to start it by itself.
    bool canEditNow() const;
    // Starts editing when the data source allows it; true when editing afterwards. The
    // control is not re-read meanwhile, so what the user typed survives a new record.
    bool edit();

    // The control's value differs from the field's.
    void modified() { modified_ = true; }
    bool isModified() const { return modified_; }
    // Re-reads the field and forgets the control's change (Escape).
    void reset();
    // Writes a pending change into the field; the field's rules may throw.
    void updateRecord();

    // Set by the control.
    std::function<void()> onDataChange;     // show the field's value
    std::function<void()> onUpdateData;     // write the control's value into the field
    std::function<void()> onEditingChange;  // editing or read-only state may have changed

    // Whether a dataset can take changes at all (a read-only table, a query that is not live).
    static bool dataSetReadOnly(const db::Dataset* ds);
    // Brings a control to view (the tab page it sits on) and gives it the focus.
    static void focusControl(QWidget* control);

protected:
    void dataEvent(db::DataEvent event, db::Field* field) override;

private:
    struct FocusTarget {
        FieldLink* link;
        void operator()() const;
    };
    void bindField();
    void unbindField();
    void dataChange();
    void editingChange();

    QPointer<QWidget> control_;
    QString fieldName_;
    db::Field* field_ = nullptr;
    bool readOnly_ = false;
    bool modified_ = false;
    bool inEdit_ = false;
};

}  // namespace ui
