#pragma once
// Where the program's folders are. Every folder lies under the program folder and is named
// by a small code (firm number > 0, fixed folders <= 0); DataFolderPath is the one resolver
// all modules use. The firm number, the signed-in user and the engine session come from
// the main data module, which sets them here whenever a firm is opened.
// Folder texts use '/' and always end with '/'; an existing folder is found without regard
// to case ("Data0001" serves "DATA0001").

#include <QString>

namespace db {
class Session;
}
namespace ui {
class IUserDialogs;
}

namespace core {

class ProgramPaths {
public:
    // Codes of the fixed folders.
    enum Code : int {
        Data00 = 0,
        Program = -1,
        DataSpol = -2,
        Data00Datas = -3,
        Data00Datat = -4,
        Prenos = -5,
        PrenosObrazky = -6,
        DataZal = -7,
        Tmp = -8,
        Doklady = -9,
        CurrentFirm = -10,
        CurrentFirmDat = -11,
        CurrentFirmMail = -12,
        PrivateFolder = -13,
        Predlohy = -14,
        Data00Datad = -15,
        CurrentFirmEet = -16,
    };

    ProgramPaths();
    explicit ProgramPaths(const QString& programFolder);

    // The process's instance; the start-up sets its program folder, the main data module
    // the firm and user.
    static ProgramPaths& process();

    void setProgramFolder(const QString& folder);
    const QString& programFolder() const { return programFolder_; }
    void setCurrentFirm(int firmNumber) { currentFirm_ = firmNumber; }
    int currentFirm() const { return currentFirm_; }
    void setCurrentUserId(int id) { currentUserId_ = id; }
    int currentUserId() const { return currentUserId_; }
    // The session whose private folder code -13 names; the default session when unset.
    void setSession(db::Session* session) { session_ = session; }
    db::Session& session() const;
    // Where the resolver reports a folder it could not create; nothing is shown without.
    void setDialogs(ui::IUserDialogs* dialogs) { dialogs_ = dialogs; }
    ui::IUserDialogs* dialogs() const { return dialogs_; }

    // The folder of the code. Codes -5 and -12 are created when missing; codes below -16
    // give an empty text.
    QString DataFolderPath(int code) const;
    // DataFolderPath(code) followed by "OBRAZKY/".
    QString PicturesFolderPath(int code) const;

    // The per-user folder Zelk/Ucteka/ under the user's configuration folder (created),
    // or DATA00/ when there is none, and the INI file "UCTEKA_U.INI" in it.
    void InitUserIniPath();
    // The same with the configuration folder given (empty: there is none).
    void InitUserIniPath(const QString& configFolder);
    const QString& UserDataFolder() const { return userDataFolder_; }
    const QString& UserIniFileName() const { return userIniFileName_; }

    // A number in the folder names' four-digit form: 7 -> "0007", 12345 -> "12345".
    static QString fourDigits(int number);

private:
    QString under(const QString& relative) const;
    QString created(const QString& folder) const;

    QString programFolder_;
    int currentFirm_ = 0;
    int currentUserId_ = 0;
    db::Session* session_ = nullptr;
    ui::IUserDialogs* dialogs_ = nullptr;
    QString userDataFolder_;
    QString userIniFileName_;
};

// The process's resolver: ProgramPaths::process().DataFolderPath(code).
QString DataFolderPath(int code);
QString PicturesFolderPath(int code);

}  // namespace core
