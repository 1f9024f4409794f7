#include "mainclosing.h"

#include "ucteka/core/programpaths.h"
#include "ucteka/data/dm.h"
#include "ucteka/data/firmlist.h"

#include "ui/iuserdialogs.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

#include <vector>

namespace shell {

namespace {

// Writes a record's fields, ignoring every failure (a stored placement is a convenience).
// A record the write leaves as it was is not posted: every post forces its table to disk,
// and on a busy disk those waits kept the program from ending for seconds.
template <class Write>
void writeIgnoringErrors(db::Table& t, Write write)
{
    try {
        if (!t.active() || t.isEmpty())
            return;
        std::vector<QString> before;
        for (int i = 0; i < t.fieldCount(); ++i)
            before.push_back(t.field(i).asString());
        t.edit();
        write(t);
        bool changed = false;
        for (int i = 0; i < t.fieldCount() && !changed; ++i)
            changed = t.field(i).asString() != before[size_t(i)];
        if (changed)
            t.post();
        else
            t.cancel();
    } catch (...) {
        try {
            t.cancel();
        } catch (...) {
        }
    }
}

}  // namespace

bool MainClosing::FormCloseQuery()
{
    const int stav = hooks_.stavOkien ? hooks_.stavOkien() : 0;
    if (stav > 1) {
        dialogs_.MsgInfo(QStringLiteral("Pred ukončením programu je nutné zatvoriť agendy !"));
        return false;
    }
    rememberAgenda();

    if (!ending) {
        const bool ask = dm_.FirPrPr.active() && !dm_.FirPrPr.isEmpty()
                         && dm_.FirPrPr[QStringLiteral("QEXIT")].asBoolean();
        if (ask
            && dialogs_.MessageDlgEx(QStringLiteral("Ukončiť program?"), ui::MsgDlgType::Confirmation,
                                     {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No})
                   != ui::ModalResult::Yes)
            return false;
        storePlacement();
    }

    if (dm_.AktFirma > 0)
        dm_.DeleteCrashFile();

    if (!ending) {
        if (!backupAtExit())
            return false;
        prune();
    }
    dm_.ZatvorVsetkyDbf();
    return true;
}

void MainClosing::rememberAgenda()
{
    const int stav = hooks_.stavOkien ? hooks_.stavOkien() : 0;
    const TTypAgendy active = hooks_.aktivnyForm ? hooks_.aktivnyForm() : agNO;
    db::Table& u = dm_.NastUziv;
    if (stav == 1 && active != agNO) {
        const bool differs = !u.active() || u.isEmpty() || u[QStringLiteral("AGENDALAST")].isNull()
                             || u[QStringLiteral("AGENDALAST")].asInteger() != active;
        if (differs)
            writeIgnoringErrors(u, [active](db::Table& t) { t[QStringLiteral("AGENDALAST")].setAsInteger(active); });
        if (hooks_.closeAgenda)
            hooks_.closeAgenda();
    } else if (stav <= 0) {
        writeIgnoringErrors(u, [](db::Table& t) { t[QStringLiteral("AGENDALAST")].clear(); });
    }
}

void MainClosing::storePlacement()
{
    const bool max = hooks_.maximised && hooks_.maximised();
    const QRect g = hooks_.geometry ? hooks_.geometry() : QRect();
    auto write = [max, g](db::Table& t) {
        if (max) {
            t[QStringLiteral("LEFT")].setAsFloat(-1000);
            return;
        }
        t[QStringLiteral("LEFT")].setAsFloat(g.left());
        t[QStringLiteral("TOP")].setAsFloat(g.top());
        t[QStringLiteral("WIDTH")].setAsFloat(g.width());
        t[QStringLiteral("HEIGHT")].setAsFloat(g.height());
    };
    writeIgnoringErrors(dm_.FirPrPr, write);
    if (dm_.Aktual_Id_Uziv == 1 && firms_ && firms_->locateFirm(dm_.AktFirma))
        writeIgnoringErrors(firms_->Firmy, write);
}

bool MainClosing::backupAtExit()
{
    if (developerMode || !dm_.FirNast.active() || dm_.FirNast.isEmpty()
        || !dm_.FirNast[QStringLiteral("AUTOZALEND")].asBoolean())
        return true;
    if (!dm_.FirLoc.isOpen() || !dm_.FirLoc.tryLock(db::LockKind::Write))
        return true;   // another user works in the firm: no backup
    bool ok = true;
    try {
        ok = hooks_.backupAtExit ? hooks_.backupAtExit() : true;
    } catch (...) {
        ok = false;
    }
    dm_.FirLoc.unlock(db::LockKind::Write);
    return ok;
}

void MainClosing::prune()
{
    if (developerMode || !dm_.FirNast.active() || dm_.FirNast.isEmpty())
        return;
    if (!dm_.FirNast[QStringLiteral("AUTOZAL")].asBoolean() && !dm_.FirNast[QStringLiteral("AUTOZALEND")].asBoolean())
        return;
    const QString folder = dm_.paths().DataFolderPath(core::ProgramPaths::DataZal) + backupFolderName(dm_.AktFirma);
    PruneBackups(folder, hooks_.today ? hooks_.today() : QDate::currentDate());
}

QString MainClosing::backupFolderName(int firm)
{
    return QStringLiteral("ZAL%1").arg(firm, 4, 10, QLatin1Char('0'));
}

void MainClosing::PruneBackups(const QString& firmBackupFolder, const QDate& today)
{
    const QDir dir(firmBackupFolder);
    if (!dir.exists())
        return;
    const QString todayName = QString::number(today.year()) + today.toString(QStringLiteral("MMdd"));
    QStringList days;
    for (const QFileInfo& f : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (f.fileName() == todayName)
            continue;
        // Only folders with exactly the directory attribute: a read-only one is left alone.
        struct stat st;
        if (::stat(QFile::encodeName(f.absoluteFilePath()).constData(), &st) != 0 || (st.st_mode & S_IWUSR) == 0)
            continue;
        days << f.fileName();
    }
    days.sort();
    while (days.size() >= 8) {
        const QString day = days.takeFirst();
        QDir d(dir.filePath(day));
        for (const QString& archive : d.entryList({QStringLiteral("??_??_??.vur")}, QDir::Files))
            d.remove(archive);
        if (d.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            dir.rmdir(day);
    }
}

}  // namespace shell
