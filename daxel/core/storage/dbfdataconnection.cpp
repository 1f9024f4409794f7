#include "daxel/core/storage/dbfdataconnection.h"

#include "daxel/core/shell/messages.h"
#include "daxel/core/storage/dbfdirectory.h"
#include "daxel/core/storage/dbffile.h"
#include "daxel/core/storage/dbfstore.h"

#include <QFileInfo>

namespace daxel {

std::unique_ptr<TStore> TDbfDataConnection::CreateStore(const QString& formCode)
{
    return std::make_unique<TDbfStore>(*this, formCode);
}

std::unique_ptr<TDataConnection> TDbfDataConnection::OtherFirmConnection()
{
    QString location = folder_;
    if (!AskOtherFirmFolder(location))
        return nullptr;
    if (!QFileInfo(location).isDir()) {
        ShowWarning(dialogs_, QStringLiteral("Adresár s dátami firmy nenájdený!\n(%1)").arg(location));
        return nullptr;
    }
    return std::make_unique<TDbfDataConnection>(location, settings_, dialogs_, chooser_);
}

std::unique_ptr<TDbDirectory> TDbfDataConnection::CreateDirectory()
{
    return std::make_unique<TDbfDirectory>(folder_, settings_.slovak(), dialogs_);
}

std::unique_ptr<TDbFile> TDbfDataConnection::CreateItemFile(const QString& formCode)
{
    return std::make_unique<TDbfFile>(folder_, formCode, dialogs_);
}

}  // namespace daxel
