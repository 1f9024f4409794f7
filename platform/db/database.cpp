#include "database.h"

#include "dataset.h"
#include "dberror.h"
#include "pathresolver.h"
#include "session.h"

#include <QFileInfo>

namespace db {

Database::Database(Session* session, const QString& aliasOrFolder)
    : session_(session ? session : &Session::defaultSession())
{
    session_->registerDatabase(this);
    if (!aliasOrFolder.isEmpty()) {
        if (session_->isAlias(aliasOrFolder))
            alias_ = aliasOrFolder;
        else
            folder_ = PathResolver::normalizeFolder(aliasOrFolder);
    }
}

Database::~Database()
{
    close();
    session_->unregisterDatabase(this);
}

void Database::setAliasName(const QString& alias)
{
    closeDatasets();
    alias_ = alias;
    folder_.clear();
}

void Database::setFolder(const QString& folder)
{
    closeDatasets();
    alias_.clear();
    folder_ = PathResolver::normalizeFolder(folder);
}

QString Database::folder() const
{
    if (!alias_.isEmpty())
        return session_->aliasPath(alias_);
    return folder_;
}

void Database::open()
{
    const QString f = folder();
    if (f.isEmpty() || !QFileInfo(f).isDir())
        throwDbError(ErrorCode::TableNotFound, QStringLiteral("Adresár databázy neexistuje."), f.isEmpty() ? alias_ : f);
    connected_ = true;
}

void Database::close()
{
    closeDatasets();
    connected_ = false;
}

void Database::closeDatasets()
{
    // Closing unregisters, so walk a copy.
    const QList<Dataset*> copy = datasets_;
    for (Dataset* ds : copy)
        ds->close();
}

QString Database::tablePath(const QString& tableName) const
{
    return PathResolver::resolveTable(folder(), tableName);
}

const SchemaCatalog* Database::catalog() const { return session_->catalog(); }

void Database::registerDataset(Dataset* ds)
{
    if (!datasets_.contains(ds))
        datasets_.append(ds);
}

void Database::unregisterDataset(Dataset* ds) { datasets_.removeAll(ds); }

void Database::aliasMoved(const QString& alias)
{
    if (alias_.compare(alias, Qt::CaseInsensitive) == 0)
        closeDatasets();
}

}  // namespace db
