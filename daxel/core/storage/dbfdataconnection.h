#pragma once
// The data connection over a firm's data folder.

#include "daxel/core/storage/dbdataconnection.h"

namespace daxel {

class TDbfDataConnection : public TDbDataConnection {
public:
    TDbfDataConnection(const QString& folder, const StartupSettings& settings, ui::IUserDialogs& dialogs,
                       IDocumentChooser* chooser)
        : TDbDataConnection(settings, dialogs, chooser), folder_(folder) {}

    void Connect() override {}
    void Disconnect() override {}
    std::unique_ptr<TStore> CreateStore(const QString& formCode) override;
    std::unique_ptr<TDataConnection> OtherFirmConnection() override;
    std::unique_ptr<TDbDirectory> CreateDirectory() override;
    std::unique_ptr<TDbFile> CreateItemFile(const QString& formCode) override;

    const QString& folder() const { return folder_; }

private:
    QString folder_;
};

}  // namespace daxel
