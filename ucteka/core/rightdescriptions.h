#pragma once
// The descriptions of all right codes (the main data module's PopisPravaSL): sorted by code
// without regard to case, filled when the users-and-rights editor is created.

#include "ucteka/core/popisprava.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <map>

class RightDescriptions {
public:
    // Nothing when the code is already registered.
    void RegisterRightDescription(const QString& code, const QString& description, bool viewing,
                                  std::initializer_list<TTypPravo> roles);
    void RegisterRightDescription(const QString& code, const QString& description, bool viewing,
                                  const std::vector<TTypPravo>& roles);
    // The whole rights catalogue, in registration order.
    void BuildRightDescriptions();
    void FreeRightDescriptions() { items_.clear(); order_.clear(); }

    const TPopisPrava* find(const QString& code) const;
    int count() const { return int(items_.size()); }
    const QStringList& codes() const { return order_; }   // in registration order

private:
    std::map<QString, TPopisPrava> items_;   // upper-case code -> description
    QStringList order_;
};
