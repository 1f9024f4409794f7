#include "script.h"

#include "functionregistry.h"
#include "reporterror.h"

#include <QDate>

#include <cmath>

namespace report {

enum class NodeKind {
    Literal, Variable, Field, Name, Call, Unary, Binary,
    Block, Assign, If, CallStmt, Empty
};

struct ScriptNode {
    NodeKind kind;
    QVariant value;              // literal
    QString name;                // operator, variable, function or dataset
    QString extra;               // field name
    QStringList path;            // dotted name
    std::vector<std::shared_ptr<const ScriptNode>> kids;
    int line = 0;
};
using NodePtr = std::shared_ptr<const ScriptNode>;

namespace {

enum class Tok { End, Number, String, Quoted, Ident, Angle, Op };

struct Token {
    Tok kind = Tok::End;
    QString text;
    QVariant number;
    int line = 1;
};

class Lexer {
public:
    explicit Lexer(const QString& s) : s_(s) {}

    std::vector<Token> run()
    {
        std::vector<Token> out;
        for (;;) {
            skipBlanks();
            Token t;
            t.line = line_;
            if (i_ >= s_.size()) {
                out.push_back(t);
                return out;
            }
            const QChar c = s_[i_];
            if (c.isDigit()) {
                lexNumber(t);
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
                lexString(t);
            } else if (c == QLatin1Char('"')) {
                // A field name after Dataset.: "NAZOV"
                const qsizetype end = s_.indexOf(QLatin1Char('"'), i_ + 1);
                if (end < 0 || s_.mid(i_, end - i_).contains(QLatin1Char('\n')))
                    throw ReportError(QStringLiteral("Neukončený názov poľa"), {}, line_);
                t.kind = Tok::Quoted;
                t.text = s_.mid(i_ + 1, end - i_ - 1);
                i_ = end + 1;
            } else if (c.isLetter() || c == QLatin1Char('_')) {
                const qsizetype b = i_;
                while (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == QLatin1Char('_')))
                    ++i_;
                // The system variables Page# and Line# carry the mark in their names.
                if (i_ < s_.size() && s_[i_] == QLatin1Char('#') && (i_ + 1 >= s_.size() || !s_[i_ + 1].isDigit()))
                    ++i_;
                t.kind = Tok::Ident;
                t.text = s_.mid(b, i_ - b);
            } else if (c == QLatin1Char('<') && operandExpected(out) && lexAngle(t)) {
            } else {
                static const char* two[] = {":=", "<>", "<=", ">="};
                t.kind = Tok::Op;
                for (const char* op : two)
                    if (s_.mid(i_, 2) == QLatin1String(op))
                        t.text = QLatin1String(op);
                if (t.text.isEmpty()) {
                    if (!QStringLiteral("+-*/=<>()[],;.:").contains(c))
                        throw ReportError(QStringLiteral("Neočakávaný znak „%1“").arg(c), {}, line_);
                    t.text = c;
                }
                i_ += t.text.size();
            }
            out.push_back(t);
        }
    }

private:
    void skipBlanks()
    {
        while (i_ < s_.size()) {
            const QChar c = s_[i_];
            if (c == QLatin1Char('\n')) {
                ++line_;
                ++i_;
            } else if (c.isSpace()) {
                ++i_;
            } else if (c == QLatin1Char('{')) {
                while (i_ < s_.size() && s_[i_] != QLatin1Char('}'))
                    line_ += s_[i_++] == QLatin1Char('\n');
                ++i_;
            } else if (s_.mid(i_, 2) == QLatin1String("//")) {
                while (i_ < s_.size() && s_[i_] != QLatin1Char('\n'))
                    ++i_;
            } else {
                return;
            }
        }
    }

    // '<' opens a reference where an operand must stand: at the start, after an operator,
    // an opening bracket, a comma or a keyword; after an operand it compares.
    static bool operandExpected(const std::vector<Token>& out)
    {
        if (out.empty())
            return true;
        const Token& p = out.back();
        if (p.kind == Tok::Op)
            return p.text != QLatin1String(")") && p.text != QLatin1String("]");
        if (p.kind == Tok::Ident) {
            static const QStringList kw = {"AND", "OR", "NOT", "XOR", "DIV", "MOD", "IF", "THEN", "ELSE", "BEGIN", "DO", "WHILE"};
            return kw.contains(p.text.toUpper());
        }
        return false;
    }

