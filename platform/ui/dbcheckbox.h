#pragma once
// The data-aware check box: checked when its field is true (or, for a text field, holds
// one of the checked values); a click starts editing and writes the field at once.

#include "fieldlink.h"

#include <QCheckBox>

namespace ui {

class DbCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DbCheckBox(QWidget* parent = nullptr);
    explicit DbCheckBox(const QString& text, QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    db::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    QString dataField() const { return link_.fieldName(); }
    db::Field* field() const { return link_.field(); }
    FieldLink& link() { return link_; }

    // Texts of a text field that mean checked and unchecked, several joined by ";"; the
    // first is the one written.
    void setValueChecked(const QString& v) { valueChecked_ = v; link_.reset(); }
    QString valueChecked() const { return valueChecked_; }
    void setValueUnchecked(const QString& v) { valueUnchecked_ = v; link_.reset(); }
    QString valueUnchecked() const { return valueUnchecked_; }

    void setReadOnly(bool on) { link_.setReadOnly(on); }
    bool readOnly() const { return link_.readOnly(); }

protected:
    void nextCheckState() override;

private:
    void init();
    void dataChange();
    void updateData();

    FieldLink link_;
    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
};

}  // namespace ui
