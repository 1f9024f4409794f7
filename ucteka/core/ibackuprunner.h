#pragma once
// Makes the firm's data backup of the given kind the way the maintenance window does it
// automatically (kind 1 before a bulk change, 2 on leaving the firm, 8 before a structure
// upgrade). The shell implements it with the maintenance window; tests with a double.

namespace core {

class IBackupRunner {
public:
    virtual ~IBackupRunner() = default;
    // True when the backup was made.
    virtual bool RunBackup(int kind) = 0;
};

}  // namespace core
