#pragma once
// What a form window is created with: its owner, the data connection, the document's store
// (the window takes it over) and the start-up settings.

#include "daxel/core/shell/startupsettings.h"
#include "daxel/core/storage/dataconnection.h"

#include <memory>

class QWidget;

namespace daxel {

struct FormContext {
    QWidget* owner = nullptr;
    TDataConnection* DataConnection = nullptr;
    std::unique_ptr<TStore> store;
    const StartupSettings* settings = nullptr;
    ui::IUserDialogs* dialogs = nullptr;
};

}  // namespace daxel
