#pragma once
// The order in which SQL's ORDER BY and GROUP BY put columns of a table, built by the engine
// so that SQLite need not sort the rows itself through the collation: texts by COLLATE SK
// (the collation key, then the character codes), numbers, dates and logicals by their SQL
// values, nulls first; equal rows by record number. Also the decoding of the SQL values the
// order follows, which the virtual table hands to SQLite.

#include <QtGlobal>

#include <vector>

namespace db {

class DbfFile;

// True when the SQL values of the column can be ordered here (C, N, F, D and L fields).
bool sqlOrderable(const DbfFile& file, int column);
// Record numbers of the live records in the ascending order of the columns.
std::vector<quint32> sqlOrder(DbfFile& file, const std::vector<int>& columns);

// The SQL value of a logical field: 1, 0, or -1 for null.
inline int sqlLogical(char c)
{
    switch (c) {
    case 'T': case 't': case 'Y': case 'y': return 1;
    case 'F': case 'f': case 'N': case 'n': return 0;
    default: return -1;
    }
}

// A date field is null in SQL unless it holds eight digits (its value is then their ISO text).
inline bool sqlDateDigits(const char* p)
{
    for (int k = 0; k < 8; ++k)
        if (p[k] < '0' || p[k] > '9')
            return false;
    return true;
}

}  // namespace db
