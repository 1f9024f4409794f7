#include "ucteka/core/autobackup.h"

#include "db/database.h"
#include "db/dataset.h"
#include "db/dberror.h"
#include "db/locktable.h"
#include "db/table.h"
#include "ucteka/core/ibackuprunner.h"
#include "ucteka/core/programpaths.h"
#include "ui/iuserdialogs.h"

namespace core {

namespace {

// The value the old tables stored for "date not known".
const QDate kUnknownBackupDate(1990, 1, 1);
// A blank date counts as the calendar's day zero.
const QDate kDayZero(1899, 12, 30);

}  // namespace

bool RunAutoBackup(int kind, const AutoBackupContext& context)
{
    if (!context.autoBackupOn)
        return true;
    db::LockTable firLoc(context.firmFolder, QStringLiteral("FirLoc.DB"));
    bool locked = false;
    try {
        firLoc.open();
        locked = firLoc.tryLock(db::LockKind::Write);
    } catch (const db::DbError&) {
        locked = false;
    }
    if (!locked) {
        if (kind == 0)
            return true;
        return context.dialogs->MessageDlgEx(QStringLiteral("Dáta sú uzamknuté iným užívateľom.\n\r\n\r"
                                                            "Pokračovať BEZ vytvorenia zálohy dát ?"),
                                             ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}) ==
               ui::ModalResult::Yes;
    }
    // firLoc releases the lock on every way out, the abort included.
    if (!context.runner->RunBackup(kind))
        throw db::Abort{};
    return true;
}

bool AutoBackupBeforeChange(const AutoBackupContext& context)
{
    return RunAutoBackup(1, context);
}

void CheckBackupAge(const db::Dataset* nastPrg, bool developerMode, const QDate& today, ui::IUserDialogs& dialogs)
{
    if (!nastPrg || !nastPrg->active() || developerMode || nastPrg->isEmpty())
        return;
    if (!nastPrg->fieldByName(QStringLiteral("TESTZALOHY")).asBoolean())
        return;
    QDate last = nastPrg->fieldByName(QStringLiteral("DATZALOHY")).asDate();
    if (!last.isValid())
        last = kDayZero;
    const qint64 days = last.daysTo(today);
    if (days <= nastPrg->fieldByName(QStringLiteral("DNIODZAL")).asInteger())
        return;
    if (last != kUnknownBackupDate)
        dialogs.MsgWarning(QStringLiteral("Od vykonania poslednej zálohy dát uplynulo už %1 dní !\r\n"
                                          "Je vhodné urobiť zálohu dát !")
                               .arg(days));
    else
        dialogs.MsgWarning(QStringLiteral("Nie je možné určiť počet dní od vykonania poslednej zálohy dát !\r\n"
                                          "Je VHODNÉ urobiť zálohu dát !"));
}

void SetBackupDateToday(const ProgramPaths& paths, int code, const QDate& today)
{
    db::Database database;
    database.setFolder(paths.DataFolderPath(code));
    db::Table nastPrg(&database, QStringLiteral("NastPrg.dbf"));
    nastPrg.open();
    db::Field& date = nastPrg.fieldByName(QStringLiteral("DATZALOHY"));
    if (nastPrg.isEmpty())
        db::throwDbError(db::ErrorCode::InvalidOperation,
                         QStringLiteral("Tabuľka NastPrg.dbf neobsahuje žiadny záznam."), QStringLiteral("NastPrg.dbf"));
    nastPrg.first();
    nastPrg.edit();
    try {
        date.setAsDate(today);
        nastPrg.post();
    } catch (...) {
        nastPrg.cancel();
        throw;
    }
}

}  // namespace core
