#pragma once
// A document in the dBase tables: the first save of a new or copied document asks its
// name and creates its locked directory row.

#include "daxel/core/storage/dbstore.h"

namespace daxel {

class TDbfStore : public TDbStore {
public:
    using TDbStore::TDbStore;
    bool Close() override;
};

}  // namespace daxel
