#include "db/filterexpression.h"

#include "db/dberror.h"

#include <algorithm>
#include <vector>

namespace db {

namespace {

using ValueFn = std::function<Value(int)>;

enum class Kind { Text, Number, Date, Logical };
enum class Op { Eq, Ne, Lt, Gt, Le, Ge };
enum class Func { Upper, Lower, Trim, TrimLeft, TrimRight, Substring };

bool holds(Op op, int cmp)
{
    switch (op) {
    case Op::Eq: return cmp == 0;
    case Op::Ne: return cmp != 0;
    case Op::Lt: return cmp < 0;
    case Op::Gt: return cmp > 0;
    case Op::Le: return cmp <= 0;
    case Op::Ge: return cmp >= 0;
    }
    return false;
}

template <class T>
int order(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

std::optional<Kind> kindOfType(char type)
{
    switch (type) {
    case 'C': case 'M': return Kind::Text;
    case 'N': case 'F': return Kind::Number;
    case 'D': return Kind::Date;
    case 'L': return Kind::Logical;
    default: return std::nullopt;
    }
}

std::optional<bool> parseLogical(const QString& text)
{
    const QString t = text.trimmed().toUpper();
    if (t == u"TRUE" || t == u"T" || t == u"Y" || t == u"1")
        return true;
    if (t == u"FALSE" || t == u"F" || t == u"N" || t == u"0")
        return false;
    return std::nullopt;
}

QString chopTrailingBlanks(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

}  // namespace

struct FilterExpression::Program {
    // A side of a comparison. Literals are converted to the comparison's kind when parsed,
    // so a record costs only the field look-ups.
    struct Operand {
        enum class Source { Field, Function, Literal } source = Source::Literal;
        Kind kind = Kind::Text;
        int field = -1;
        Func func = Func::Upper;
        int arg = -1;              // operand of the function
        int from = 0, length = -1; // substring, 0-based; -1 = to the end
        bool null = false;
        QString text;
        double number = 0;
        qint64 day = 0;
        bool flag = false;
    };
    struct Node {
        enum class Type { And, Or, Not, Compare, IsNull, Const } type = Type::Const;
        int first = 0, count = 0;  // And/Or: range in children; Not: first is the operand node
        Op op = Op::Eq;
        Kind kind = Kind::Text;
        int lhs = -1, rhs = -1;    // IsNull uses lhs
        bool prefix = false;       // rhs is a text prefix (a trailing '*' in the filter)
        bool value = false;        // Const: the result; IsNull: negated (<> null)
    };

    std::vector<Operand> operands;
    std::vector<Node> nodes;
    std::vector<int> children;
    int root = -1;
    Qt::CaseSensitivity cs = Qt::CaseSensitive;

    bool evalNode(int n, const ValueFn& valueOf) const;
    bool evalCompare(const Node& node, const ValueFn& valueOf) const;
    QString textOf(int o, const ValueFn& valueOf) const;
    std::optional<double> numberOf(int o, const ValueFn& valueOf) const;
    std::optional<qint64> dayOf(int o, const ValueFn& valueOf) const;
    std::optional<bool> flagOf(int o, const ValueFn& valueOf) const;
    bool isBlank(int o, const ValueFn& valueOf) const;
};

QString FilterExpression::Program::textOf(int o, const ValueFn& valueOf) const
{
    const Operand& op = operands[o];
    switch (op.source) {
    case Operand::Source::Literal:
        return op.text;
    case Operand::Source::Field:
        return valueOf(op.field).toString();   // null reads as empty text
    case Operand::Source::Function: {
        const QString s = textOf(op.arg, valueOf);
        switch (op.func) {
        case Func::Upper: return s.toUpper();
        case Func::Lower: return s.toLower();
        case Func::Trim: return s.trimmed();
        case Func::TrimLeft: {
            qsizetype i = 0;
            while (i < s.size() && s[i].isSpace())
                ++i;
            return s.mid(i);
        }
        case Func::TrimRight: {
            qsizetype n = s.size();
            while (n > 0 && s[n - 1].isSpace())
                --n;
            return s.left(n);
        }
        case Func::Substring: return s.mid(op.from, op.length);
        }
        return s;
    }
    }
    return {};
}

std::optional<double> FilterExpression::Program::numberOf(int o, const ValueFn& valueOf) const
{
    const Operand& op = operands[o];
    if (op.source == Operand::Source::Literal)
        return op.null ? std::nullopt : std::optional<double>(op.number);
    const Value v = valueOf(op.field);
    switch (v.type()) {
    case Value::Type::Null: return std::nullopt;
    case Value::Type::String:
        if (v.toString().trimmed().isEmpty())
            return std::nullopt;
        return v.toDouble();
    default: return v.toDouble();
    }
}

std::optional<qint64> FilterExpression::Program::dayOf(int o, const ValueFn& valueOf) const
{
    const Operand& op = operands[o];
    if (op.source == Operand::Source::Literal)
        return op.null ? std::nullopt : std::optional<qint64>(op.day);
    const QDate d = valueOf(op.field).toDate();
    return d.isValid() ? std::optional<qint64>(d.toJulianDay()) : std::nullopt;
}

std::optional<bool> FilterExpression::Program::flagOf(int o, const ValueFn& valueOf) const
{
    const Operand& op = operands[o];
    if (op.source == Operand::Source::Literal)
        return op.null ? std::nullopt : std::optional<bool>(op.flag);
    const Value v = valueOf(op.field);
    switch (v.type()) {
    case Value::Type::Null: return std::nullopt;
    case Value::Type::Bool: return v.toBool();
    case Value::Type::String: return parseLogical(v.toString());
    default: return v.toBool();
    }
}

bool FilterExpression::Program::isBlank(int o, const ValueFn& valueOf) const
{
    const Operand& op = operands[o];
    if (op.source == Operand::Source::Function)
        return textOf(o, valueOf).isEmpty();
    const Value v = valueOf(op.field);
    if (v.type() == Value::Type::String)
        return v.toString().isEmpty();
    return v.isNull();
}

bool FilterExpression::Program::evalCompare(const Node& node, const ValueFn& valueOf) const
{
    switch (node.kind) {
    case Kind::Text: {
        const QString a = textOf(node.lhs, valueOf);
        const QString b = textOf(node.rhs, valueOf);
        if (node.prefix)
            return a.startsWith(b, cs) == (node.op == Op::Eq);
        // Plain UTF-16 order (after case folding when asked), not the collation of the
        // indexes: filters only need a stable order, and the values come trimmed.
        return holds(node.op, QString::compare(a, b, cs));
    }
    case Kind::Number: {
        const auto a = numberOf(node.lhs, valueOf);
        const auto b = numberOf(node.rhs, valueOf);
        return a && b && holds(node.op, order(*a, *b));   // null never compares
    }
    case Kind::Date: {
        const auto a = dayOf(node.lhs, valueOf);
        const auto b = dayOf(node.rhs, valueOf);
        return a && b && holds(node.op, order(*a, *b));
    }
    case Kind::Logical: {
        const auto a = flagOf(node.lhs, valueOf);
        const auto b = flagOf(node.rhs, valueOf);
        return a && b && holds(node.op, order(int(*a), int(*b)));
    }
    }
    return false;
}

bool FilterExpression::Program::evalNode(int n, const ValueFn& valueOf) const
{
    const Node& node = nodes[n];
    switch (node.type) {
    case Node::Type::And:
        for (int i = node.first; i < node.first + node.count; ++i)
            if (!evalNode(children[i], valueOf))
                return false;
        return true;
    case Node::Type::Or:
        for (int i = node.first; i < node.first + node.count; ++i)
            if (evalNode(children[i], valueOf))
                return true;
        return false;
    case Node::Type::Not:
        return !evalNode(node.first, valueOf);
    case Node::Type::Compare:
        return evalCompare(node, valueOf);
    case Node::Type::IsNull:
        return isBlank(node.lhs, valueOf) != node.value;
    case Node::Type::Const:
        return node.value;
    }
    return false;
}

// Recursive descent over a token list:
//   or := and {OR and}   and := not {AND not}   not := NOT not | '(' or ')' | comparison
//   comparison := term (op term | IS [NOT] NULL) | logical term
//   term := field | [field] | 'text' | number | TRUE | FALSE | NULL | function '(' args ')'
class FilterExpression::Parser {
public:
    Parser(const QString& text, const FieldResolver& fields, int options, Program& program)
        : text_(text), fields_(fields), options_(options), p_(program)
    {
        tokenize();
    }

    int parse()
    {
        const int root = parseOr();
        const Token& t = tokens_[i_];
        if (t.type == Token::RParen)
            fail(QStringLiteral("nadbytočná zatváracia zátvorka na pozícii %1").arg(t.pos + 1));
        if (t.type != Token::End)
            unexpected(t);
        return root;
    }

private:
    struct Token {
        enum Type { End, LParen, RParen, Comma, Compare, String, Number, Name, Bracketed } type;
        int pos = 0;
        int length = 0;
        QString text;   // string content, number text or name
        Op op = Op::Eq;
    };

    // A parsed side of a comparison before it is converted to the comparison's kind.
    struct Term {
        enum Type { Typed, String, Number, True, False, Null };
        explicit Term(Type t) : type(t) {}
        Type type;
        int operand = -1;   // Typed: a field or function operand already in the program
        Kind kind = Kind::Text;
        QString text;       // literal text, or the name for messages
        QString source;     // as written, for messages
    };

    [[noreturn]] void fail(const QString& why) const
    {
        throwDbError(ErrorCode::BadExpression, QStringLiteral("Chybný filter „%1“: %2").arg(text_, why));
    }

    [[noreturn]] void unexpected(const Token& t) const
    {
        if (t.type == Token::End)
            fail(QStringLiteral("výraz nečakane končí"));
        fail(QStringLiteral("neočakávaný text „%1“ na pozícii %2").arg(source(t)).arg(t.pos + 1));
    }

    QString source(const Token& t) const { return text_.mid(t.pos, t.length); }

    static bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
    static bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

    void tokenize()
    {
        const qsizetype n = text_.size();
        qsizetype i = 0;
        while (true) {
            while (i < n && text_[i].isSpace())
                ++i;
            Token t{Token::End, int(i), 0, {}, Op::Eq};
            if (i >= n) {
                tokens_.push_back(t);
                return;
            }
            const QChar c = text_[i];
            const QChar next = i + 1 < n ? text_[i + 1] : QChar();
            if (c == u'(' || c == u')' || c == u',') {
                t.type = c == u'(' ? Token::LParen : c == u')' ? Token::RParen : Token::Comma;
                ++i;
            } else if (c == u'=') {
                t.type = Token::Compare;
                ++i;
            } else if (c == u'<' || c == u'>') {
                t.type = Token::Compare;
                if (c == u'<' && next == u'>') {
                    t.op = Op::Ne;
                    i += 2;
                } else if (next == u'=') {
                    t.op = c == u'<' ? Op::Le : Op::Ge;
                    i += 2;
                } else {
                    t.op = c == u'<' ? Op::Lt : Op::Gt;
                    ++i;
                }
            } else if (c == u'\'') {
                t.type = Token::String;
                ++i;
                while (true) {
                    if (i >= n)
                        fail(QStringLiteral("neukončený reťazec na pozícii %1").arg(t.pos + 1));
                    if (text_[i] == u'\'') {
                        if (i + 1 < n && text_[i + 1] == u'\'') {
                            t.text += u'\'';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    t.text += text_[i++];
                }
            } else if (c == u'[') {
                t.type = Token::Bracketed;
                const qsizetype close = text_.indexOf(u']', i + 1);
                if (close < 0)
                    fail(QStringLiteral("neukončený názov poľa na pozícii %1").arg(t.pos + 1));
                t.text = text_.mid(i + 1, close - i - 1).trimmed();
                i = close + 1;
            } else if (c.isDigit() || ((c == u'.' || c == u'-') && (next.isDigit() || next == u'.'))) {
                t.type = Token::Number;
                qsizetype j = i + 1;
                while (j < n && (text_[j].isDigit() || text_[j] == u'.'))
                    ++j;
                t.text = text_.mid(i, j - i);
                i = j;
            } else if (isNameStart(c)) {
                t.type = Token::Name;
                qsizetype j = i + 1;
                while (j < n && isNameChar(text_[j]))
                    ++j;
                t.text = text_.mid(i, j - i);
                i = j;
            } else {
                fail(QStringLiteral("neočakávaný znak „%1“ na pozícii %2").arg(c).arg(t.pos + 1));
            }
            t.length = int(i) - t.pos;
            tokens_.push_back(t);
        }
    }

    bool isKeyword(const Token& t, const char16_t* word) const
    {
        return t.type == Token::Name && t.text.compare(QStringView(word), Qt::CaseInsensitive) == 0;
    }
    bool accept(const char16_t* word)
    {
        if (!isKeyword(tokens_[i_], word))
            return false;
        ++i_;
        return true;
    }
    bool isReserved(const Token& t) const
    {
        for (const char16_t* w : {u"and", u"or", u"not", u"is"})
            if (isKeyword(t, w))
                return true;
        return false;
    }

    int addNode(const Program::Node& node)
    {
        p_.nodes.push_back(node);
        return int(p_.nodes.size()) - 1;
    }
    int addOperand(const Program::Operand& op)
    {
        p_.operands.push_back(op);
        return int(p_.operands.size()) - 1;
    }
    int constant(bool value)
    {
        Program::Node n;
        n.type = Program::Node::Type::Const;
        n.value = value;
        return addNode(n);
    }

    int parseList(Program::Node::Type type, const char16_t* word, int (Parser::*item)())
    {
        std::vector<int> items{(this->*item)()};
        while (accept(word))
            items.push_back((this->*item)());
        if (items.size() == 1)
            return items.front();
        Program::Node n;
        n.type = type;
        n.first = int(p_.children.size());
        n.count = int(items.size());
        p_.children.insert(p_.children.end(), items.begin(), items.end());
        return addNode(n);
    }
    int parseOr() { return parseList(Program::Node::Type::Or, u"or", &Parser::parseAnd); }
    int parseAnd() { return parseList(Program::Node::Type::And, u"and", &Parser::parseNot); }

    int parseNot()
    {
        if (accept(u"not")) {
            Program::Node n;
            n.type = Program::Node::Type::Not;
            n.first = parseNot();
            return addNode(n);
        }
        if (tokens_[i_].type == Token::LParen) {
            const Token& open = tokens_[i_++];
            const int inner = parseOr();
            if (tokens_[i_].type != Token::RParen) {
                if (tokens_[i_].type == Token::End)
                    fail(QStringLiteral("chýba zatváracia zátvorka k zátvorke na pozícii %1").arg(open.pos + 1));
                unexpected(tokens_[i_]);
            }
            ++i_;
            return inner;
        }
        return parseComparison();
    }

    int parseComparison()
    {
        const Term lhs = parseTerm();
        const Token& t = tokens_[i_];
        if (t.type == Token::Compare) {
            ++i_;
            const Term rhs = parseTerm();
            return makeCompare(lhs, t.op, rhs);
        }
        if (accept(u"is")) {
            const bool negated = accept(u"not");
            if (!accept(u"null"))
                unexpected(tokens_[i_]);
            Term null{Term::Null};
            null.source = QStringLiteral("null");
            return makeCompare(lhs, negated ? Op::Ne : Op::Eq, null);
        }
        // A logical field or constant stands for itself.
        if (lhs.type == Term::True || lhs.type == Term::False)
            return constant(lhs.type == Term::True);
        if (lhs.type == Term::Typed && lhs.kind == Kind::Logical) {
            Term yes{Term::True};
            yes.source = QStringLiteral("true");
            return makeCompare(lhs, Op::Eq, yes);
        }
        if (t.type == Token::End || t.type == Token::RParen || isReserved(t))
            fail(QStringLiteral("za „%1“ chýba porovnanie").arg(lhs.source));
        unexpected(t);
    }

    Term parseTerm()
    {
        const Token& t = tokens_[i_];
        Term term{Term::String};
        term.source = source(t);
        term.text = t.text;
        switch (t.type) {
        case Token::String:
            ++i_;
            return term;
        case Token::Number: {
            bool ok = false;
            t.text.toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("chybné číslo „%1“ na pozícii %2").arg(t.text).arg(t.pos + 1));
            ++i_;
            term.type = Term::Number;
            return term;
        }
        case Token::Bracketed:
            ++i_;
            return field(t.text, term.source);
        case Token::Name:
            if (isReserved(t))
                fail(QStringLiteral("chýba hodnota pred „%1“ na pozícii %2").arg(term.source).arg(t.pos + 1));
            ++i_;
            if (isKeyword(t, u"true") || isKeyword(t, u"false")) {
                term.type = isKeyword(t, u"true") ? Term::True : Term::False;
                return term;
            }
            if (isKeyword(t, u"null")) {
                term.type = Term::Null;
                return term;
            }
            if (tokens_[i_].type == Token::LParen)
                return function(t);
            return field(t.text, term.source);
        default:
            unexpected(t);
        }
    }

    Term field(const QString& name, const QString& source)
    {
        const std::optional<FilterField> f = fields_ ? fields_(name) : std::nullopt;
        if (!f)
            fail(QStringLiteral("neznáme pole %1").arg(name));
        const std::optional<Kind> kind = kindOfType(f->type);
        if (!kind)
            fail(QStringLiteral("podľa poľa %1 typu %2 nemožno filtrovať").arg(name, QChar::fromLatin1(f->type)));
        Program::Operand op;
        op.source = Program::Operand::Source::Field;
        op.kind = *kind;
        op.field = f->index;
        Term term{Term::Typed};
        term.operand = addOperand(op);
        term.kind = *kind;
        term.text = QStringLiteral("pole ") + name;
        term.source = source;
        return term;
    }

    Term function(const Token& nameToken)
    {
        static const struct { const char16_t* name; Func func; } known[] = {
            {u"upper", Func::Upper},       {u"lower", Func::Lower},         {u"trim", Func::Trim},
            {u"trimleft", Func::TrimLeft}, {u"trimright", Func::TrimRight}, {u"substring", Func::Substring},
        };
        const QString name = nameToken.text.toUpper();
        const auto* k = std::find_if(std::begin(known), std::end(known), [&](const auto& e) {
            return nameToken.text.compare(QStringView(e.name), Qt::CaseInsensitive) == 0;
        });
        if (k == std::end(known))
            fail(QStringLiteral("neznáma funkcia %1").arg(nameToken.text));
        const auto badArguments = [&] { fail(QStringLiteral("chybné argumenty funkcie %1").arg(name)); };

        ++i_;   // '('
        Term arg = parseTerm();
        if (arg.type == Term::String || arg.type == Term::Number)
            arg.operand = literal(arg, Kind::Text, arg);
        else if (arg.type != Term::Typed || arg.kind != Kind::Text)
            badArguments();

        Program::Operand op;
        op.source = Program::Operand::Source::Function;
        op.func = k->func;
        op.arg = arg.operand;
        if (k->func == Func::Substring) {
            // Substring(text, start[, length]), start counted from 1.
            int numbers[2] = {0, -1};
            for (int j = 0; j < 2; ++j) {
                if (tokens_[i_].type != Token::Comma)
                    break;
                ++i_;
                bool ok = false;
                const int v = tokens_[i_].text.toInt(&ok);
                if (tokens_[i_].type != Token::Number || !ok || v < (j == 0 ? 1 : 0))
                    badArguments();
                numbers[j] = v;
                ++i_;
            }
            if (numbers[0] == 0)
                badArguments();
            op.from = numbers[0] - 1;
            op.length = numbers[1];
        }
        if (tokens_[i_].type != Token::RParen)
            badArguments();
        ++i_;

        Term term{Term::Typed};
        term.operand = addOperand(op);
        term.kind = Kind::Text;
        term.text = QStringLiteral("funkciu ") + name;
        term.source = source(nameToken);
        return term;
    }

    // Converts a literal to the comparison's kind; `other` names the side it is compared with.
    int literal(const Term& t, Kind kind, const Term& other)
    {
        Program::Operand op;
        op.kind = kind;
        const auto cannot = [&](const QString& what) {
            const QString against = other.type == Term::Typed ? other.text : QStringLiteral("hodnotu ") + other.source;
            fail(QStringLiteral("hodnota %1 nie je %2 pre %3").arg(t.source, what, against));
        };
        switch (kind) {
        case Kind::Text:
            if (t.type == Term::True || t.type == Term::False)
                cannot(QStringLiteral("text"));
            // Text fields are blank padded, so trailing blanks of a literal carry no meaning.
            op.text = chopTrailingBlanks(t.text);
            break;
        case Kind::Number: {
            if (t.type != Term::String && t.type != Term::Number)
                cannot(QStringLiteral("číslo"));
            bool ok = false;
            op.number = QString(t.text).trimmed().replace(u',', u'.').toDouble(&ok);
            if (!ok)
                cannot(QStringLiteral("platné číslo"));
            break;
        }
        case Kind::Date: {
            const QDate d = t.type == Term::String ? parseDateText(t.text) : QDate();
            if (!d.isValid())
                cannot(QStringLiteral("platný dátum"));
            op.day = d.toJulianDay();
            break;
        }
        case Kind::Logical: {
            const std::optional<bool> b = t.type == Term::True    ? std::optional<bool>(true)
                                          : t.type == Term::False ? std::optional<bool>(false)
                                                                  : parseLogical(t.text);
            if (!b)
                cannot(QStringLiteral("logická hodnota"));
            op.flag = *b;
            break;
        }
        }
        return addOperand(op);
    }

    static bool isBlankLiteral(const Term& t) { return t.type == Term::String && t.text.trimmed().isEmpty(); }

    int isNull(const Term& typed, bool negated)
    {
        Program::Node n;
        n.type = Program::Node::Type::IsNull;
        n.lhs = typed.operand;
        n.value = negated;
        return addNode(n);
    }

    int makeCompare(Term lhs, Op op, Term rhs)
    {
        const bool equality = op == Op::Eq || op == Op::Ne;
        if (lhs.type == Term::Null || rhs.type == Term::Null) {
            if (!equality)
                fail(QStringLiteral("null možno porovnať len pomocou = alebo <>"));
            const Term& other = lhs.type == Term::Null ? rhs : lhs;
            if (other.type == Term::Typed)
                return isNull(other, op == Op::Ne);
            const bool blank = other.type == Term::Null || isBlankLiteral(other);
            return constant(blank == (op == Op::Eq));
        }

        Kind kind = Kind::Text;
        if (lhs.type == Term::Typed && rhs.type == Term::Typed) {
            if (lhs.kind != rhs.kind)
                fail(QStringLiteral("%1 a %2 nemajú porovnateľné typy").arg(lhs.source, rhs.source));
            kind = lhs.kind;
        } else if (lhs.type == Term::Typed || rhs.type == Term::Typed) {
            kind = lhs.type == Term::Typed ? lhs.kind : rhs.kind;
        } else if (lhs.type == Term::Number && rhs.type == Term::Number) {
            kind = Kind::Number;
        } else if ((lhs.type == Term::True || lhs.type == Term::False)
                   && (rhs.type == Term::True || rhs.type == Term::False)) {
            kind = Kind::Logical;
        }

        // '' against a number, date or logical means blank, as null does.
        if (kind != Kind::Text && (isBlankLiteral(lhs) || isBlankLiteral(rhs))) {
            const Term& other = isBlankLiteral(lhs) ? rhs : lhs;
            if (!equality)
                return constant(false);
            if (other.type == Term::Typed)
                return isNull(other, op == Op::Ne);
            return constant(isBlankLiteral(other) == (op == Op::Eq));
        }

        Program::Node n;
        n.type = Program::Node::Type::Compare;
        n.op = op;
        n.kind = kind;

        // A trailing '*' makes a prefix match; keep the prefix on the right.
        if (kind == Kind::Text && equality && !(options_ & FilterNoPartialCompare)) {
            const auto wild = [](const Term& t) { return t.type == Term::String && t.text.endsWith(u'*'); };
            if (wild(lhs) && !wild(rhs))
                std::swap(lhs, rhs);
            if (wild(rhs) && lhs.type != Term::String) {
                rhs.text.chop(1);
                Program::Operand prefix;
                prefix.text = rhs.text;
                n.prefix = true;
                n.lhs = lhs.type == Term::Typed ? lhs.operand : literal(lhs, kind, rhs);
                n.rhs = addOperand(prefix);
                return addNode(n);
            }
        }
        n.lhs = lhs.type == Term::Typed ? lhs.operand : literal(lhs, kind, rhs);
        n.rhs = rhs.type == Term::Typed ? rhs.operand : literal(rhs, kind, lhs);
        return addNode(n);
    }

    const QString& text_;
    const FieldResolver& fields_;
    int options_;
    Program& p_;
    std::vector<Token> tokens_;
    std::size_t i_ = 0;
};

FilterExpression FilterExpression::parse(const QString& text, const FieldResolver& fields, int options)
{
    FilterExpression e;
    if (text.trimmed().isEmpty())
        return e;
    auto program = std::make_shared<Program>();
    program->cs = (options & FilterCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    program->root = Parser(text, fields, options, *program).parse();
    e.program_ = std::move(program);
    return e;
}

bool FilterExpression::eval(const std::function<Value(int index)>& valueOf) const
{
    return !program_ || program_->evalNode(program_->root, valueOf);
}

}  // namespace db
