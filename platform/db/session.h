#pragma once
// The engine session of a process: named aliases for data folders, the private folder for
// work tables, and the schema catalogue that tells which index tags a table has.

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

namespace db {

class SchemaCatalog;

class Session {
public:
    Session();
    ~Session();
    static Session& defaultSession();

    // Aliases: a name bound to a folder, which databases follow (a firm's alias is moved
    // to the folder of the firm being opened).
    void addAlias(const QString& name, const QString& folder);
    void modifyAlias(const QString& name, const QString& folder);
    void deleteAlias(const QString& name);
    bool isAlias(const QString& name) const;
    QString aliasPath(const QString& name) const;   // empty when unknown
    QStringList aliasNames() const;

    // The private folder for this process's work tables (made by the program's folder rules).
    // The session marks it in use with "pdoxusrs.lck", held open while the session has the
    // folder; false (and nothing changed) when another session holds it.
    bool setPrivateDir(const QString& folder);
    const QString& privateDir() const { return privateDir_; }
    static bool privateDirInUse(const QString& folder);

    void setCatalog(std::shared_ptr<const SchemaCatalog> catalog) { catalog_ = std::move(catalog); }
    const SchemaCatalog* catalog() const { return catalog_.get(); }

    // Databases register so that moving an alias reaches them.
    void registerDatabase(class Database* db);
    void unregisterDatabase(class Database* db);

private:
    QMap<QString, QString> aliases_;  // upper-case name -> folder
    QString privateDir_;
    std::shared_ptr<class LockFile> privateLock_;
    std::shared_ptr<const SchemaCatalog> catalog_;
    QList<class Database*> databases_;
};

}  // namespace db
