#pragma once
// The agenda window of small assets ("MD").

#include "ucteka/assets/forms/assetlistform.h"

namespace assets {

class TDHnimForm : public AssetListForm {
    Q_OBJECT
public:
    explicit TDHnimForm(TDMM& dmm, QWidget* parent = nullptr);
};

}  // namespace assets
