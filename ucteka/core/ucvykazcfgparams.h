#pragma once
// The parameters of one statement row: a set of configuration items in a store keyed by the
// row id, which can be shown as a one-record in-memory dataset (for the print forms) and
// taken back from one.

#include "ucteka/core/generalcfgstore.h"

#include <QString>

#include <memory>

namespace db {
class Dataset;
class MemDataset;
}

namespace core {

class TUcVykazCfgParams {
public:
    virtual ~TUcVykazCfgParams();
    TUcVykazCfgParams(const TUcVykazCfgParams&) = delete;
    TUcVykazCfgParams& operator=(const TUcVykazCfgParams&) = delete;

    // Created by the descendant; owned here.
    TGeneralCfgStore* VykazCfg() const { return vykazCfg_.get(); }
    QString detailSuffix = QStringLiteral("P");

    // Makes the store the row's and loads its stored values.
    void LoadCfg(qint32 idr);
    // Redefines ddc with one field per item (date-time items have none), creates it and
    // appends one record holding the values; the record is left for the caller to post.
    void SaveToDataSet(db::MemDataset& ddc);
    // Takes every item's value from the field of the same name; items without one keep theirs.
    void GetFromDataSet(db::Dataset& ddc);
    // Amounts and integers become 0; the rest keep their values.
    void ClearValues();

protected:
    TUcVykazCfgParams() = default;
    std::unique_ptr<TGeneralCfgStore> vykazCfg_;
};

}  // namespace core
