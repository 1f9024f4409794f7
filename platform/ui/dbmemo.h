#pragma once
// The data-aware memo: edits a memo field as plain text. Lines are stored ended by CR LF,
// as the data files have always held them.

#include "fieldlink.h"

#include <QPlainTextEdit>

namespace ui {

class DbMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DbMemo(QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    db::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    QString dataField() const { return link_.fieldName(); }
    db::Field* field() const { return link_.field(); }
    FieldLink& link() { return link_; }

    // The form's read-only switch; read-only also while the field cannot be changed.
    void setReadOnly(bool on);
    bool userReadOnly() const { return userReadOnly_; }

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void dataChange();
    void updateData();
    void applyReadOnly();
    void onTextChanged();

    FieldLink link_;
    bool loading_ = false;
    bool userReadOnly_ = false;
    bool settingReadOnly_ = false;
};

}  // namespace ui
