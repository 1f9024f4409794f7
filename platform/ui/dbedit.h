#pragma once
// The data-aware edit: shows its field (the display text at rest, the edit text while it is
// edited), starts editing the record when the user types, and writes the field on exit,
// on Enter and before the record is posted. A field with an edit mask is edited through it.

#include "fieldlink.h"
#include "maskedit.h"

namespace ui {

class DbEdit : public MaskEdit {
    Q_OBJECT
public:
    explicit DbEdit(QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    db::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    QString dataField() const { return link_.fieldName(); }
    db::Field* field() const { return link_.field(); }
    FieldLink& link() { return link_; }

    // The form's read-only switch; the edit is read-only also while the field cannot be
    // changed (none bound, read-only field or dataset, editing not allowed to start).
    void setReadOnly(bool on);
    bool userReadOnly() const { return userReadOnly_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool beginUserChange() override;
    void doEnter() override;
    void doExit() override;

    // Reading and writing the field; the numeric edit and the masked one refine them.
    virtual void dataChange();
    virtual void updateData();
    // Whether the field's edit mask applies (a masked edit of the form keeps its own).
    virtual bool usesFieldMask() const { return true; }
    void applyReadOnly();

private:
    void onTextEdited(const QString& text);

    FieldLink link_;
    bool userReadOnly_ = false;
    bool settingReadOnly_ = false;
    int fieldMaxLength_ = 0;   // the length taken from the field, replaced when the field changes
};

}  // namespace ui
