#pragma once
// The owner of a record class's helper components: it only has to keep their names unique.

#include <QStringList>

namespace core {

class TComponentOwner {
public:
    bool hasComponent(const QString& name) const { return names_.contains(name, Qt::CaseInsensitive); }
    void addComponent(const QString& name) { names_ << name; }
    void removeComponent(const QString& name) { names_.removeOne(name); }

private:
    QStringList names_;
};

// base, or base followed by 1, 2 ... : the first name the owner does not use yet.
QString UniqueComponentName(const TComponentOwner* owner, const QString& baseName);

}  // namespace core
