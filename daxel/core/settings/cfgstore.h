#pragma once
// The settings registry: per-user and per-form settings under dotted keys
// ("J Novak.FSDPFB24.EditZoom"). Registering keeps a value already present; reading a key
// never registered is reported as an unexpected situation.

#include "daxel/core/shell/valueobjects.h"
#include "platform/ui/iuserdialogs.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace daxel::cfg {

class TCfgStore {
public:
    explicit TCfgStore(ui::IUserDialogs& dialogs) : dialogs_(dialogs) {}
    virtual ~TCfgStore() = default;

    virtual void RegisterString(const QStringList& path, const QString& name, const QString& def);
    virtual void RegisterInteger(const QStringList& path, const QString& name, qint32 def);
    virtual void RegisterBoolean(const QStringList& path, const QString& name, bool def);
    virtual void WriteString(const QStringList& path, const QString& name, const QString& value);
    virtual void WriteInteger(const QStringList& path, const QString& name, qint32 value);
    virtual void WriteBoolean(const QStringList& path, const QString& name, bool value);

    static QString MakeKey(const QStringList& path, const QString& name);
    TValueObject* LocateObject(const QStringList& path, const QString& name);
    QString ReadString(const QStringList& path, const QString& name);
    qint32 ReadInteger(const QStringList& path, const QString& name);
    bool ReadBoolean(const QStringList& path, const QString& name);

protected:
    // Adds the key with the object unless present (then the object is dropped).
    void add(const QString& key, std::unique_ptr<TValueObject> object);
    TValueObject* find(const QString& key);

    ui::IUserDialogs& dialogs_;

private:
    std::map<QString, std::unique_ptr<TValueObject>> values_;
};

class TCfgHandle {
public:
    explicit TCfgHandle(TCfgStore& store) : Store(store) {}

    // Appends levels; a name's own "." become blanks so the key keeps its shape.
    void EnterLevel(const QStringList& names);
    const QStringList& path() const { return path_; }

    void RegisterString(const QString& name, const QString& def) { Store.RegisterString(path_, name, def); }
    void RegisterInteger(const QString& name, qint32 def) { Store.RegisterInteger(path_, name, def); }
    void RegisterBoolean(const QString& name, bool def) { Store.RegisterBoolean(path_, name, def); }
    QString ReadString(const QString& name) { return Store.ReadString(path_, name); }
    qint32 ReadInteger(const QString& name) { return Store.ReadInteger(path_, name); }
    bool ReadBoolean(const QString& name) { return Store.ReadBoolean(path_, name); }
    void WriteString(const QString& name, const QString& v) { Store.WriteString(path_, name, v); }
    void WriteInteger(const QString& name, qint32 v) { Store.WriteInteger(path_, name, v); }
    void WriteBoolean(const QString& name, bool v) { Store.WriteBoolean(path_, name, v); }

    TCfgStore& Store;

private:
    QStringList path_;
};

}  // namespace daxel::cfg
