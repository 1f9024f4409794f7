#pragma once
// A check of SQL statements for forms of the old local SQL that SQLite reads differently
// or not at all, so that a statement ported by hand is caught in a debug build the first
// time it runs rather than giving wrong results quietly (text '+' adds numbers there).

#include <QString>
#include <QStringList>

namespace db {

class SqlLint {
public:
    // One Slovak description per occurrence, in the order they appear in the statement:
    // SUBSTRING(x FROM a FOR n), EXTRACT(... FROM ...), '+' joining texts ('a' + x, x + 'a',
    // A + B = 'text'), dates written as text ('31.12.2024'), tables named as files without
    // quotes (OSNOVA.DBF), a qualified column in SET (SET p.col = ...), DISTINCT(x.*) and a
    // table alias without AS in UPDATE and DELETE. Texts in quotes and comments are not
    // searched, apart from the date test of quoted texts.
    static QStringList problems(const QString& sql);

    // Debug builds: throws DbError (BadExpression) listing the problems and the statement.
    // Builds with NDEBUG: does nothing.
    static void check(const QString& sql);
};

}  // namespace db
