#pragma once
// "Jednotkové MJ ( Prevodná tabuľka )": the conversions between units of measure in the
// shared folder. In browse mode it serves as a chooser; in edit mode the unit columns take
// their values from the units code list.

#include "ucteka/shell/forms/ciselnikform.h"

class TDMSpol;

namespace shell {

class TCMJPrevForm : public TCiselnikForm {
    Q_OBJECT
public:
    static constexpr int HelpContext = 5049;

    explicit TCMJPrevForm(TDMSpol& spol, QWidget* parent = nullptr);

    void FormCreate() override;
    void FormShow() override;
    void DBGrid1DblClick() override;
    void DBGrid1EditButtonClick() override;

private:
    TDMSpol& spol_;
};

}  // namespace shell
