#include "sqllint.h"

#include "dberror.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

namespace db {

namespace {

struct Literal {
    qsizetype start = 0;   // the opening quote
    QChar quote;
    QString text;
};

// The statement with the inside of every quoted text replaced by 'x' and every comment by
// blanks, so that the searches below see only the statement's own words.
struct Scanned {
    QString masked;
    std::vector<Literal> literals;
};

Scanned scan(const QString& sql)
{
    Scanned s{sql, {}};
    QString& m = s.masked;
    const qsizetype n = m.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = m[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            Literal lit{i, c, {}};
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (m[j] != c) {
                    lit.text += sql[j];
                    continue;
                }
                if (j + 1 < n && m[j + 1] == c) {   // a doubled quote stands for one
                    lit.text += c;
                    m[j] = QLatin1Char('x');
                    ++j;
                    m[j] = QLatin1Char('x');
                    continue;
                }
                break;
            }
            for (qsizetype k = i + 1; k < j && k < n; ++k)
                m[k] = QLatin1Char('x');
            s.literals.push_back(lit);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && m[i + 1] == QLatin1Char('-')) {
            for (; i < n && m[i] != QLatin1Char('\n'); ++i)
                m[i] = QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && i + 1 < n && m[i + 1] == QLatin1Char('*')) {
            qsizetype j = i + 2;
            while (j < n && !(m[j] == QLatin1Char('*') && j + 1 < n && m[j + 1] == QLatin1Char('/')))
                ++j;
            const qsizetype stop = std::min(j + 2, n);
            for (qsizetype k = i; k < stop; ++k)
                m[k] = QLatin1Char(' ');
            i = stop - 1;
        }
    }
    return s;
}

QRegularExpression rx(const char* pattern)
{
    return QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::CaseInsensitiveOption);
}

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The position of the parenthesis that closes the one at open, or the end.
qsizetype closingParen(const QString& m, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < m.size(); ++i) {
        if (m[i] == QLatin1Char('('))
            ++depth;
        else if (m[i] == QLatin1Char(')') && --depth == 0)
            return i;
    }
    return m.size();
}

// A shortened piece of the statement for the message.
QString excerpt(const QString& sql, qsizetype from, qsizetype to)
{
    QString t = sql.mid(from, to - from).simplified();
    if (t.size() > 60)
        t = t.left(57) + QStringLiteral("...");
    return t;
}

using Found = std::vector<std::pair<qsizetype, QString>>;

void functionsWithFrom(const Scanned& s, const QString& sql, Found& out)
{
    static const QRegularExpression substring = rx("\\bSUBSTRING\\s*\\(");
    static const QRegularExpression extract = rx("\\bEXTRACT\\s*\\(");
    static const QRegularExpression from = rx("\\bFROM\\b");
    for (auto it = substring.globalMatch(s.masked); it.hasNext();) {
        const auto m = it.next();
        const qsizetype open = m.capturedEnd() - 1;
        const qsizetype close = closingParen(s.masked, open);
        if (from.match(s.masked.mid(open, close - open)).hasMatch())
            out.emplace_back(m.capturedStart(),
                             QStringLiteral("%1: tvar SUBSTRING(x FROM a FOR n) SQLite nepozná, použite substr(x, a, n).")
                                 .arg(excerpt(sql, m.capturedStart(), close + 1)));
    }
    for (auto it = extract.globalMatch(s.masked); it.hasNext();) {
        const auto m = it.next();
        const qsizetype close = closingParen(s.masked, m.capturedEnd() - 1);
        out.emplace_back(m.capturedStart(),
                         QStringLiteral("%1: EXTRACT SQLite nepozná, použite year(), month() alebo day().")
                             .arg(excerpt(sql, m.capturedStart(), close + 1)));
    }
}

