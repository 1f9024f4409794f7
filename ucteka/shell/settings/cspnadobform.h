#pragma once
// The assets' ways of acquisition ("Spôsob nadobudnutia"): a codebook without the reload of
// an installation copy.

#include "ucteka/shell/forms/ciselnikform.h"

namespace shell {

class TCSpNadobForm : public TCiselnikForm {
    Q_OBJECT
public:
    explicit TCSpNadobForm(db::Dataset& spNadob, QWidget* parent = nullptr);
    void sbtnEditClick() override;
};

}  // namespace shell
