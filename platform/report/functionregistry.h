#pragma once
// Functions a report's expressions and script may call, registered by declaration as the
// designer lists them. The engine's own helpers are here; the outputs window adds its own.

#include <QString>
#include <QVariant>

#include <functional>
#include <map>

namespace report {

using ScriptFunction = std::function<QVariant(const QVariantList& args)>;

struct RegisteredFunction {
    QString name;
    QString declaration;     // e.g. "function Slovom(Number: Longint): string;"
    QString description;
    QString category;
    ScriptFunction call;
};

class FunctionRegistry {
public:
    // A registry with the engine's built-in helpers (FormatFloat, Copy, IIF ...).
    static FunctionRegistry withBuiltins();

    // Registers or replaces a function; its name is read from the declaration.
    void add(const QString& declaration, const QString& description, const QString& category, ScriptFunction fn);
    const RegisteredFunction* find(const QString& name) const;   // case-insensitive
    std::vector<const RegisteredFunction*> inCategory(const QString& category) const;   // in order of registration

    static QString nameOfDeclaration(const QString& declaration);

private:
    std::map<QString, RegisteredFunction> byName_;   // key: upper-case name
    std::vector<QString> order_;
};

// Delphi's FormatFloat for the masks templates use: "#,##0.00", sections "pos;neg;zero",
// blank as thousands separator and comma as decimal separator.
QString formatFloat(const QString& mask, double value);

// A value as a memo shows it: whole numbers without decimals, others with a decimal comma,
// dates as dd.MM.yyyy, Booleans as True/False, Null as nothing.
QString displayText(const QVariant& value);

}  // namespace report
