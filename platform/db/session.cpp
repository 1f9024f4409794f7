#include "session.h"

#include "database.h"
#include "dberror.h"
#include "pathresolver.h"

namespace db {

Session::Session() = default;
Session::~Session() = default;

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