    bool lexAngle(Token& t)
    {
        qsizetype j = i_ + 1;
        while (j < s_.size() && s_[j] != QLatin1Char('>') && s_[j] != QLatin1Char('<') && s_[j] != QLatin1Char('\n'))
            ++j;
        if (j >= s_.size() || s_[j] != QLatin1Char('>') || j == i_ + 1)
            return false;
        t.kind = Tok::Angle;
        t.text = s_.mid(i_ + 1, j - i_ - 1);
        i_ = j + 1;
        return true;
    }

    void lexNumber(Token& t)
    {
        const qsizetype b = i_;
        bool real = false;
        while (i_ < s_.size() && s_[i_].isDigit())
            ++i_;
        if (i_ + 1 < s_.size() && s_[i_] == QLatin1Char('.') && s_[i_ + 1].isDigit()) {
            real = true;
            ++i_;
            while (i_ < s_.size() && s_[i_].isDigit())
                ++i_;
        }
        if (i_ < s_.size() && (s_[i_] == QLatin1Char('e') || s_[i_] == QLatin1Char('E'))) {
            qsizetype j = i_ + 1;
            if (j < s_.size() && (s_[j] == QLatin1Char('+') || s_[j] == QLatin1Char('-')))
                ++j;
            if (j < s_.size() && s_[j].isDigit()) {
                real = true;
                i_ = j;
                while (i_ < s_.size() && s_[i_].isDigit())
                    ++i_;
            }
        }
        t.kind = Tok::Number;
        const QString text = s_.mid(b, i_ - b);
        bool ok = false;
        const qlonglong n = real ? 0 : text.toLongLong(&ok);
        t.number = ok ? QVariant(n) : QVariant(text.toDouble());
    }

    // Texts: 'it''s' with doubled apostrophes, joined with #13-style character codes.
    void lexString(Token& t)
    {
        t.kind = Tok::String;
        QString out;
        while (i_ < s_.size() && (s_[i_] == QLatin1Char('\'') || s_[i_] == QLatin1Char('#'))) {
            if (s_[i_] == QLatin1Char('#')) {
                const qsizetype b = ++i_;
                while (i_ < s_.size() && s_[i_].isDigit())
                    ++i_;
                if (i_ == b)
                    throw ReportError(QStringLiteral("Chybný kód znaku za „#“"), {}, line_);
                out += QChar(char16_t(s_.mid(b, i_ - b).toUInt()));
                continue;
            }
            ++i_;
            for (;;) {
                if (i_ >= s_.size() || s_[i_] == QLatin1Char('\n'))
                    throw ReportError(QStringLiteral("Neukončený textový reťazec"), {}, line_);
                if (s_[i_] == QLatin1Char('\'')) {
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == QLatin1Char('\'')) {
                        out += QLatin1Char('\'');
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                out += s_[i_++];
            }
        }
        t.text = out;
    }

    const QString& s_;
    qsizetype i_ = 0;
    int line_ = 1;
};

class Parser {
public:
    explicit Parser(const QString& text) : toks_(Lexer(text).run()) {}

    bool atEnd() const { return cur().kind == Tok::End; }
    const Token& cur() const { return toks_[pos_]; }
    bool isOp(const char* op) const { return cur().kind == Tok::Op && cur().text == QLatin1String(op); }
    bool isWord(const char* w) const { return cur().kind == Tok::Ident && cur().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; }

