#pragma once
// A floating column presented as a six-decimal amount. The engine has no Currency6 field
// type, so this wraps a db::Field: reads round the stored double to six decimals, writes
// store the amount's double.

#include "common/currency6.h"
#include "db/field.h"

namespace core {

class TCurrency6Field {
public:
    // Empties the display format so the value shows unformatted, as the field class did.
    explicit TCurrency6Field(db::Field& field);

    db::Field& field() const { return *field_; }

    common::Currency6 Value() const;
    void setValue(common::Currency6 v);
    common::Currency6 AsCurrency6() const { return Value(); }
    void setAsCurrency6(common::Currency6 v) { setValue(v); }

    // The variant view: readers see the rounded six-decimal value; a null stays null.
    db::Value asVariant() const;
    void setAsVariant(const db::Value& v);

private:
    db::Field* field_;
};

// The AsCurrency6 property every field has.
common::Currency6 AsCurrency6(const db::Field& field);
void SetAsCurrency6(db::Field& field, common::Currency6 v);

}  // namespace core
