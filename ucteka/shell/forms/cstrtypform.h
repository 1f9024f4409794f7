#pragma once
// The kinds of cost centre ("Typy stredísk"): a codebook without the reload of an
// installation copy; remembers the kind current when it closed.

#include "ciselnikform.h"

namespace shell {

class TCStrTypForm : public TCiselnikForm {
    Q_OBJECT
public:
    explicit TCStrTypForm(db::Dataset& typy, QWidget* parent = nullptr);

    int FTYPID = 0;   // ID of the kind current when the window closed

    void sbtnEditClick() override;
    void FormCloseQuery(int result) override;
};

}  // namespace shell
