#pragma once
// A text attached to an item of an owning string list.

#include <QString>

namespace core {

class TStringObject {
public:
    explicit TStringObject(const QString& value) : FValue(value) {}
    QString FValue;
};

}  // namespace core
