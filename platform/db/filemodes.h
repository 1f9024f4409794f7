#pragma once
// The access modes of everything the programs create: folders 0770 and files 0660, so
// that several accounts of one group can share the program and its firms while other
// accounts of the machine read nothing of them.
//
// Two layers make this hold. The programs narrow their umask to 007 at start
// (restrictProcessUmask), so every file and folder any library creates for them follows
// the rule. The places that create data folders and files ask for these modes
// explicitly as well, so a process that is not one of the programs (a tool, a test, a
// host of the shared library) never creates them open to others either; its own umask
// may narrow them further. A copied file takes the modes of its source (QFile::copy), so
// copies are set to the file mode afterwards.

#include <QFileDevice>
#include <QString>

#include <sys/types.h>

namespace db {

class FileModes {
public:
    static constexpr mode_t Folder = 0770;
    static constexpr mode_t File = 0660;
    static constexpr mode_t ProcessUmask = 0007;

    // The file mode as Qt spells it (for QFile::open and setPermissions).
    static QFileDevice::Permissions filePermissions();

    // Sets the process's umask to 007; returns the one before.
    static mode_t restrictProcessUmask();

    // Creates the folder with every missing parent, each with the folder mode (narrowed by
    // the umask). True when the folder exists afterwards.
    static bool makePath(const QString& folder);

    // QFile::copy with the copy set to the file mode. False when the copy failed.
    static bool copyFile(const QString& from, const QString& to);
};

}  // namespace db
