#pragma once
// The installation's own random key (256 bits) under which secret settings are encrypted
// (core::SecretBox). It is made once, the first time a secret is stored, as "ucteka.key"
// in the program's shared folder DATASPOL/: never in a firm folder, so no backup or export
// of a firm carries it, and a firm moved to another installation finds its secrets
// unreadable. It keeps them out of backups and exports; whoever can read the whole
// installation reads the key as well.
//
// The file is written once and never replaced (a new key would make every stored secret
// unreadable): a damaged one is reported, not made again. It has the data files' mode
// (0660), since every account of the group that shares the firms needs their secrets.

#include <QByteArray>
#include <QString>

namespace core {

class InstallationKey {
public:
    static constexpr int Size = 32;
    static constexpr const char* FileName = "ucteka.key";

    // The key file of a shared folder.
    static QString filePath(const QString& sharedFolder);

    // The key kept in the shared folder; made there (with the folder) when missing.
    // Throws common::ECfgError with the reason when it can be neither read nor made.
    static QByteArray load(const QString& sharedFolder);

    // The key of the process's installation (the shared folder of ProgramPaths::process()),
    // kept in memory once read.
    static QByteArray current();
};

}  // namespace core
