#pragma once
// A framed group of radio buttons bound to a small-integer or Boolean field: each button
// stores its code (a Boolean field stores code != 0). The choice goes into the record
// buffer like every data-aware control of the settings window.

#include "ui/fieldlink.h"

#include <QGroupBox>

#include <functional>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

namespace shell {

class DbRadioGroup : public QGroupBox {
public:
    explicit DbRadioGroup(const QString& title, QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    db::Field* field() const { return link_.field(); }

    QRadioButton* addCode(const QString& text, int code);
    QButtonGroup* group() const { return group_; }
    // The code of the checked button, -1 when none.
    int code() const;
    void reread() { link_.reset(); }

    std::function<void()> onUserChange;

private:
    void dataChange();
    void updateData();
    void clicked(int id);

    ui::FieldLink link_;
    QButtonGroup* group_;
    QVBoxLayout* layout_;
    bool loading_ = false;
};

}  // namespace shell
