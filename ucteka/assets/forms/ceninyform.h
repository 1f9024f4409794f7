#pragma once
// The agenda window of valuables ("CE"): the valuables and, under them, the movements of the
// current one.

#include "ucteka/assets/forms/assetlistform.h"

namespace assets {

class TCeninyForm : public AssetListForm {
    Q_OBJECT
public:
    explicit TCeninyForm(TDMM& dmm, QWidget* parent = nullptr);
};

}  // namespace assets
