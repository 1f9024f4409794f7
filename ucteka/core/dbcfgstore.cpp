#include "ucteka/core/dbcfgstore.h"

#include "common/cfgitem.h"
#include "db/database.h"
#include "db/query.h"
#include "db/table.h"

#include <map>

namespace core {

using common::ECfgError;

TDbCfgStore::TDbCfgStore(db::Database* database, const QString& tableName)
    : database_(database), tableName_(tableName)
{
}

void TDbCfgStore::RegisterCfgItem(common::TCfgItem* item)
{
    // The name column is 20 wide; a longer name would be cut and clash.
    if (item->Ident().size() > MaxIdentLength)
        throw ECfgError(QStringLiteral("TDbCfgStore.RegisterCfgItem: ")
                        + QStringLiteral("názov premennej %1 je dlhší ako %2 znakov").arg(item->Ident()).arg(MaxIdentLength));
    TCachedCfgStore::RegisterCfgItem(item);
}

void TDbCfgStore::setUserID(qint32 id)
{
    userId_ = id;
    useUserId_ = true;
}

void TDbCfgStore::requireUserID(const char* op) const
{
    if (!useUserId_)
        throw ECfgError(QStringLiteral("TDbCfgStore.%1: objekt nepouziva UserID").arg(QLatin1String(op)));
}

// A delete followed by inserts must not leave a value half written.
template <class F>
void TDbCfgStore::inTransaction(F&& work)
{
    const bool own = !database_->inTransaction();
    if (own)
        database_->startTransaction();
    try {
        work();
    } catch (...) {
        if (own && database_->inTransaction())
            database_->rollback();
        throw;
    }
    if (own)
        database_->commit();
}

void TDbCfgStore::SaveItem(const QString& ident, const QString& text)
{
    if (valueWidth_ <= 2)
        throw ECfgError(QStringLiteral("TDbCfgStore.SaveItem: nedefinovana maximalni delka pole"));
    const int partLen = valueWidth_ - 2;
    inTransaction([&] {
        db::Query del(database_);
        if (useUserId_) {
            del.setSql(QStringLiteral("DELETE FROM %1 WHERE ITEMNAME = :name AND %2 = :uid").arg(tableName_, userColumn_));
            del.setParam(QStringLiteral("uid"), userId_);
        } else {
            del.setSql(QStringLiteral("DELETE FROM %1 WHERE ITEMNAME = :name").arg(tableName_));
        }
        del.setParam(QStringLiteral("name"), ident);
        del.execSql();

        db::Query ins(database_);
        if (useUserId_) {
            ins.setSql(QStringLiteral("INSERT INTO %1 (%2, ITEMNAME, PARTNO, ITEMVALUE) VALUES (:uid, :name, :part, :value)")
                           .arg(tableName_, userColumn_));
            ins.setParam(QStringLiteral("uid"), userId_);
        } else {
            ins.setSql(QStringLiteral("INSERT INTO %1 (ITEMNAME, PARTNO, ITEMVALUE) VALUES (:name, :part, :value)").arg(tableName_));
        }
        ins.setParam(QStringLiteral("name"), ident);
        int part = 0;
        int pos = 0;
        do {
            ins.setParam(QStringLiteral("part"), part);
            ins.setParam(QStringLiteral("value"), u'"' + text.mid(pos, partLen) + u'"');
            ins.execSql();
            ++part;
            pos += partLen;
        } while (pos < text.size());
    });
}

void TDbCfgStore::SaveCachedChanges()
{
    if (!hasCachedChanges())
        return;
    TCachedCfgStore::SaveCachedChanges();
}

void TDbCfgStore::LoadCfgFromDatabase()
{
    // Width of the value column from the table's own definition.
    int width = 0;
    {
        db::Table t(database_, tableName_);
        t.setReadOnly(true);
        t.open();
        width = t.fieldByName(QStringLiteral("ITEMVALUE")).size();
    }
    db::Query q(database_);
    QString sql = QStringLiteral("SELECT ITEMNAME, PARTNO, ITEMVALUE FROM %1").arg(tableName_);
    if (useUserId_) {
        sql += QStringLiteral(" WHERE %1 = :uid").arg(userColumn_);
        q.setParam(QStringLiteral("uid"), userId_);
    }
    sql += QStringLiteral(" ORDER BY ITEMNAME, PARTNO");
    q.setSql(sql);
    q.open();

    // Read everything first so that a failed read changes no item.
    std::vector<std::pair<QString, QString>> values;
    QString current;
    QString joined;
    bool open = false;
    for (q.first(); !q.eof(); q.next()) {
        const QString name = q.field(0).asString().trimmed();
        const QString stored = q.field(2).asString().trimmed();
        const QString part = stored.size() >= 2 ? stored.mid(1, stored.size() - 2) : QString();
        if (open && name != current) {
            values.emplace_back(current, joined);
            joined.clear();
        }
        current = name;
        joined += part;
        open = true;
    }
    if (open)
        values.emplace_back(current, joined);
    q.close();

    valueWidth_ = width;
    for (const auto& [name, text] : values)
        if (common::TCfgItem* item = find(name))
            loadItemText(*item, text);
}

void TDbCfgStore::DeleteUserCfgItems(qint32 userIdToDelete)
{
    requireUserID("DeleteUserCfgItems");
    db::Query del(database_, QStringLiteral("DELETE FROM %1 WHERE %2 = :uid").arg(tableName_, userColumn_));
    del.setParam(QStringLiteral("uid"), userIdToDelete);
    del.execSql();
}

void TDbCfgStore::GetUserIDList(QStringList& userIdList)
{
    requireUserID("GetUserIDList");
    userIdList.clear();
    db::Query q(database_, QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(userColumn_, tableName_));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        QString s = q.field(0).asString();
        while (s.endsWith(u' '))
            s.chop(1);
        userIdList << s;
    }
}

void TDbCfgStore::CopyUserCfgItems(qint32 fromUserId, qint32 toUserId)
{
    requireUserID("CopyUserCfgItems");
    if (fromUserId == toUserId)
        return;   // deleting the target first would lose the source
    inTransaction([&] {
        struct Row {
            QString name;
            qint64 part;
            QString value;
        };
        std::vector<Row> rows;
        {
            db::Query q(database_, QStringLiteral("SELECT ITEMNAME, PARTNO, ITEMVALUE FROM %1 WHERE %2 = :uid")
                                       .arg(tableName_, userColumn_));
            q.setParam(QStringLiteral("uid"), fromUserId);
            q.open();
            for (q.first(); !q.eof(); q.next())
                rows.push_back({q.field(0).asString(), q.field(1).asInteger(), q.field(2).asString()});
        }
        DeleteUserCfgItems(toUserId);
        db::Query ins(database_, QStringLiteral("INSERT INTO %1 (%2, ITEMNAME, PARTNO, ITEMVALUE) VALUES (:uid, :name, :part, :value)")
                                     .arg(tableName_, userColumn_));
        ins.setParam(QStringLiteral("uid"), toUserId);
        for (const Row& r : rows) {
            ins.setParam(QStringLiteral("name"), r.name);
            ins.setParam(QStringLiteral("part"), r.part);
            ins.setParam(QStringLiteral("value"), r.value);
            ins.execSql();
        }
    });
}

}  // namespace core
