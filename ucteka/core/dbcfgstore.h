#pragma once
// A configuration store over a table of rows (user, ITEMNAME, PARTNO, ITEMVALUE): a value
// text is cut into quoted parts that fit the value column, so leading and trailing blanks
// survive the padding of the column.

#include "common/cachedcfgstore.h"

#include <QStringList>

namespace db {
class Database;
}

namespace core {

class TDbCfgStore : public common::TCachedCfgStore {
public:
    static constexpr int MaxIdentLength = 20;

    TDbCfgStore(db::Database* database, const QString& tableName);

    // Refuses identifiers longer than 20 characters (ECfgError), leaving nothing behind.
    void RegisterCfgItem(common::TCfgItem* item) override;
    void SaveItem(const QString& ident, const QString& text) override;
    void SaveCachedChanges() override;

    // Hands every stored value to its item. On a read error nothing changes and the
    // error goes to the caller.
    void LoadCfgFromDatabase();

    qint32 UserID() const { return userId_; }
    void setUserID(qint32 id);   // makes the store per-user
    bool usesUserID() const { return useUserId_; }
    const QString& userColumn() const { return userColumn_; }
    const QString& tableName() const { return tableName_; }
    int valueWidth() const { return valueWidth_; }   // 0 until the first load

    void DeleteUserCfgItems(qint32 userIdToDelete);
    void GetUserIDList(QStringList& userIdList);
    void CopyUserCfgItems(qint32 fromUserId, qint32 toUserId);

protected:
    QString userColumn_ = QStringLiteral("UserID");

private:
    void requireUserID(const char* op) const;
    template <class F> void inTransaction(F&& work);

    db::Database* database_;
    QString tableName_;
    qint32 userId_ = 0;
    bool useUserId_ = false;
    int valueWidth_ = 0;
};

}  // namespace core
