#include "daxel/core/settings/dbcfgstore.h"

namespace daxel::cfg {

void TDBCfgStore::RegisterString(const QStringList& path, const QString& name, const QString& def)
{
    QString stored;
    TCfgStore::RegisterString(path, name, ReadValue(path, name, stored) ? stored : def);
}

void TDBCfgStore::RegisterInteger(const QStringList& path, const QString& name, qint32 def)
{
    QString stored;
    bool ok = false;
    qint32 value = def;
    if (ReadValue(path, name, stored)) {
        const qint32 read = stored.trimmed().toInt(&ok);
        if (ok)
            value = read;
    }
    TCfgStore::RegisterInteger(path, name, value);
}

void TDBCfgStore::RegisterBoolean(const QStringList& path, const QString& name, bool def)
{
    QString stored;
    TCfgStore::RegisterBoolean(path, name, ReadValue(path, name, stored) ? stored != u"0" : def);
}

void TDBCfgStore::WriteString(const QStringList& path, const QString& name, const QString& value)
{
    TCfgStore::WriteString(path, name, value);
    WriteValue(path, name, value);
}

void TDBCfgStore::WriteInteger(const QStringList& path, const QString& name, qint32 value)
{
    TCfgStore::WriteInteger(path, name, value);
    WriteValue(path, name, QString::number(value));
}

void TDBCfgStore::WriteBoolean(const QStringList& path, const QString& name, bool value)
{
    TCfgStore::WriteBoolean(path, name, value);
    WriteValue(path, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace daxel::cfg
