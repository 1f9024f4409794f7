#pragma once
// Where the contents of attached files live.

#include "ucteka/core/docmetadatastruct.h"

#include <QString>

#include <memory>

namespace core {

class IDocDataProvider {
public:
    virtual ~IDocDataProvider() = default;
    // A read stream on the stored copy; nullptr when it is missing.
    virtual std::unique_ptr<QIODevice> GetFile(const TDocMetadataStruct& md) = 0;
    // Stores the contents; may give md another fileName (a free name beside a taken one).
    virtual bool SaveFile(TDocMetadataStruct& md) = 0;
    virtual bool DeleteFile(const TDocMetadataStruct& md) = 0;
    virtual bool DataExist(const TDocMetadataStruct& md) = 0;
    virtual bool IsFsStore() const = 0;
    virtual bool NeedStream() const = 0;
    virtual void SetRoot(const QString& firmFolder) = 0;
    virtual bool IsUniq(const TDocMetadataStruct& md) = 0;
    // The name of what was written; empty when nothing was.
    virtual QString Backup(TBackupType type, const QString& outputFolder) = 0;
    virtual bool Restore(const QString& inputFolder) = 0;
    // Opens with the associated program; 31 when no program is associated with the type.
    virtual int RunDoc(const TDocMetadataStruct& md, quintptr windowHandle) = 0;
    virtual int RunWithDoc(const TDocMetadataStruct& md, quintptr windowHandle) = 0;
};

}  // namespace core
