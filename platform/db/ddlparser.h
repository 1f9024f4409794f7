#pragma once
// CREATE TABLE and ALTER TABLE ... ADD of the program's work and print tables: they make
// dBase files (Windows-1250 text, so that characters code page 852 lacks survive).

#include "tabledef.h"

#include <QString>

namespace db {

struct DdlStatement {
    enum class Kind { None, Create, AlterAdd };
    Kind kind = Kind::None;
    QString table;                 // as written: a bare name or a path
    std::vector<FieldDef> fields;  // new fields
};

class DdlParser {
public:
    // Kind::None when the text is no CREATE TABLE or ALTER TABLE; DbError (BadExpression)
    // with a Slovak message when it is one but cannot be read.
    static DdlStatement parse(const QString& sql);
    // Column types: CHAR(n), VARCHAR(n), NUMERIC(p,s), DECIMAL(p,s), INTEGER, SMALLINT,
    // FLOAT, MONEY, DATE, BOOLEAN, BLOB(a,b) and MEMO.
    static FieldDef fieldFor(const QString& name, const QString& type);
};

}  // namespace db
