#pragma once
// A connection to a firm's stored documents: makes the stores and offers the choice of a
// stored document, here or in another firm.

#include "daxel/core/storage/store.h"

#include <functional>
#include <memory>

namespace daxel {

struct FormClass;

// Called with the opened store of the chosen document.
using DocumentCallback = std::function<void(TStore& store)>;

class TDataConnection {
public:
    virtual ~TDataConnection() = default;
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual std::unique_ptr<TStore> CreateStore(const QString& formCode) = 0;
    virtual std::unique_ptr<TDataConnection> OtherFirmConnection() = 0;
    virtual void ChooseDocument(const QString& caption, const FormClass* formClass, const DocumentCallback& callback) = 0;
    virtual void ImportFromOtherFirm(const QString& caption, const FormClass* formClass,
                                     const DocumentCallback& callback) = 0;
};

}  // namespace daxel
