#pragma once
// The settings registry kept in a table: registering reads the stored text, setting writes
// it through at once.

#include "daxel/core/settings/cfgstore.h"

namespace daxel::cfg {

class TDBCfgStore : public TCfgStore {
public:
    using TCfgStore::TCfgStore;

    void RegisterString(const QStringList& path, const QString& name, const QString& def) override;
    void RegisterInteger(const QStringList& path, const QString& name, qint32 def) override;
    void RegisterBoolean(const QStringList& path, const QString& name, bool def) override;
    void WriteString(const QStringList& path, const QString& name, const QString& value) override;
    void WriteInteger(const QStringList& path, const QString& name, qint32 value) override;
    void WriteBoolean(const QStringList& path, const QString& name, bool value) override;

    virtual bool ReadValue(const QStringList& path, const QString& name, QString& value) = 0;
    virtual void WriteValue(const QStringList& path, const QString& name, const QString& value) = 0;
};

}  // namespace daxel::cfg
