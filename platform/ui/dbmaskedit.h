#pragma once
// A data-aware edit with the mask the form gave it (an IBAN, an account number), kept
// whatever mask the field carries.

#include "dbedit.h"

namespace ui {

class DbMaskEdit : public DbEdit {
    Q_OBJECT
public:
    explicit DbMaskEdit(QWidget* parent = nullptr) : DbEdit(parent) {}

protected:
    bool usesFieldMask() const override { return false; }
};

}  // namespace ui
