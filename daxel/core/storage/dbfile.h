#pragma once
// The item file: the stored items of every document of one items table.

#include "daxel/core/storage/memstr.h"

namespace daxel {

class TDbFile {
public:
    virtual ~TDbFile() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual int ValueWidth() = 0;
    virtual int NameWidth() = 0;
    virtual void LoadItems(int fileId, TMemStr& items) = 0;
    virtual void SaveItems(int fileId, const TMemStr& items) = 0;
};

}  // namespace daxel
