#pragma once
// The assets area inside the main program: its data module over the main data module's
// connection, and its windows entered into the form registry under their class names (the
// agenda windows THnimForm, TDHnimForm, TCeninyForm; the codebooks TCMajTypForm,
// TCSpNadobForm, TCSpVyradForm; the posting dialog TZaucMajetForm). Created after the
// program's modules and destroyed before them; it removes what it registered.

#include <QStringList>

#include <memory>

class UserRights;
namespace data {
class TDM;
}

namespace assets {

class TDMM;

class AssetWindows {
public:
    AssetWindows(data::TDM& dm, UserRights* rights);
    ~AssetWindows();
    AssetWindows(const AssetWindows&) = delete;
    AssetWindows& operator=(const AssetWindows&) = delete;

    TDMM& dmm() { return *dmm_; }

private:
    std::unique_ptr<TDMM> dmm_;
    QStringList registered_;
};

}  // namespace assets
