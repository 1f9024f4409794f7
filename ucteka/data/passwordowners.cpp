#include "ucteka/data/passwordowners.h"

#include "ucteka/data/passwordcodec.h"

#include "db/table.h"

#include <QDir>

namespace data {

bool PasswordOwners::takenByAnother(const QString& firmFolder, const QString& mainStored, int userId, const QString& plain)
{
    // Compared as it would be stored.
    const QString value = plain.left(PasswordCodec::KeptLength).trimmed();
    if (value.isEmpty())
        return false;
    // The administrator's row repeats the main password; it is checked as the main password.
    if (userId != 1 && PasswordCodec::matches(mainStored, value))
        return true;
    db::Table users;
    users.setTableName(QDir(firmFolder).filePath(QStringLiteral("NastUziv.DBF")));
    users.setReadOnly(true);
    users.open();
    bool taken = false;
    for (users.first(); !users.eof() && !taken; users.next()) {
        const int id = int(users[QStringLiteral("ID_UZIV")].asInteger());
        if (id != userId && id != 1)
            taken = PasswordCodec::matches(users[QStringLiteral("HESLO")].asString(), value);
    }
    users.close();
    return taken;
}

}  // namespace data
