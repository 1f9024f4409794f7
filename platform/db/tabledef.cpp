#include "tabledef.h"

#include "dberror.h"

namespace db {

int TableDef::fieldIndex(const QString& n) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(n, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const IndexDef* TableDef::findIndex(const QString& tag) const
{
    for (const IndexDef& d : indexes)
        if (d.name.compare(tag, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

static const FieldDef* findFieldDef(const std::vector<FieldDef>& fields, const QString& name)
{
    for (const FieldDef& f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

namespace {

// A tiny reader of the key expressions: parts joined by '+', each a field or a function call.
class KeyExprReader {
public:
    KeyExprReader(const QString& text, const std::vector<FieldDef>& fields) : t_(text), fields_(fields) {}

    std::vector<KeyPart> read()
    {
        std::vector<KeyPart> parts;
        for (;;) {
            parts.push_back(readPart());
            skipSpace();
            if (pos_ >= t_.size())
                break;
            if (t_[pos_] != QLatin1Char('+'))
                fail();
            ++pos_;
        }
        return parts;
    }

private:
    [[noreturn]] void fail() const
    {
        throwDbError(ErrorCode::BadExpression,
                     QStringLiteral("Neplatný kľúčový výraz indexu: %1").arg(t_));
    }
    void skipSpace()
    {
        while (pos_ < t_.size() && t_[pos_].isSpace())
            ++pos_;
    }
    QString readName()
    {
        skipSpace();
        const qsizetype start = pos_;
        while (pos_ < t_.size() && (t_[pos_].isLetterOrNumber() || t_[pos_] == QLatin1Char('_')))
            ++pos_;
        if (pos_ == start)
            fail();
        return t_.mid(start, pos_ - start);
    }
    int readInt()
    {
        skipSpace();
        const qsizetype start = pos_;
        while (pos_ < t_.size() && t_[pos_].isDigit())
            ++pos_;
        bool ok = false;
        const int v = t_.mid(start, pos_ - start).toInt(&ok);
        if (!ok)
            fail();
        return v;
    }
    bool accept(char c)
    {
        skipSpace();
        if (pos_ < t_.size() && t_[pos_] == QLatin1Char(c)) {
            ++pos_;
            return true;
        }
        return false;
    }
    void expect(char c)
    {
        if (!accept(c))
            fail();
    }
    const FieldDef& field(const QString& name) const
    {
        const FieldDef* f = findFieldDef(fields_, name);
        if (!f)
            throwDbError(ErrorCode::BadExpression,
                         QStringLiteral("Kľúčový výraz indexu %1 uvádza neznáme pole %2.").arg(t_, name));
        return *f;
    }
    KeyPart readPart()
    {
        const QString name = readName();
        KeyPart p;
        if (!accept('(')) {
            p.field = field(name).name;
            return p;
        }
        const QString fn = name.toUpper();
        const QString arg = readName();
        p.field = field(arg).name;
        if (fn == QLatin1String("STR")) {
            p.transform = KeyPart::Transform::Str;
            p.width = field(arg).width ? field(arg).width : 10;
            if (accept(',')) {
                p.width = readInt();
                if (accept(','))
                    p.decimals = readInt();
            } else {
                p.width = 10;  // STR() without a width gives ten characters
            }
        } else if (fn == QLatin1String("DTOS")) {
            p.transform = KeyPart::Transform::DtoS;
        } else if (fn == QLatin1String("UPPER")) {
            p.transform = KeyPart::Transform::Upper;
        } else if (fn == QLatin1String("SUBSTR")) {
            p.transform = KeyPart::Transform::Substr;
            expect(',');
            p.decimals = readInt();
            expect(',');
            p.width = readInt();
            if (p.decimals < 1 || p.width < 1)
                fail();
        } else {
            fail();
        }
        expect(')');
        return p;
    }

    const QString& t_;
    const std::vector<FieldDef>& fields_;
    qsizetype pos_ = 0;
};

}  // namespace

std::vector<KeyPart> parseKeyExpression(const QString& expression, const std::vector<FieldDef>& fields)
{
    if (expression.trimmed().isEmpty())
        throwDbError(ErrorCode::BadExpression, QStringLiteral("Prázdny kľúčový výraz indexu."));
    return KeyExprReader(expression, fields).read();
}

std::vector<KeyPart> keyPartsFromFieldNames(const QString& names, const std::vector<FieldDef>& fields)
{
    std::vector<KeyPart> parts;
    QString norm = names;
    norm.replace(QLatin1Char(','), QLatin1Char(';'));
    for (const QString& n : norm.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const FieldDef* f = findFieldDef(fields, n.trimmed());
        if (!f)
            throwDbError(ErrorCode::FieldNotFound, QStringLiteral("Pole %1 neexistuje.").arg(n.trimmed()));
        KeyPart p;
        p.field = f->name;
        parts.push_back(p);
    }
    if (parts.empty())
        throwDbError(ErrorCode::BadExpression, QStringLiteral("Prázdny zoznam polí indexu."));
    return parts;
}

}  // namespace db
