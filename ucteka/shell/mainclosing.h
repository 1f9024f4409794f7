#pragma once
// Closing the main program: the open agenda remembered and closed, the question, the window
// placement, the crash marker, the backup at exit, the pruning of old daily backups and the
// firm's tables closed. The windows and the maintenance window come through Hooks, so the
// sequence runs without widgets.

#include "ucteka/core/typagendy.h"

#include <QDate>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

namespace ui {
class IUserDialogs;
}
namespace data {
class FirmList;
class TDM;
}

namespace shell {

class MainClosing {
public:
    struct Hooks {
        std::function<int()> stavOkien;
        std::function<TTypAgendy()> aktivnyForm;
        // Closes the open agenda (ZrusExistChildForm) and resets the count and the active agenda.
        std::function<void()> closeAgenda;
        std::function<bool()> maximised;
        std::function<QRect()> geometry;   // without the window manager's decoration
        // The maintenance window's automatic backup at exit; true when it ended with OK.
        std::function<bool()> backupAtExit;
        std::function<QDate()> today;
    };

    MainClosing(data::TDM& dm, data::FirmList* firms, ui::IUserDialogs& dialogs, Hooks hooks)
        : dm_(dm), firms_(firms), dialogs_(dialogs), hooks_(std::move(hooks)) {}

    bool developerMode = false;
    bool ending = false;   // the firm window decided that the program ends (bKoncime)

    // FormCloseQuery: false when the close is refused.
    bool FormCloseQuery();

    // Keeps the newest seven day folders of a firm's backup folder (today's not counted):
    // removes the backup archives of the older ones and each folder left empty.
    static void PruneBackups(const QString& firmBackupFolder, const QDate& today);
    // "ZAL" and the firm number in four digits.
    static QString backupFolderName(int firm);

private:
    void rememberAgenda();
    void storePlacement();
    bool backupAtExit();
    void prune();

    data::TDM& dm_;
    data::FirmList* firms_;
    ui::IUserDialogs& dialogs_;
    Hooks hooks_;
};

}  // namespace shell
