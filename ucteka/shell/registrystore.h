#pragma once
// The values other programs of the maker keep in the local machine's registry
// ("Software\Zelk\Fiskal", "Software\Zelk\Mesalo" ...), held in an INI file under the
// user's configuration folder with the same key paths, so that the same keys and value
// names reach the same values.

#include <QString>
#include <QVariant>

namespace shell {

class RegistryStore {
public:
    // The local machine's store (the file set below, else Zelk/registry-hklm.ini in the
    // user's configuration folder).
    RegistryStore();
    explicit RegistryStore(const QString& iniFile);

    // Tests and the program folder's portable set-up point the store elsewhere.
    static void setLocalMachineFile(const QString& iniFile);
    static QString localMachineFile();

    const QString& fileName() const { return file_; }

    // key: a registry path such as "Software\Zelk\Mesalo"; name: the value's name.
    bool keyExists(const QString& key) const;
    bool valueExists(const QString& key, const QString& name) const;
    QString readString(const QString& key, const QString& name, const QString& fallback = QString()) const;
    int readInteger(const QString& key, const QString& name, int fallback = 0) const;
    bool readBool(const QString& key, const QString& name, bool fallback = false) const;
    // Writes and flushes; throws std::runtime_error when the file cannot be written.
    void writeString(const QString& key, const QString& name, const QString& value);
    void writeInteger(const QString& key, const QString& name, int value);
    void writeBool(const QString& key, const QString& name, bool value);

private:
    QVariant read(const QString& key, const QString& name) const;
    void write(const QString& key, const QString& name, const QVariant& value);

    QString file_;
};

}  // namespace shell