    [[noreturn]] void fail(const QString& expected) const
    {
        const QString found = atEnd() ? QStringLiteral("koniec textu") : QStringLiteral("„%1“").arg(cur().kind == Tok::String ? cur().text : cur().kind == Tok::Number ? cur().number.toString() : cur().text);
        throw ReportError(QStringLiteral("Očakáva sa %1, nájdené %2").arg(expected, found), {}, cur().line);
    }
    void expectOp(const char* op)
    {
        if (!isOp(op))
            fail(QStringLiteral("„%1“").arg(QLatin1String(op)));
        ++pos_;
    }
    void expectWord(const char* w)
    {
        if (!isWord(w))
            fail(QStringLiteral("„%1“").arg(QLatin1String(w)));
        ++pos_;
    }
    QString ident()
    {
        if (cur().kind != Tok::Ident)
            fail(QStringLiteral("identifikátor"));
        return toks_[pos_++].text;
    }

    static NodePtr make(NodeKind k, int line, QString name = {}, std::vector<NodePtr> kids = {})
    {
        auto n = std::make_shared<ScriptNode>();
        n->kind = k;
        n->line = line;
        n->name = std::move(name);
        n->kids = std::move(kids);
        return n;
    }

    // Pascal precedence: relations lowest, then + - or xor, then * / div mod and, then unary.
    NodePtr expression()
    {
        // Nesting is bounded so a damaged template cannot exhaust the stack.
        if (++depth_ > MaxDepth)
            throw ReportError(QStringLiteral("Výraz je príliš vnorený"), {}, cur().line);
        NodePtr l = expressionBody();
        --depth_;
        return l;
    }
    NodePtr expressionBody()
    {
        NodePtr l = simple();
        while (cur().kind == Tok::Op && QStringList({"=", "<>", "<", ">", "<=", ">="}).contains(cur().text)) {
            const Token op = toks_[pos_++];
            l = make(NodeKind::Binary, op.line, op.text, {l, simple()});
        }
        return l;
    }
    NodePtr simple()
    {
        NodePtr l = term();
        for (;;) {
            QString op;
            if (isOp("+") || isOp("-"))
                op = cur().text;
            else if (isWord("or") || isWord("xor"))
                op = cur().text.toLower();
            else
                return l;
            const int line = cur().line;
            ++pos_;
            l = make(NodeKind::Binary, line, op, {l, term()});
        }
    }
    NodePtr term()
    {
        NodePtr l = factor();
        for (;;) {
            QString op;
            if (isOp("*") || isOp("/"))
                op = cur().text;
            else if (isWord("div") || isWord("mod") || isWord("and"))
                op = cur().text.toLower();
            else
                return l;
            const int line = cur().line;
            ++pos_;
            l = make(NodeKind::Binary, line, op, {l, factor()});
        }
    }
    NodePtr factor()
    {
        const Token t = cur();
        if (isWord("not") || isOp("-") || isOp("+")) {
            ++pos_;
            if (++depth_ > MaxDepth)
                throw ReportError(QStringLiteral("Výraz je príliš vnorený"), {}, t.line);
            NodePtr operand = factor();
            --depth_;
            return make(NodeKind::Unary, t.line, t.text.toLower(), {operand});
        }
        if (t.kind == Tok::Number || t.kind == Tok::String) {
            ++pos_;
            auto n = std::make_shared<ScriptNode>();
            n->kind = NodeKind::Literal;
            n->line = t.line;
            n->value = t.kind == Tok::Number ? t.number : QVariant(t.text);
            return n;
        }
        if (t.kind == Tok::Angle) {
            ++pos_;
            return reference(t.text, t.line);
        }
        if (isOp("(") || isOp("[")) {
            const bool square = isOp("[");
            ++pos_;
            NodePtr e = expression();
            expectOp(square ? "]" : ")");
            return e;
        }
        if (t.kind == Tok::Ident)
            return designator(false);
        fail(QStringLiteral("výraz"));
    }

    // <name> is a variable, <Dataset."field"> a field.
    static NodePtr reference(const QString& text, int line)
    {
        const qsizetype q = text.indexOf(QLatin1String(".\""));
        if (q > 0 && text.endsWith(QLatin1Char('"'))) {
            auto n = make(NodeKind::Field, line, text.left(q).trimmed());
            std::const_pointer_cast<ScriptNode>(n)->extra = text.mid(q + 2, text.size() - q - 3);
            return n;
        }
        return make(NodeKind::Variable, line, text.trimmed());
    }