// '+' next to a quoted text, or between two names compared with a quoted text: the old
// engine joined texts so, SQLite adds them as numbers.
void textPlus(const Scanned& s, const QString& sql, Found& out)
{
    static const QRegularExpression nameBefore = rx("(?<![\\w.])[A-Za-z_][\\w.]*\\s*$");
    static const QRegularExpression nameAfter = rx("^\\s*[A-Za-z_][\\w.]*\\s*(=|<>|!=|<=|>=|<|>|\\bLIKE\\b)\\s*'");
    const QString& m = s.masked;
    for (qsizetype i = 0; i < m.size(); ++i) {
        if (m[i] != QLatin1Char('+'))
            continue;
        qsizetype l = i - 1;
        while (l >= 0 && m[l].isSpace())
            --l;
        qsizetype r = i + 1;
        while (r < m.size() && m[r].isSpace())
            ++r;
        const bool textLeft = l >= 0 && m[l] == QLatin1Char('\'');
        const bool textRight = r < m.size() && m[r] == QLatin1Char('\'');
        bool namesCompared = false;
        if (!textLeft && !textRight && l >= 0) {
            const auto before = nameBefore.match(m.left(l + 1));
            namesCompared = before.hasMatch() && nameAfter.match(m.mid(i + 1)).hasMatch();
        }
        if (!textLeft && !textRight && !namesCompared)
            continue;
        // The two operands for the message.
        qsizetype from = l;
        if (textLeft)
            from = m.lastIndexOf(QLatin1Char('\''), l - 1);
        else
            while (from > 0 && (isWordChar(m[from - 1]) || m[from - 1] == QLatin1Char('.')))
                --from;
        qsizetype to = r;
        if (textRight)
            to = m.indexOf(QLatin1Char('\''), r + 1);
        else
            while (to + 1 < m.size() && (isWordChar(m[to + 1]) || m[to + 1] == QLatin1Char('.')))
                ++to;
        out.emplace_back(i, QStringLiteral("%1: texty sa v SQLite spájajú operátorom ||, znamienko + ich sčíta ako čísla.")
                                .arg(excerpt(sql, std::max<qsizetype>(0, from), to < 0 ? m.size() : to + 1)));
    }
}

void textDates(const Scanned& s, Found& out)
{
    static const QRegularExpression shortDate = rx("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4}|\\d{2})\\s*$");
    for (const Literal& lit : s.literals) {
        const auto m = shortDate.match(lit.text);
        if (!m.hasMatch())
            continue;
        int year = m.captured(3).toInt();
        if (m.captured(3).size() == 2)
            year += 2000;
        if (!QDate(year, m.captured(2).toInt(), m.captured(1).toInt()).isValid())
            continue;   // "8.90.1151" is a version, not a date
        out.emplace_back(lit.start, QStringLiteral("%1%2%1: dátum zapísaný ako text SQLite porovná ako text; odovzdajte ho ako parameter.")
                                        .arg(lit.quote, lit.text));
    }
}

void fileNames(const Scanned& s, const QString& sql, Found& out)
{
    static const QRegularExpression dbf = rx("(?<![\\w.\"'])[A-Za-z_]\\w*\\.DBF\\b");
    for (auto it = dbf.globalMatch(s.masked); it.hasNext();) {
        const auto m = it.next();
        out.emplace_back(m.capturedStart(),
                         QStringLiteral("%1: tabuľka je uvedená ako súbor bez úvodzoviek; napíšte jej meno bez prípony alebo cestu v úvodzovkách.")
                             .arg(sql.mid(m.capturedStart(), m.capturedLength())));
    }
}

// The position of the first of the words at the statement's top level from `from` on.
qsizetype topLevelWord(const QString& m, qsizetype from, const QStringList& words)
{
    int depth = 0;
    for (qsizetype i = from; i < m.size(); ++i) {
        const QChar c = m[i];
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(';') && depth <= 0)
            return i;
        else if (depth == 0 && c.isLetter() && (i == 0 || !isWordChar(m[i - 1]))) {
            for (const QString& w : words)
                if (m.mid(i, w.size()).compare(w, Qt::CaseInsensitive) == 0
                    && (i + w.size() >= m.size() || !isWordChar(m[i + w.size()])))
                    return i;
        }
    }
    return m.size();
}

