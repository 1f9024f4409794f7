#pragma once
// Layout of a table: its fields and index tags, as the schema catalogue declares them
// or as a program builds them for work tables.

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

enum class CodePage { Cp852, Cp1250, Raw };

// Where a template table is generated: DATA00\ (firm tables), DATA00\DATAS\ (shared
// tables copied to DATASPOL\), DATA00\DATAT\ (temporary and work tables), DATA00\DATAD\.
enum class FolderKind { Firm, Shared, Temp, Docs };

struct FieldDef {
    QString name;        // upper case, at most 10 characters
    char type = 'C';     // dBase type letter: C, N, F, D, L, M
    int width = 0;       // C, N, F; D is 8, L is 1, M is 10
    int decimals = 0;    // N, F
};

// One part of an index key. Every key the program uses is a concatenation of such parts.
struct KeyPart {
    enum class Transform { None, Str, DtoS, Upper, Substr };
    QString field;
    Transform transform = Transform::None;
    int width = 0;       // STR width (0: the field's), SUBSTR length
    int decimals = 0;    // STR decimals; SUBSTR start (1-based)
    bool descending = false;
};

struct IndexDef {
    QString name;                 // tag name, compared without case
    QString expression;           // as written: "CISLOMR+STR(RIADOK,4)"
    std::vector<KeyPart> parts;
    bool unique = false;          // dBase UNIQUE: only the first record of each key is in the tag
    bool descending = false;
    bool caseInsensitive = false; // client datasets only; tags of tables always fold case
};

struct TableDef {
    QString name;                 // file name with extension, as the program spells it: "FakVy.DBF", "FirLoc.DB"
    FolderKind folder = FolderKind::Firm;
    QString owner;                // owning data module, "TDM", "TDMSpol" ...
    CodePage codePage = CodePage::Cp852;
    bool lockFile = false;        // a lock table (".DB"): no data, only its locks matter
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
    std::vector<QStringList> rows; // seed rows, values in field order as text

    int fieldIndex(const QString& name) const;           // -1 when absent, compared without case
    const IndexDef* findIndex(const QString& tag) const;  // compared without case
};

// Parses a dBase key expression such as "CISLOMR+STR(RIADOK,4)", "DTOS(DATUM)+STR(CISLO)",
// "UPPER(NAZOV)" or "SUBSTR(KOD,1,3)" against the fields given. Throws DbError
// (BadExpression) naming the expression when it cannot be read.
std::vector<KeyPart> parseKeyExpression(const QString& expression, const std::vector<FieldDef>& fields);

// "A;B;C" (or comma separated) as plain key parts.
std::vector<KeyPart> keyPartsFromFieldNames(const QString& names, const std::vector<FieldDef>& fields);

}  // namespace db
