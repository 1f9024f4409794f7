#pragma once
// A money value attached to an item of an owning string list.

#include "common/currency.h"

namespace core {

class TCurrencyObject {
public:
    explicit TCurrencyObject(common::Currency value) : FValue(value) {}
    common::Currency FValue;
};

}  // namespace core
