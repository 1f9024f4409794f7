#pragma once
// The look-up combo box: lists a field of another dataset (a codebook) and stores the key
// of the chosen row into its own field.

#include "fieldlink.h"

#include "db/value.h"

#include <QComboBox>
#include <memory>
#include <vector>

namespace ui {

class DbLookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DbLookupCombo(QWidget* parent = nullptr);
    ~DbLookupCombo() override;

    // The record's field that holds the key.
    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    db::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    QString dataField() const { return link_.fieldName(); }
    db::Field* field() const { return link_.field(); }
    FieldLink& link() { return link_; }

    // The list: its dataset, the key field there and the field shown (the key when none).
    void setListSource(db::DataSource* source);
    db::DataSource* listSource() const;   // nullptr once the source is gone
    void setKeyField(const QString& name);
    QString keyField() const { return keyField_; }
    void setListField(const QString& name);
    QString listField() const { return listField_; }

    void setReadOnly(bool on) { link_.setReadOnly(on); }
    bool readOnly() const { return link_.readOnly(); }

    // Reads the list again from its dataset (done by itself when that dataset changes).
    void reloadList();
    void showPopup() override;

private:
    class ListLink;
    void showCurrent();
    void onActivated(int index);

    FieldLink link_;
    std::unique_ptr<ListLink> listLink_;
    QString keyField_;
    QString listField_;
    std::vector<db::Value> keys_;
    bool loading_ = false;
};

}  // namespace ui
