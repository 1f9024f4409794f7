#pragma once
// Folder and file routines around the data-folder resolver: the engine's private work
// folder, folder checks with their messages, deleting by mask, the user's shell folders,
// temporary table names, file names cleaned of bad characters and one-field reads and
// writes of a table in a data folder.

#include <QString>

#include <functional>

class QObject;

namespace ui {
class IUserDialogs;
}

namespace core {

class ProgramPaths;

// --- The engine's private work folder ---------------------------------------------------
// Makes TMP/PRIVnnnn/ (the first free nnnn) with the note TMP/PRIVnnnn.txt beside it that
// names the computer, the user, the firm and the signed-in user. With checkSession a folder
// found in use ends the search with an empty text; empty too when all 10 000 are taken.
QString MakePrivateFolder(const ProgramPaths& paths, bool checkSession);
// True when another program holds the folder as its private folder ("pdoxusrs.lck").
bool PrivateFolderInUse(const QString& folder);
QString ComputerName();
// The signed-in user's login name, "nezistený" when the system does not give it.
QString WindowsUserName();

// --- Folder checks (messages only with report, except IsDosPath) -----------------------
bool CheckFolderExists(const QString& folder, bool report, ui::IUserDialogs& dialogs);
bool CanWriteToFolder(const QString& folder);
bool CheckFolderWritable(const QString& folder, bool report, ui::IUserDialogs& dialogs);
// False, with a message, when the path holds a blank or a control character.
bool IsDosPath(const QString& path, ui::IUserDialogs& dialogs);
// True when the file exists and another opener holds it (or it may not be written).
bool IsFileLocked(const QString& fileName);

// --- Files and shell folders ------------------------------------------------------------
// Deletes every entry of the folder whose name matches the wildcard mask (case ignored);
// a table file another program has open is left, as are entries that cannot be deleted.
void DeleteFilesByMask(const QString& folder, const QString& mask);

// Raises db::DbError naming the folder when the name of an entry in it (with subfolders, also
// below it) is not UTF-8. Qt's listings pass such names over without a word, so a copy or a
// backup built on them would miss the file and still report success.
void CheckFileNamesReadable(const QString& folder, bool subfolders = false);

enum class ShellFolder { Desktop, Documents, AppData, LocalAppData, Home, Temp, Pictures, Downloads };
// The folder with a trailing '/', without checking that it exists.
QString ShellFolderPath(ShellFolder id);
// Trimmed, with a trailing '/'; empty when the system knows no such folder.
QString SpecialFolderPathTrimmed(ShellFolder id);
QString DesktopFolder();

// Opens a folder or a document with the desktop's default program (xdg-open, the path as
// one argument). When that program cannot be started or fails at once, the error is shown
// from the event loop, while the context (the window that asked) still exists.
void OpenFolderOrFail(const QString& path, ui::IUserDialogs& dialogs, QObject* context = nullptr);

// A new table name (".dbf", no folder) in the current firm's folder; an empty ".tmp" file
// of that name stays behind to reserve it.
QString TempTableName(const ProgramPaths& paths, const QString& prefix);

// Every / \ ? % * : | " < > . and control character replaced; dropped when the
// replacement is itself one of them.
QString ReplaceBadFileChars(const QString& text, QChar replacement);

// --- One field of a table in a data folder ---------------------------------------------
struct DataVersion {
    int build = 0;
    QString version;   // "major.mm"
    QString stored;    // VERZIA as stored
};
// VERZIA of "VER.DBF" in the folder of the code (the current firm's for a negative code).
// A missing table or field raises the engine's error; a damaged version text EConvertError.
DataVersion ReadDataVersion(const ProgramPaths& paths, int code);
// The field's text in the first record; empty when the table file is not there.
QString ReadTableField(const ProgramPaths& paths, int code, const QString& tableFile, const QString& fieldName);
// Sets the field of the first record from the text; an empty table raises DbError.
void WriteTableField(const ProgramPaths& paths, int code, const QString& tableFile, const QString& fieldName,
                     const QString& value);

}  // namespace core
