#pragma once
// The automatic backup that bulk changes make first when the firm asks for it, and the
// reminder of an old backup.

#include <QDate>
#include <QString>

namespace db {
class Dataset;
}
namespace ui {
class IUserDialogs;
}

namespace core {

class IBackupRunner;
class ProgramPaths;

struct AutoBackupContext {
    bool autoBackupOn = false;   // FIRNAST AUTOZAL of the open firm
    QString firmFolder;          // where its "FirLoc.DB" lies
    ui::IUserDialogs* dialogs = nullptr;
    IBackupRunner* runner = nullptr;
};

// True when the caller may go on. The firm is backed up alone (write lock of "FirLoc.DB");
// while another program has it open, a non-zero kind asks whether to go on without a
// backup. A backup that fails abandons the caller's action silently (db::Abort).
bool RunAutoBackup(int kind, const AutoBackupContext& context);
bool AutoBackupBeforeChange(const AutoBackupContext& context);

// Warns when the backup reminder of the program settings (NastPrg: TESTZALOHY, DATZALOHY,
// DNIODZAL) is on and the last backup is older than allowed. Nothing for a closed table
// or in developer mode.
void CheckBackupAge(const db::Dataset* nastPrg, bool developerMode, const QDate& today, ui::IUserDialogs& dialogs);

// DATZALOHY of "NastPrg.dbf" in the folder of the code becomes the date.
void SetBackupDateToday(const ProgramPaths& paths, int code, const QDate& today = QDate::currentDate());

}  // namespace core
