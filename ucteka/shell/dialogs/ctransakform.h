#pragma once
// "Druh obchodu": the kinds of transaction of the foreign-trade statistics. In the Czech
// variant the list opens with only the kinds in force; releasing "filter Aktívne" lists all.

#include "ucteka/shell/forms/ciselnikform.h"

class TDMSpol;

namespace shell {

class TCTransakForm : public TCiselnikForm {
    Q_OBJECT
public:
    static constexpr int HelpContext = 5033;

    TCTransakForm(TDMSpol& spol, bool czech, QWidget* parent = nullptr);

    void FormCreate() override;
    void sbtnEditClick() override;
    void sbtnAktivneClick();

    QToolButton* sbtnAktivne = nullptr;

private:
    TDMSpol& spol_;
    bool czech_;
    bool aktivneWasDown_ = false;
};

}  // namespace shell