    // Dataset."field", a dotted name, or a call with arguments.
    NodePtr designator(bool statement)
    {
        const int line = cur().line;
        QStringList path{ident()};
        while (isOp(".")) {
            ++pos_;
            if (cur().kind == Tok::Quoted && path.size() == 1) {
                auto n = make(NodeKind::Field, line, path[0]);
                std::const_pointer_cast<ScriptNode>(n)->extra = toks_[pos_++].text;
                return n;
            }
            path << ident();
        }
        std::vector<NodePtr> args;
        bool call = false;
        if (isOp("(")) {
            call = true;
            ++pos_;
            if (!isOp(")")) {
                args.push_back(expression());
                while (isOp(",")) {
                    ++pos_;
                    args.push_back(expression());
                }
            }
            expectOp(")");
        }
        auto n = make(call ? NodeKind::Call : (statement ? NodeKind::CallStmt : NodeKind::Name), line, path.join(QLatin1Char('.')), std::move(args));
        std::const_pointer_cast<ScriptNode>(n)->path = path;
        return n;
    }

    NodePtr statement()
    {
        const int line = cur().line;
        if (++depth_ > MaxDepth)
            throw ReportError(QStringLiteral("Príkazy sú príliš vnorené"), {}, line);
        NodePtr s = statementBody(line);
        --depth_;
        return s;
    }
    NodePtr statementBody(int line)
    {
        if (isWord("begin")) {
            ++pos_;
            std::vector<NodePtr> list;
            while (!isWord("end")) {
                if (atEnd())
                    fail(QStringLiteral("„end“"));
                list.push_back(statement());
                if (!isOp(";"))
                    break;
                ++pos_;
            }
            expectWord("end");
            return make(NodeKind::Block, line, {}, std::move(list));
        }
        if (isWord("if")) {
            ++pos_;
            NodePtr cond = expression();
            expectWord("then");
            NodePtr then = statement();
            std::vector<NodePtr> kids{cond, then};
            if (isWord("else")) {
                ++pos_;
                kids.push_back(statement());
            }
            return make(NodeKind::If, line, {}, std::move(kids));
        }
        if (isOp(";") || isWord("end") || isWord("else") || atEnd())
            return make(NodeKind::Empty, line);
        NodePtr target = designator(true);
        if (isOp(":=")) {
            if (target->kind == NodeKind::Field || target->kind == NodeKind::Call)
                fail(QStringLiteral("príkaz"));
            ++pos_;
            auto n = make(NodeKind::Assign, line, target->name, {expression()});
            std::const_pointer_cast<ScriptNode>(n)->path = target->path;
            return n;
        }
        if (target->kind == NodeKind::Field)
            fail(QStringLiteral("príkaz"));
        if (target->kind == NodeKind::Name)
            std::const_pointer_cast<ScriptNode>(target)->kind = NodeKind::CallStmt;
        else if (target->kind == NodeKind::Call)
            std::const_pointer_cast<ScriptNode>(target)->kind = NodeKind::CallStmt;
        return target;
    }

    // var declarations of a procedure are read and dropped: values are dynamically typed.
    void skipVarSection()
    {
        if (!isWord("var"))
            return;
        ++pos_;
        while (cur().kind == Tok::Ident && !isWord("begin")) {
            while (!isOp(";") && !atEnd())
                ++pos_;
            expectOp(";");
        }
    }

