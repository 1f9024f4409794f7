#include "session.h"

#include "database.h"
#include "dberror.h"
#include "filemodes.h"
#include "lockfile.h"
#include "pathresolver.h"
#include "tablefiles.h"

#include <QDir>
#include <QFileInfo>

namespace db {

Session::Session() = default;

Session::~Session()
{
    if (privateLock_)
        privateLock_->releaseOpen(this);
}

static const char* const privateLockName = "pdoxusrs.lck";

bool Session::privateDirInUse(const QString& folder)
{
    const QString lock = PathResolver::resolve(folder, QString::fromLatin1(privateLockName));
    return QFileInfo::exists(lock) && !TableFiles::removeIfUnused(lock);
}

bool Session::setPrivateDir(const QString& folder)
{
    if (privateLock_) {
        privateLock_->releaseOpen(this);
        privateLock_.reset();
    }
    privateDir_.clear();
    if (folder.isEmpty())
        return true;
    if (privateDirInUse(folder))
        return false;
    FileModes::makePath(folder);
    auto lock = LockFile::acquire(PathResolver::resolve(folder, QString::fromLatin1(privateLockName)), true);
    if (!lock->tryOpenShared(this))
        return false;
    privateLock_ = std::move(lock);
    privateDir_ = PathResolver::normalizeFolder(folder);
    return true;
}

Session& Session::defaultSession()
{
    static Session s;
    return s;
}

void Session::addAlias(const QString& name, const QString& folder)
{
    if (isAlias(name))
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Alias %1 už existuje.").arg(name));
    aliases_.insert(name.toUpper(), PathResolver::normalizeFolder(folder));
}

void Session::modifyAlias(const QString& name, const QString& folder)
{
    if (!isAlias(name))
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Alias %1 neexistuje.").arg(name));
    aliases_[name.toUpper()] = PathResolver::normalizeFolder(folder);
    const QList<Database*> dbs = databases_;
    for (Database* d : dbs)
        d->aliasMoved(name);
}

void Session::deleteAlias(const QString& name) { aliases_.remove(name.toUpper()); }
bool Session::isAlias(const QString& name) const { return aliases_.contains(name.toUpper()); }
QString Session::aliasPath(const QString& name) const { return aliases_.value(name.toUpper()); }

QStringList Session::aliasNames() const
{
    QStringList out;
    for (auto it = aliases_.begin(); it != aliases_.end(); ++it)
        out << it.key();
    return out;
}

void Session::registerDatabase(Database* db)
{
    if (!databases_.contains(db))
        databases_.append(db);
}

void Session::unregisterDatabase(Database* db) { databases_.removeAll(db); }

}  // namespace db
