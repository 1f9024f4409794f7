#pragma once
// Forces every file of a table (".dbf", ".dbt" ...) to disk after an important post or
// delete. Changes no byte; callers may ignore the result.

namespace db {
class Table;
}

namespace shell {

class TableFileFlush {
public:
    enum Result { Done = 0, Error = 1, Missing = 2, FlushFailed = 3 };

    // Done, or: Missing for no table, a table opened exclusively or a file that cannot be
    // opened; FlushFailed when the system refused the flush; Error otherwise.
    static int FlushTableFiles(db::Table* table);
};

}  // namespace shell
