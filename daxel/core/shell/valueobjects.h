#pragma once
// Value holders of the settings registry.

#include <QString>

namespace daxel {

struct TValueObject {
    virtual ~TValueObject() = default;
};
struct TStringObject : TValueObject {
    explicit TStringObject(QString v) : Value(std::move(v)) {}
    QString Value;
};
struct TIntegerObject : TValueObject {
    explicit TIntegerObject(qint32 v) : Value(v) {}
    qint32 Value;
};
struct TBooleanObject : TValueObject {
    explicit TBooleanObject(bool v) : Value(v) {}
    bool Value;
};

}  // namespace daxel
