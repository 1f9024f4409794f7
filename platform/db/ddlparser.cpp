#include "ddlparser.h"

#include "dberror.h"

#include <QRegularExpression>

namespace db {

[[noreturn]] static void bad(const QString& sql, const QString& what)
{
    throwDbError(ErrorCode::BadExpression, QStringLiteral("Chybný príkaz „%1“: %2").arg(sql.simplified(), what));
}

static QString unquote(QString n)
{
    n = n.trimmed();
    if (n.size() >= 2 && ((n.startsWith(QLatin1Char('"')) && n.endsWith(QLatin1Char('"'))) || (n.startsWith(QLatin1Char('\'')) && n.endsWith(QLatin1Char('\'')))
                          || (n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']')))))
        n = n.mid(1, n.size() - 2);
    return n;
}

FieldDef DdlParser::fieldFor(const QString& name, const QString& typeText)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([A-Za-z]+)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\))?\\s*$"));
    const auto m = re.match(typeText);
    if (!m.hasMatch())
        throwDbError(ErrorCode::BadExpression, QStringLiteral("Neznámy typ stĺpca %1: %2").arg(name, typeText));
    const QString t = m.captured(1).toUpper();
    const int a = m.captured(2).toInt();
    const int b = m.captured(3).toInt();
    FieldDef f;
    f.name = unquote(name).toUpper();
    if (t == QLatin1String("CHAR") || t == QLatin1String("VARCHAR") || t == QLatin1String("CHARACTER")) {
        f.type = 'C';
        f.width = a > 0 ? std::min(a, 254) : 1;
    } else if (t == QLatin1String("NUMERIC") || t == QLatin1String("DECIMAL")) {
        f.type = 'N';
        // dBase counts the sign and the point in the width.
        f.decimals = b;
        f.width = std::min(20, (a > 0 ? a : 15) + (b > 0 ? 2 : 1));
    } else if (t == QLatin1String("INTEGER") || t == QLatin1String("INT")) {
        f.type = 'N';
        f.width = 11;
    } else if (t == QLatin1String("SMALLINT")) {
        f.type = 'N';
        f.width = 6;
    } else if (t == QLatin1String("FLOAT") || t == QLatin1String("DOUBLE")) {
        f.type = 'N';
        f.width = 20;
        f.decimals = 6;
    } else if (t == QLatin1String("MONEY")) {
        f.type = 'N';
        f.width = 20;
        f.decimals = 4;
    } else if (t == QLatin1String("DATE") || t == QLatin1String("TIMESTAMP")) {
        f.type = 'D';
        f.width = 8;
    } else if (t == QLatin1String("BOOLEAN") || t == QLatin1String("LOGICAL")) {
        f.type = 'L';
        f.width = 1;
    } else if (t == QLatin1String("BLOB") || t == QLatin1String("MEMO")) {
        f.type = 'M';
        f.width = 10;
    } else {
        throwDbError(ErrorCode::BadExpression, QStringLiteral("Neznámy typ stĺpca %1: %2").arg(name, typeText));
    }
    if (f.name.isEmpty() || f.name.size() > 10)
        throwDbError(ErrorCode::BadExpression, QStringLiteral("Neplatné meno stĺpca „%1“.").arg(name));
    return f;
}

// Splits the column list at commas outside parentheses.
static QStringList splitColumns(const QString& s)
{
    QStringList out;
    int depth = 0;
    QString cur;
    for (QChar c : s) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        if (c == QLatin1Char(',') && depth == 0) {
            out << cur.trimmed();
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

static std::vector<FieldDef> columns(const QString& sql, const QString& list)
{
    std::vector<FieldDef> out;
    static const QRegularExpression col(QStringLiteral("^(\"[^\"]+\"|\\[[^\\]]+\\]|\\S+)\\s+(.+)$"));
    for (const QString& c : splitColumns(list)) {
        const auto m = col.match(c);
        if (!m.hasMatch())
            bad(sql, QStringLiteral("stĺpec „%1“ nemá typ").arg(c));
        out.push_back(DdlParser::fieldFor(m.captured(1), m.captured(2)));
    }
    if (out.empty())
        bad(sql, QStringLiteral("chýbajú stĺpce"));
    return out;
}

DdlStatement DdlParser::parse(const QString& sql)
{
    static const QRegularExpression create(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\"[^\"]+\"|'[^']+'|\\S+?)\\s*\\((.*)\\)\\s*;?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression alter(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+(\"[^\"]+\"|'[^']+'|\\S+)\\s+ADD\\s+(.*?)\\s*;?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression isDdl(QStringLiteral("^\\s*(CREATE|ALTER)\\s+TABLE\\b"), QRegularExpression::CaseInsensitiveOption);
    DdlStatement st;
    if (auto m = create.match(sql); m.hasMatch()) {
        st.kind = DdlStatement::Kind::Create;
        st.table = unquote(m.captured(1));
        st.fields = columns(sql, m.captured(2));
        return st;
    }
    if (auto m = alter.match(sql); m.hasMatch()) {
        st.kind = DdlStatement::Kind::AlterAdd;
        st.table = unquote(m.captured(1));
        QString list = m.captured(2);
        list.replace(QRegularExpression(QStringLiteral(",\\s*ADD\\s+"), QRegularExpression::CaseInsensitiveOption), QStringLiteral(", "));
        st.fields = columns(sql, list);
        return st;
    }
    if (isDdl.match(sql).hasMatch())
        bad(sql, QStringLiteral("príkaz nemožno prečítať"));
    return st;
}

}  // namespace db
