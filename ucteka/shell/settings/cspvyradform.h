#pragma once
// The assets' ways of disposal ("Spôsob vyradenia"): a codebook without the reload of
// an installation copy.

#include "ucteka/shell/forms/ciselnikform.h"

namespace shell {

class TCSpVyradForm : public TCiselnikForm {
    Q_OBJECT
public:
    explicit TCSpVyradForm(db::Dataset& spVyrad, QWidget* parent = nullptr);
    void sbtnEditClick() override;
};

}  // namespace shell
