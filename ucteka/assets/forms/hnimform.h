#pragma once
// The agenda window of long-term assets ("MV"): the asset cards and, under them, the tax
// depreciation rows of the current card.

#include "ucteka/assets/forms/assetlistform.h"

#include "db/table.h"

namespace assets {

class THnimForm : public AssetListForm {
    Q_OBJECT
public:
    explicit THnimForm(TDMM& dmm, QWidget* parent = nullptr);
    ~THnimForm() override;

    db::Table MajDanOdKarty;   // MajDanOd.DBF of the current card
};

}  // namespace assets
