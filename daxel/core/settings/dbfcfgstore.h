#pragma once
// The settings in the table DXCFG of the settings folder.

#include "daxel/core/settings/dbcfgstore.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

namespace daxel::cfg {

class TDbfCfgStore : public TDBCfgStore {
public:
    // Throws EDbFileNotFound (after its warning) when the table is missing.
    TDbfCfgStore(const QString& tableName, const QString& folder, ui::IUserDialogs& dialogs);

    bool ReadValue(const QStringList& path, const QString& name, QString& value) override;
    void WriteValue(const QStringList& path, const QString& name, const QString& value) override;

private:
    bool locate(const QString& key);

    db::Database database_;
    db::Table table_;
};

class TCfgConnection {
public:
    virtual ~TCfgConnection() = default;
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual std::unique_ptr<TCfgStore> CreateCfgStore() = 0;
};

class TDbfCfgConnection : public TCfgConnection {
public:
    TDbfCfgConnection(const QString& folder, ui::IUserDialogs& dialogs) : folder_(folder), dialogs_(dialogs) {}
    void Connect() override {}
    void Disconnect() override {}
    std::unique_ptr<TCfgStore> CreateCfgStore() override;

private:
    QString folder_;
    ui::IUserDialogs& dialogs_;
};

}  // namespace daxel::cfg