    void program(QHash<QString, NodePtr>& procs, NodePtr& main)
    {
        while (!atEnd()) {
            if (isWord("procedure") || isWord("function")) {
                ++pos_;
                const QString name = ident();
                if (isOp("(")) {
                    int depth = 0;
                    do {
                        if (atEnd())
                            fail(QStringLiteral("„)“"));
                        depth += isOp("(") - isOp(")");
                        ++pos_;
                    } while (depth > 0);
                }
                if (isOp(":")) {
                    ++pos_;
                    ident();
                }
                expectOp(";");
                skipVarSection();
                procs.insert(name.toUpper(), statement());
                expectOp(";");
            } else if (isWord("var")) {
                skipVarSection();
            } else if (isWord("begin")) {
                main = statement();
                if (isOp(".") || isOp(";"))
                    ++pos_;
            } else {
                fail(QStringLiteral("„procedure“ alebo „begin“"));
            }
        }
    }

private:
    static constexpr int MaxDepth = 200;
    std::vector<Token> toks_;
    size_t pos_ = 0;
    int depth_ = 0;
};

bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}
bool isInteger(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::ULongLong;
}

[[noreturn]] void runtimeError(const ScriptNode& n, const QString& message)
{
    throw ReportError(message, {}, n.line);
}

int compareValues(const QVariant& a, const QVariant& b)
{
    if (a.isNull() && b.isNull())
        return 0;
    if ((isNumeric(a) || a.isNull()) && (isNumeric(b) || b.isNull())) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) {
        const qint64 x = a.toDate().toJulianDay(), y = b.toDate().toJulianDay();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // A number compared with a text that holds a number compares as numbers.
    if (isNumeric(a) || isNumeric(b)) {
        bool ok1 = false, ok2 = false;
        const double x = a.toString().toDouble(&ok1), y = b.toString().toDouble(&ok2);
        if (ok1 && ok2)
            return x < y ? -1 : x > y ? 1 : 0;
    }
    return QString::compare(displayText(a), displayText(b));
}

QVariant evalNode(const ScriptNode& n, ScriptContext& ctx);

QVariant binary(const ScriptNode& n, ScriptContext& ctx)
{
    const QString& op = n.name;
    if (op == QLatin1String("and") || op == QLatin1String("or")) {
        const QVariant l = evalNode(*n.kids[0], ctx);
        if (isInteger(l) && op == QLatin1String("and")) {
            const QVariant r = evalNode(*n.kids[1], ctx);
            if (isInteger(r))
                return QVariant(l.toLongLong() & r.toLongLong());
            return l.toBool() && r.toBool();
        }
        // Short-circuit as the templates' guards (not IsNull and ...) expect.
        if (op == QLatin1String("and"))
            return l.toBool() ? QVariant(evalNode(*n.kids[1], ctx).toBool()) : QVariant(false);
        return l.toBool() ? QVariant(true) : QVariant(evalNode(*n.kids[1], ctx).toBool());
    }
    const QVariant a = evalNode(*n.kids[0], ctx);
    const QVariant b = evalNode(*n.kids[1], ctx);
    if (op == QLatin1String("=")) return compareValues(a, b) == 0;
    if (op == QLatin1String("<>")) return compareValues(a, b) != 0;
    if (op == QLatin1String("<")) return compareValues(a, b) < 0;
    if (op == QLatin1String(">")) return compareValues(a, b) > 0;
    if (op == QLatin1String("<=")) return compareValues(a, b) <= 0;
    if (op == QLatin1String(">=")) return compareValues(a, b) >= 0;
    if (op == QLatin1String("xor")) return a.toBool() != b.toBool();
    if (op == QLatin1String("+") && (!(isNumeric(a) || a.isNull()) || !(isNumeric(b) || b.isNull()))) {
        if (a.typeId() == QMetaType::QDate && isNumeric(b))
            return a.toDate().addDays(b.toLongLong());
        return displayText(a) + displayText(b);
    }
    if ((!isNumeric(a) && !a.isNull()) || (!isNumeric(b) && !b.isNull()))
        runtimeError(n, QStringLiteral("Operátor „%1“ potrebuje čísla").arg(op));
    if (op == QLatin1String("div") || op == QLatin1String("mod")) {
        if (b.toLongLong() == 0)
            runtimeError(n, QStringLiteral("Delenie nulou"));
        return op == QLatin1String("div") ? QVariant(a.toLongLong() / b.toLongLong()) : QVariant(a.toLongLong() % b.toLongLong());
    }
    if (op == QLatin1String("/")) {
        if (b.toDouble() == 0)
            runtimeError(n, QStringLiteral("Delenie nulou"));
        return a.toDouble() / b.toDouble();
    }
    const bool ints = (isInteger(a) || a.isNull()) && (isInteger(b) || b.isNull());
    if (op == QLatin1String("+")) return ints ? QVariant(a.toLongLong() + b.toLongLong()) : QVariant(a.toDouble() + b.toDouble());
    if (op == QLatin1String("-")) return ints ? QVariant(a.toLongLong() - b.toLongLong()) : QVariant(a.toDouble() - b.toDouble());
    if (op == QLatin1String("*")) return ints ? QVariant(a.toLongLong() * b.toLongLong()) : QVariant(a.toDouble() * b.toDouble());
    runtimeError(n, QStringLiteral("Neznámy operátor „%1“").arg(op));
}

QVariant callFunction(const ScriptNode& n, ScriptContext& ctx)
{
    const RegisteredFunction* f = ctx.functions ? ctx.functions->find(n.name) : nullptr;
    if (!f || !f->call)
        runtimeError(n, QStringLiteral("Neznáma funkcia „%1“").arg(n.name));
    QVariantList args;
    for (const NodePtr& k : n.kids)
        args << evalNode(*k, ctx);
    try {
        return f->call(args);
    } catch (const ReportError& e) {
        throw ReportError(e.message(), {}, n.line);
    }
}

QVariant evalNode(const ScriptNode& n, ScriptContext& ctx)
{
    switch (n.kind) {
    case NodeKind::Literal:
        return n.value;
    case NodeKind::Variable: {
        QVariant v;
        if (n.name.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0)
            return {};
        if (ctx.host && ctx.host->variable(n.name, v))
            return v;
        runtimeError(n, QStringLiteral("Neznáma premenná „%1“").arg(n.name));
    }
    case NodeKind::Field: {
        QVariant v;
        if (ctx.host && ctx.host->field(n.name, n.extra, v))
            return v;
        runtimeError(n, QStringLiteral("Neznáme pole %1.\"%2\"").arg(n.name, n.extra));
    }
    case NodeKind::Name: {
        const QString upper = n.name.toUpper();
        if (upper == QLatin1String("TRUE")) return true;
        if (upper == QLatin1String("FALSE")) return false;
        if (upper == QLatin1String("NULL") || upper == QLatin1String("NIL")) return {};
        if (auto it = ctx.locals.constFind(upper); it != ctx.locals.cend())
            return *it;
        QVariant v;
        if (ctx.host && ctx.host->property(n.path, v))
            return v;
        if (n.path.size() == 1 && ctx.functions && ctx.functions->find(n.name))
            return callFunction(n, ctx);
        if (n.path.size() == 1 && ctx.host && ctx.host->variable(n.name, v))
            return v;
        runtimeError(n, QStringLiteral("Neznámy identifikátor „%1“").arg(n.name));
    }
    case NodeKind::Call:
        return callFunction(n, ctx);
    case NodeKind::Unary: {
        const QVariant v = evalNode(*n.kids[0], ctx);
        if (n.name == QLatin1String("not"))
            return isInteger(v) ? QVariant(~v.toLongLong()) : QVariant(!v.toBool());
        if (!isNumeric(v) && !v.isNull())
            runtimeError(n, QStringLiteral("Operátor „%1“ potrebuje číslo").arg(n.name));
        if (n.name == QLatin1String("+"))
            return v;
        return isInteger(v) ? QVariant(-v.toLongLong()) : QVariant(-v.toDouble());
    }
    case NodeKind::Binary:
        return binary(n, ctx);
    default:
        runtimeError(n, QStringLiteral("Príkaz nemá hodnotu"));
    }
}

void exec(const ScriptNode& n, ScriptContext& ctx, const QHash<QString, NodePtr>* procs, int depth)
{
    if (depth > 64)
        runtimeError(n, QStringLiteral("Príliš hlboké vnorenie volaní"));
    switch (n.kind) {
    case NodeKind::Block:
        for (const NodePtr& k : n.kids)
            exec(*k, ctx, procs, depth);
        return;
    case NodeKind::If:
        if (evalNode(*n.kids[0], ctx).toBool())
            exec(*n.kids[1], ctx, procs, depth);
        else if (n.kids.size() > 2)
            exec(*n.kids[2], ctx, procs, depth);
        return;
    case NodeKind::Assign: {
        const QVariant v = evalNode(*n.kids[0], ctx);
        if (ctx.host && ctx.host->setProperty(n.path, v))
            return;
        if (n.path.size() == 1) {
            ctx.locals.insert(n.name.toUpper(), v);
            return;
        }
        runtimeError(n, QStringLiteral("Neznámy objekt „%1“").arg(n.name));
    }
    case NodeKind::CallStmt:
        if (procs && n.path.size() == 1 && n.kids.empty())
            if (auto it = procs->constFind(n.name.toUpper()); it != procs->cend()) {
                exec(**it, ctx, procs, depth + 1);
                return;
            }
        callFunction(n, ctx);
        return;
    case NodeKind::Empty:
        return;
    default:
        evalNode(n, ctx);
    }
}

}  // namespace

