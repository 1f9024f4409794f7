#include "ucteka/data/firmpasswordupgrade.h"

#include "ucteka/data/passwordcodec.h"

#include "db/database.h"
#include "db/table.h"

#include <QFile>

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

// Calls visit(table, field, plainText) for every row of every password table there is.
template <class Visit>
void forEachPassword(db::Database& database, bool readOnly, Visit&& visit)
{
    for (const PasswordField& p : kFields) {
        const QString name = QString::fromLatin1(p.table);
        if (!QFile::exists(database.tablePath(name)))
            continue;
        db::Table t;
        t.setDatabase(&database);
        t.setTableName(name);
        t.setReadOnly(readOnly);
        t.open();
        db::Field& f = t[QString::fromLatin1(p.field)];
        for (t.first(); !t.eof(); t.next())
            visit(t, f, p.mainPassword && plainMainPassword(t));
        t.close();
    }
}

bool older(const QString& stored) { return !stored.isEmpty() && !PasswordCodec::isDigest(stored); }

}  // namespace

bool FirmPasswordUpgrade::needed(const QString& firmFolder)
{
    db::Database database(nullptr, firmFolder);
    database.open();
    bool found = false;
    forEachPassword(database, true, [&found](db::Table&, db::Field& f, bool) { found = found || older(f.asString()); });
    return found;
}

void FirmPasswordUpgrade::run(const QString& firmFolder)
{
    if (!needed(firmFolder))
        return;
    db::Database database(nullptr, firmFolder);
    database.open();
    database.startTransaction();
    try {
        forEachPassword(database, false, [](db::Table& t, db::Field& f, bool plainText) {
            const QString stored = f.asString();
            if (!older(stored))
                return;
            t.edit();
            f.setAsString(PasswordCodec::upgraded(stored, plainText));
            if (db::Field* kh91 = t.findField(kKh91))
                kh91->setAsBoolean(true);
            t.post();
        });
        database.commit();
    } catch (...) {
        database.rollback();
        throw;
    }
}

}  // namespace data
