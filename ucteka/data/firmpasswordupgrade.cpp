#include "ucteka/data/firmpasswordupgrade.h"

#include "ucteka/data/passwordcodec.h"

#include "db/database.h"
#include "db/dberror.h"
#include "db/table.h"

#include <QFile>

#include <vector>

namespace data {

namespace {

struct PasswordField {
    const char* table;
    const char* field;
    bool mainPassword;   // FIRNAST: plain while KH91 is not set
};

constexpr PasswordField kFields[] = {
    {"FIRNAST.DBF", "HLHESLO", true},
    {"NastUziv.DBF", "HESLO", false},
    {"Firprpr.DBF", "P_HESLO", false},
};

const QString kKh91 = QStringLiteral("KH91");

bool plainMainPassword(const db::Table& t)
{
    const db::Field* kh91 = t.findField(kKh91);
    return kh91 && !kh91->asBoolean();
}

bool older(const QString& stored) { return !stored.isEmpty() && !PasswordCodec::isDigest(stored); }

// Calls visit(table, field, plainText) for every row of the table.
template <class Visit>
void forEachRow(db::Database& database, const PasswordField& p, bool readOnly, Visit&& visit)
{
    db::Table t;
    t.setDatabase(&database);
    t.setTableName(QString::fromLatin1(p.table));
    t.setReadOnly(readOnly);
    t.open();
    db::Field& f = t[QString::fromLatin1(p.field)];
    for (t.first(); !t.eof(); t.next())
        visit(t, f, p.mainPassword && plainMainPassword(t));
    t.close();
}

// The password tables that hold an older form. A table that cannot be read is left to the
// opening's own checks, which report it as they do for any damaged table.
std::vector<const PasswordField*> tablesToConvert(db::Database& database)
{
    std::vector<const PasswordField*> out;
    for (const PasswordField& p : kFields) {
        if (!QFile::exists(database.tablePath(QString::fromLatin1(p.table))))
            continue;
        bool found = false;
        try {
            forEachRow(database, p, true, [&found](db::Table&, db::Field& f, bool) { found = found || older(f.asString()); });
        } catch (const db::DbError&) {
            continue;
        }
        if (found)
            out.push_back(&p);
    }
    return out;
}

}  // namespace

void FirmPasswordUpgrade::run(const QString& firmFolder)
{
    db::Database database(nullptr, firmFolder);
    database.open();
    const auto tables = tablesToConvert(database);
    if (tables.empty())
        return;
    database.startTransaction();
    try {
        for (const PasswordField* p : tables) {
            forEachRow(database, *p, false, [](db::Table& t, db::Field& f, bool plainText) {
                const QString stored = f.asString();
                if (!older(stored))
                    return;
                t.edit();
                f.setAsString(PasswordCodec::upgraded(stored, plainText));
                if (db::Field* kh91 = t.findField(kKh91))
                    kh91->setAsBoolean(true);
                t.post();
            });
        }
        database.commit();
    } catch (...) {
        database.rollback();
        throw;
    }
}

}  // namespace data
