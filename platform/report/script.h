#pragma once
// A small Pascal-subset interpreter for report expressions and scripts: literals (texts with
// doubled apostrophes), <variable> and [Dataset."field"] references, arithmetic, comparison,
// and/or/not, calls, property assignment, if/then/else, begin/end and event procedures.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace report {

class FunctionRegistry;
struct ScriptNode;

// What a running report offers to its expressions. Lookups report whether the name exists.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual bool variable(const QString& name, QVariant& value) = 0;          // <name>
    virtual bool field(const QString& dataset, const QString& field, QVariant& value) = 0;
    virtual bool property(const QStringList& path, QVariant& value) { Q_UNUSED(path); Q_UNUSED(value); return false; }
    virtual bool setProperty(const QStringList& path, const QVariant& value) { Q_UNUSED(path); Q_UNUSED(value); return false; }
};

struct ScriptContext {
    ScriptHost* host = nullptr;
    const FunctionRegistry* functions = nullptr;
    QHash<QString, QVariant> locals;    // script variables assigned by name (upper-case keys)
};

// One parsed expression; cheap to copy and evaluate many times.
class Expression {
public:
    Expression() = default;
    // Throws ReportError with a Slovak message (line counted from 1 within the text).
    static Expression parse(const QString& text);
    QVariant evaluate(ScriptContext& ctx) const;
    bool isEmpty() const { return !root_; }

private:
    std::shared_ptr<const ScriptNode> root_;
};

// A memo's text: literal parts and [expression] parts, compiled once.
class TextTemplate {
public:
    static TextTemplate parse(const QString& text);
    QString evaluate(ScriptContext& ctx, const QString& displayFormat = {}) const;
    bool isConstant() const { return parts_.size() <= 1 && (parts_.empty() || parts_[0].expr.isEmpty()); }

private:
    struct Part {
        QString literal;
        Expression expr;
    };
    std::vector<Part> parts_;
};

// A script: procedures and an optional main block.
class Script {
public:
    static Script parse(const QString& source);   // throws ReportError naming the line
    bool hasProcedure(const QString& name) const { return procedures_.contains(name.toUpper()); }
    QStringList procedureNames() const;
    void call(const QString& procedure, ScriptContext& ctx) const;   // unknown names do nothing
    void runMain(ScriptContext& ctx) const;

private:
    QHash<QString, std::shared_ptr<const ScriptNode>> procedures_;
    std::shared_ptr<const ScriptNode> main_;
};

// A text as a Pascal literal: between apostrophes, inner apostrophes doubled.
QString quotedLiteral(const QString& text);

}  // namespace report