void updateAndDelete(const Scanned& s, const QString& sql, Found& out)
{
    static const QRegularExpression updateSet = rx("\\bUPDATE\\b[^;]*?\\bSET\\b");
    static const QRegularExpression qualified = rx("^\\s*([A-Za-z_]\\w*\\s*\\.\\s*(?:[A-Za-z_]\\w*|'[^']*'|\"[^\"]*\"))\\s*=");
    static const QRegularExpression updateAlias =
        rx("\\bUPDATE\\s+(?:OR\\s+\\w+\\s+)?(?:\"[^\"]*\"|[\\w.]+)\\s+(?!AS\\b|SET\\b)([A-Za-z_]\\w*)\\s+SET\\b");
    static const QRegularExpression deleteAlias =
        rx("\\bDELETE\\s+FROM\\s+(?:\"[^\"]*\"|[\\w.]+)\\s+(?!AS\\b|WHERE\\b)([A-Za-z_]\\w*)\\s*(?:\\bWHERE\\b|;|$)");
    static const QRegularExpression distinctAll = rx("\\bDISTINCT\\s*\\(\\s*[A-Za-z_]\\w*\\s*\\.\\s*\\*\\s*\\)");
    const QString& m = s.masked;

    for (auto it = updateSet.globalMatch(m); it.hasNext();) {
        const auto u = it.next();
        const qsizetype from = u.capturedEnd();
        const qsizetype end = topLevelWord(m, from, {QStringLiteral("WHERE"), QStringLiteral("FROM"), QStringLiteral("RETURNING")});
        // The assignments, split at the commas of the top level.
        qsizetype start = from;
        int depth = 0;
        for (qsizetype i = from; i <= end; ++i) {
            const QChar c = i < end ? m[i] : QLatin1Char(',');
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                --depth;
            else if (c == QLatin1Char(',') && depth <= 0) {
                const auto q = qualified.match(m.mid(start, i - start));
                if (q.hasMatch())
                    out.emplace_back(start + q.capturedStart(1),
                                     QStringLiteral("SET %1: SQLite dovolí v SET len meno poľa bez aliasu tabuľky.")
                                         .arg(sql.mid(start + q.capturedStart(1), q.capturedLength(1))));
                start = i + 1;
            }
        }
    }
    for (const QRegularExpression* re : {&updateAlias, &deleteAlias})
        for (auto it = re->globalMatch(m); it.hasNext();) {
            const auto a = it.next();
            out.emplace_back(a.capturedStart(1),
                             QStringLiteral("%1: alias tabuľky v UPDATE a DELETE musí mať pred sebou AS.")
                                 .arg(excerpt(sql, a.capturedStart(), a.capturedEnd(1))));
        }
    for (auto it = distinctAll.globalMatch(m); it.hasNext();) {
        const auto d = it.next();
        out.emplace_back(d.capturedStart(),
                         QStringLiteral("%1: SQLite ho nepozná, napíšte DISTINCT bez zátvoriek.")
                             .arg(sql.mid(d.capturedStart(), d.capturedLength())));
    }
}

}  // namespace

QStringList SqlLint::problems(const QString& sql)
{
    const Scanned s = scan(sql);
    Found found;
    functionsWithFrom(s, sql, found);
    textPlus(s, sql, found);
    textDates(s, found);
    fileNames(s, sql, found);
    updateAndDelete(s, sql, found);
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& f : found)
        out << f.second;
    return out;
}

void SqlLint::check(const QString& sql)
{
#ifndef NDEBUG
    const QStringList found = problems(sql);
    if (!found.isEmpty())
        throwDbError(ErrorCode::BadExpression,
                     QStringLiteral("Príkaz SQL obsahuje tvary starého lokálneho SQL:\n%1\n%2").arg(found.join(QLatin1Char('\n')), sql));
#else
    Q_UNUSED(sql);
#endif
}

}  // namespace db
