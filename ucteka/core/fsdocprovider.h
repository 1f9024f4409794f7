#pragma once
// Attachment contents as plain files: "<firm folder>/Prilohy/<agenda code>/<name>".

#include "ucteka/core/idocdataprovider.h"

#include <functional>

namespace core {

class TFSDocProvider : public IDocDataProvider {
public:
    std::unique_ptr<QIODevice> GetFile(const TDocMetadataStruct& md) override;
    bool SaveFile(TDocMetadataStruct& md) override;
    bool DeleteFile(const TDocMetadataStruct& md) override;
    bool DataExist(const TDocMetadataStruct& md) override;
    bool IsFsStore() const override { return true; }
    bool NeedStream() const override { return false; }
    void SetRoot(const QString& firmFolder) override;
    bool IsUniq(const TDocMetadataStruct& md) override;
    // Not kept by this provider: the firm backup packs the "Prilohy" folder with the data.
    QString Backup(TBackupType, const QString&) override { return {}; }
    bool Restore(const QString&) override { return false; }
    // Above 32 on success (42), 31 when no program handles the type, 2 for a missing file.
    int RunDoc(const TDocMetadataStruct& md, quintptr windowHandle) override;
    int RunWithDoc(const TDocMetadataStruct& md, quintptr windowHandle) override;

    const QString& Root() const { return root_; }
    // The stored copy's path; empty for a name or agenda code that would leave the root.
    QString StoredPath(const TDocMetadataStruct& md) const;
    // How files are opened ("xdg-open" by default); tests replace it.
    std::function<int(const QString& program, const QStringList& args)> Launch;

private:
    QString root_;
};

}  // namespace core
