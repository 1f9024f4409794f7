#pragma once
// The codebook "Typ majetku / Trieda zaúčtovania": the asset types with the debit and credit
// accounts their postings use.

#include "ucteka/shell/forms/ciselnikform.h"

namespace assets {

class TCMajTypForm : public shell::TCiselnikForm {
    Q_OBJECT
public:
    explicit TCMajTypForm(db::Dataset& majetTyp, QWidget* parent = nullptr);
};

}  // namespace assets