Expression Expression::parse(const QString& text)
{
    Parser p(text);
    Expression e;
    e.root_ = p.expression();
    if (!p.atEnd())
        p.fail(QStringLiteral("koniec výrazu"));
    return e;
}

QVariant Expression::evaluate(ScriptContext& ctx) const
{
    return root_ ? evalNode(*root_, ctx) : QVariant();
}

TextTemplate TextTemplate::parse(const QString& text)
{
    TextTemplate t;
    QString literal;
    qsizetype i = 0;
    int line = 1;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != QLatin1Char('[')) {
            line += c == QLatin1Char('\n');
            literal += c;
            ++i;
            continue;
        }
        // The matching ']' is found outside texts: [IIF(<a> = ']', 1, 2)] is one expression.
        qsizetype j = i + 1;
        int depth = 1;
        bool inText = false, inField = false;
        for (; j < text.size(); ++j) {
            const QChar d = text[j];
            if (d == QLatin1Char('\'') && !inField)
                inText = !inText;
            else if (d == QLatin1Char('"') && !inText)
                inField = !inField;
            else if (!inText && !inField && d == QLatin1Char('['))
                ++depth;
            else if (!inText && !inField && d == QLatin1Char(']') && --depth == 0)
                break;
        }
        if (j >= text.size())
            throw ReportError(QStringLiteral("Chýba „]“ za výrazom"), {}, line);
        if (!literal.isEmpty()) {
            t.parts_.push_back({literal, {}});
            literal.clear();
        }
        try {
            t.parts_.push_back({{}, Expression::parse(text.mid(i + 1, j - i - 1))});
        } catch (const ReportError& e) {
            throw ReportError(e.message(), {}, line + qMax(0, e.line() - 1));
        }
        i = j + 1;
    }
    if (!literal.isEmpty())
        t.parts_.push_back({literal, {}});
    return t;
}

QString TextTemplate::evaluate(ScriptContext& ctx, const QString& displayFormat) const
{
    QString out;
    for (const Part& p : parts_) {
        if (p.expr.isEmpty()) {
            out += p.literal;
            continue;
        }
        const QVariant v = p.expr.evaluate(ctx);
        out += !displayFormat.isEmpty() && isNumeric(v) ? formatFloat(displayFormat, v.toDouble()) : displayText(v);
    }
    return out;
}

Script Script::parse(const QString& source)
{
    Script s;
    QHash<QString, NodePtr> procs;
    NodePtr main;
    Parser(source).program(procs, main);
    s.procedures_ = procs;
    s.main_ = main;
    return s;
}

QStringList Script::procedureNames() const
{
    return procedures_.keys();
}

void Script::call(const QString& procedure, ScriptContext& ctx) const
{
    if (auto it = procedures_.constFind(procedure.toUpper()); it != procedures_.cend())
        exec(**it, ctx, &procedures_, 0);
}

void Script::runMain(ScriptContext& ctx) const
{
    if (main_)
        exec(*main_, ctx, &procedures_, 0);
}

QString quotedLiteral(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

}  // namespace report
