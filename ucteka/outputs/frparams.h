#pragma once
// Report parameters and variables as the outputs window hands them to a template: the value
// kinds are told apart because text becomes a quoted literal while numbers and flags stay
// expressions that evaluate to themselves.

#include "common/currency.h"
#include "platform/report/variablelist.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <type_traits>

namespace outputs {

class FrValue {
public:
    FrValue(const QString& text) : kind_(Kind::Text), text_(text) {}
    FrValue(const char* text) : kind_(Kind::Text), text_(QString::fromUtf8(text)) {}
    FrValue(bool flag) : kind_(Kind::Expression), text_(flag ? QStringLiteral("True") : QStringLiteral("False")) {}
    FrValue(int n) : kind_(Kind::Expression), text_(QString::number(n)) {}
    FrValue(qint64 n) : kind_(Kind::Expression), text_(QString::number(n)) {}
    FrValue(double x);
    FrValue(common::Currency amount);   // four decimals, as currency values are written
    // An 8-bit text of the older string kind: always quoted, even when it begins with "'".
    static FrValue ansi(const QString& text) { FrValue v(text); v.kind_ = Kind::AnsiText; return v; }

    // The expression text stored in the variable list.
    QString expression() const;

private:
    enum class Kind { Text, AnsiText, Expression };
    Kind kind_;
    QString text_;
};

// Adds the variable under the category (made at the end when missing). A text that already
// begins with an apostrophe is taken as quoted by the caller.
void AddFrParam(report::VariableList& list, const QString& category, const QString& name, const FrValue& value);

// The same for the older pack's parameters; in developer mode `developerWarning` is given and
// hears of a name that already stands in the list (its first entry is not checked).
void AddSestPar(report::VariableList& list, const QString& category, const QString& name, const FrValue& value,
                const std::function<void(const QString&)>& developerWarning = {});

}  // namespace outputs
