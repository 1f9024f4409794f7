#pragma once
// The folder into which copies of the automatic backups are written (setting "AutoBckPath"):
// a chosen folder is created when missing and taken only when it can be written to.

#include <QString>

namespace common {
class TStringCfgItem;
}
namespace ui {
class IUserDialogs;
}

namespace shell {

class BackupCopyFolder {
public:
    static constexpr const char* BrowseTitle = "Vyberte cestu (priečinok) pre ukladanie kópií automatických záloh";

    // Asks for a folder; true with `folder` set (ending with '/') when one was chosen, made
    // and found writable. Storno or a refused folder leaves `folder` as it was.
    static bool browse(ui::IUserDialogs& dialogs, QString& folder);
    // Stores the text when it is blank or its folder is writable (the refusal is reported);
    // true when stored.
    static bool store(ui::IUserDialogs& dialogs, common::TStringCfgItem& item, const QString& text);
};

}  // namespace shell
