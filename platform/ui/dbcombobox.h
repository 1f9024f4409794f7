#pragma once
// The data-aware combo box: its field holds the chosen item's text (or, when editable, the
// text typed). Choosing an item starts editing and writes the field at once; a typed text
// is written on exit and before the record is posted.

#include "fieldlink.h"

#include <QComboBox>

namespace ui {

class DbComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DbComboBox(QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    db::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    QString dataField() const { return link_.fieldName(); }
    db::Field* field() const { return link_.field(); }
    FieldLink& link() { return link_; }

    void setReadOnly(bool on) { link_.setReadOnly(on); }
    bool readOnly() const { return link_.readOnly(); }

    void showPopup() override;

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void dataChange();
    void updateData();
    void onActivated(int index);
    void onTextEdited(const QString& text);

    FieldLink link_;
    bool loading_ = false;
};

}  // namespace ui
