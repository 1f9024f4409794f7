#include "registrystore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <stdexcept>

namespace shell {

namespace {

QString& overrideFile()
{
    static QString file;
    return file;
}

// "Software\Zelk\Mesalo" and the value name as an INI group path.
QString settingsKey(const QString& key, const QString& name)
{
    QString path = key;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return name.isEmpty() ? path : path + QLatin1Char('/') + name;
}

}  // namespace

RegistryStore::RegistryStore() : file_(localMachineFile()) {}

RegistryStore::RegistryStore(const QString& iniFile) : file_(iniFile) {}

void RegistryStore::setLocalMachineFile(const QString& iniFile)
{
    overrideFile() = iniFile;
}

QString RegistryStore::localMachineFile()
{
    if (!overrideFile().isEmpty())
        return overrideFile();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Zelk/registry-hklm.ini"));
}

bool RegistryStore::keyExists(const QString& key) const
{
    QSettings s(file_, QSettings::IniFormat);
    const QString group = settingsKey(key, QString());
    for (const QString& k : s.allKeys())
        if (k.startsWith(group + QLatin1Char('/'), Qt::CaseInsensitive))
            return true;
    return false;
}

bool RegistryStore::valueExists(const QString& key, const QString& name) const
{
    return read(key, name).isValid();
}

QVariant RegistryStore::read(const QString& key, const QString& name) const
{
    QSettings s(file_, QSettings::IniFormat);
    return s.value(settingsKey(key, name));
}

QString RegistryStore::readString(const QString& key, const QString& name, const QString& fallback) const
{
    const QVariant v = read(key, name);
    return v.isValid() ? v.toString() : fallback;
}

int RegistryStore::readInteger(const QString& key, const QString& name, int fallback) const
{
    const QVariant v = read(key, name);
    bool ok = false;
    const int n = v.toInt(&ok);
    return v.isValid() && ok ? n : fallback;
}

bool RegistryStore::readBool(const QString& key, const QString& name, bool fallback) const
{
    const QVariant v = read(key, name);
    if (!v.isValid())
        return fallback;
    const QString t = v.toString().trimmed();
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t.toInt() != 0;
}

void RegistryStore::write(const QString& key, const QString& name, const QVariant& value)
{
    QDir().mkpath(QFileInfo(file_).absolutePath());
    QSettings s(file_, QSettings::IniFormat);
    s.setValue(settingsKey(key, name), value);
    s.sync();
    if (s.status() != QSettings::NoError)
        throw std::runtime_error(QStringLiteral("Do súboru nastavení %1 nie je možné zapisovať.").arg(file_).toStdString());
}

void RegistryStore::writeString(const QString& key, const QString& name, const QString& value)
{
    write(key, name, value);
}

void RegistryStore::writeInteger(const QString& key, const QString& name, int value)
{
    write(key, name, value);
}

void RegistryStore::writeBool(const QString& key, const QString& name, bool value)
{
    // The registry keeps Booleans as 0/1 numbers.
    write(key, name, value ? 1 : 0);
}

}  // namespace shell
