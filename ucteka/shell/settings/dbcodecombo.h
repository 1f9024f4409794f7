#pragma once
// A drop-down bound to a small-integer (or Boolean) field whose items each carry the code
// they store. The settings tables keep list choices as codes: a position, a rounding code or
// a text's own number, so the shown texts never have to match a stored text.

#include "ui/fieldlink.h"

#include <QComboBox>

#include <functional>

namespace shell {

class DbCodeCombo : public QComboBox {
public:
    explicit DbCodeCombo(QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    db::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    QString dataField() const { return link_.fieldName(); }
    db::Field* field() const { return link_.field(); }
    void setReadOnly(bool on) { link_.setReadOnly(on); }

    // Items: the text and the code it stores. Rebuilding the list re-reads the field.
    void addCode(const QString& text, int code);
    void setPositions(const QStringList& texts);   // codes 0, 1, 2 ... by position
    void clearCodes();
    void reread() { link_.reset(); }
    // The code of the shown item, -1 when none is shown.
    int code() const;

    // Runs after a choice of the user was written into the field.
    std::function<void()> onUserChange;

    void showPopup() override;

private:
    void dataChange();
    void updateData();
    void onActivated(int index);

    ui::FieldLink link_;
    bool loading_ = false;
};

}  // namespace shell
