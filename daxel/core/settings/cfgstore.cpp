#include "daxel/core/settings/cfgstore.h"

#include "daxel/core/shell/messages.h"

namespace daxel::cfg {

QString TCfgStore::MakeKey(const QStringList& path, const QString& name)
{
    return path.join(u'.') + u'.' + name;
}

void TCfgStore::add(const QString& key, std::unique_ptr<TValueObject> object)
{
    values_.try_emplace(key, std::move(object));
}

TValueObject* TCfgStore::find(const QString& key)
{
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : it->second.get();
}

void TCfgStore::RegisterString(const QStringList& path, const QString& name, const QString& def)
{
    add(MakeKey(path, name), std::make_unique<TStringObject>(def));
}

void TCfgStore::RegisterInteger(const QStringList& path, const QString& name, qint32 def)
{
    add(MakeKey(path, name), std::make_unique<TIntegerObject>(def));
}

void TCfgStore::RegisterBoolean(const QStringList& path, const QString& name, bool def)
{
    add(MakeKey(path, name), std::make_unique<TBooleanObject>(def));
}

TValueObject* TCfgStore::LocateObject(const QStringList& path, const QString& name)
{
    const QString key = MakeKey(path, name);
    TValueObject* object = find(key);
    if (!object)
        ShowUnexpectedError(dialogs_, QStringLiteral("CfgStore.LocateObject: klic ") + key + QStringLiteral(" nenalezen "));
    return object;
}

void TCfgStore::WriteString(const QStringList& path, const QString& name, const QString& value)
{
    if (auto* o = dynamic_cast<TStringObject*>(LocateObject(path, name)))
        o->Value = value;
}

void TCfgStore::WriteInteger(const QStringList& path, const QString& name, qint32 value)
{
    if (auto* o = dynamic_cast<TIntegerObject*>(LocateObject(path, name)))
        o->Value = value;
}

void TCfgStore::WriteBoolean(const QStringList& path, const QString& name, bool value)
{
    if (auto* o = dynamic_cast<TBooleanObject*>(LocateObject(path, name)))
        o->Value = value;
}

QString TCfgStore::ReadString(const QStringList& path, const QString& name)
{
    auto* o = dynamic_cast<TStringObject*>(LocateObject(path, name));
    return o ? o->Value : QString();
}

qint32 TCfgStore::ReadInteger(const QStringList& path, const QString& name)
{
    auto* o = dynamic_cast<TIntegerObject*>(LocateObject(path, name));
    return o ? o->Value : 0;
}

bool TCfgStore::ReadBoolean(const QStringList& path, const QString& name)
{
    auto* o = dynamic_cast<TBooleanObject*>(LocateObject(path, name));
    return o && o->Value;
}

void TCfgHandle::EnterLevel(const QStringList& names)
{
    for (QString name : names)
        path_ << name.replace(u'.', u' ');
}

}  // namespace daxel::cfg
