#include "ucteka/core/firststartlock.h"

#include "db/dberror.h"
#include "db/pathresolver.h"
#include "db/tablefiles.h"
#include "ucteka/core/programpaths.h"
#include "ui/iuserdialogs.h"

namespace core {

FirstStartLock::FirstStartLock(const QString& programFolder)
    : lock_(programFolder, fileName())
{
}

FirstStartLock::~FirstStartLock()
{
    release();
}

bool FirstStartLock::acquire()
{
    if (held_)
        return true;
    try {
        lock_.open();
        held_ = lock_.tryLock(db::LockKind::Write);
    } catch (const db::DbError&) {
        held_ = false;
    }
    if (!held_)
        lock_.close();
    return held_;
}

void FirstStartLock::release()
{
    if (!held_)
        return;
    const QString path = lock_.path();
    lock_.close();
    held_ = false;
    db::TableFiles::removeIfUnused(path);
}

bool FirstStartLock::heldByOther(const QString& programFolder)
{
    if (db::PathResolver::findEntry(programFolder, fileName()).isEmpty())
        return false;
    db::LockTable probe(programFolder, fileName());
    try {
        probe.open();
        if (!probe.tryLock(db::LockKind::Write))
            return true;
        probe.unlock(db::LockKind::Write);
        return false;   // left behind by a program that ended without cleaning up
    } catch (const db::DbError&) {
        return true;    // being replaced or unreadable: treat as in use
    }
}

bool CheckFirstStartLock(const ProgramPaths& paths, ui::IUserDialogs& dialogs)
{
    if (!FirstStartLock::heldByOther(paths.DataFolderPath(ProgramPaths::Program)))
        return true;
    dialogs.MessageDlgEx(QStringLiteral("Prebieha prvé spustenie novej verzie programu ďalším uživateľom.\n\r"
                                        "Počkajte pokiaľ neprebehne prechod na novú verziu a spustite program znovu.\n\r"
                                        "V prípade problémov kontaktujte dodávateľa."),
                         ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK});
    return false;
}

}  // namespace core
