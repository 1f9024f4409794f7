#pragma once
// The largest value of a whole-number column of a firm table.

#include <QString>

namespace db {
class Database;
}

namespace data {

// The names come from the program's code; anything but a plain identifier is refused
// (db::DbError) so that no text can change what the statement does. 0 for an empty table.
int MaxTabValue(db::Database& database, const QString& TabName, const QString& TabField);

}  // namespace data
