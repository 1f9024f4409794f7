#include "runworkfiles.h"

#include "db/dberror.h"
#include "db/lockfile.h"
#include "db/tablefiles.h"

#include <QDir>
#include <QFileInfo>

namespace outputs {

namespace {

// The run a work file belongs to: its name with "T" in the second place, up to the dot.
QString reservationOf(const QString& fileName)
{
    QString base = fileName.section(QLatin1Char('.'), 0, 0);
    if (base.size() < 2)
        return {};
    base[1] = QLatin1Char('T');
    return base + QStringLiteral(".tmp");
}

// Held by a live run: its reservation cannot be had for sole use.
bool heldByRun(const QDir& dir, const QString& fileName)
{
    const QString reservation = reservationOf(fileName);
    if (reservation.isEmpty())
        return false;
    const QStringList matches = dir.entryList({reservation}, QDir::Files | QDir::Hidden);
    for (const QString& m : matches)
        if (m.compare(reservation, Qt::CaseInsensitive) == 0 && db::TableFiles::isFileLocked(dir.filePath(m)))
            return true;
    return false;
}

}  // namespace

RunWorkFiles::~RunWorkFiles()
{
    remove();
}

void RunWorkFiles::reserve(const QString& firmFolder)
{
    remove();
    const QString dbf = db::TableFiles::tempTableName(firmFolder, QStringLiteral("_T"));
    folder_ = firmFolder;
    runName_ = dbf.left(dbf.size() - 4);
    hold_ = db::LockFile::acquire(pathOf(QLatin1Char('T'), QStringLiteral(".tmp")));
    hold_->tryOpenShared(this);
}

QString RunWorkFiles::MenoDbf() const
{
    return runName_.isEmpty() ? QString() : QLatin1Char('"') + runName_ + QStringLiteral(".dbf\"");
}

QString RunWorkFiles::pathOf(QChar letter, const QString& extension) const
{
    QString name = runName_;
    if (name.size() >= 2)
        name[1] = letter;
    return QDir(folder_).filePath(name + extension);
}

void RunWorkFiles::remove()
{
    if (runName_.isEmpty())
        return;
    if (hold_) {
        hold_->releaseOpen(this);
        hold_.reset();
    }
    db::TableFiles::removeIfUnused(pathOf(QLatin1Char('T'), QStringLiteral(".dbf")));
    db::TableFiles::removeIfUnused(pathOf(QLatin1Char('T'), QStringLiteral(".mdx")));
    db::TableFiles::removeIfUnused(pathOf(QLatin1Char('T'), QStringLiteral(".tmp")));
    for (const char letter : {'D', 'E', 'F', 'G', 'H'}) {
        db::TableFiles::removeIfUnused(pathOf(QLatin1Char(letter), QStringLiteral(".mdx")));
        db::TableFiles::removeIfUnused(pathOf(QLatin1Char(letter), QStringLiteral(".dbf")));
    }
    runName_.clear();
}

int RunWorkFiles::sweep(const QString& firmFolder, const QString& keepHtml, const std::function<bool()>& lockFirm,
                        const std::function<void()>& unlockFirm)
{
    if (lockFirm && !lockFirm())
        return 0;
    int removed = 0;
    try {
        const QDir dir(firmFolder);
        const QStringList files = dir.entryList({QStringLiteral("_*")}, QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& f : files) {
            if (f.size() < 2)
                continue;
            const QChar second = f[1].toUpper();
            if (second != QLatin1Char('D') && second != QLatin1Char('E') && second != QLatin1Char('T'))
                continue;
            if (!keepHtml.isEmpty() && f.compare(keepHtml, Qt::CaseInsensitive) == 0)
                continue;
            if (heldByRun(dir, f))
                continue;
            if (db::TableFiles::removeIfUnused(dir.filePath(f)))
                ++removed;
        }
    } catch (...) {
        // Leftovers that cannot be listed stay for a later sweep.
    }
    if (unlockFirm)
        unlockFirm();
    return removed;
}

}  // namespace outputs
