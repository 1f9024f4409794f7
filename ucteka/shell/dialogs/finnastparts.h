#pragma once
// The accounts of the second or third part of the statement "Fin 1" (FinNast.dbf): the
// part filter, new rows in the part shown, and moving every row to one part.

namespace db {
class Table;
}

namespace shell {

class FinNastParts {
public:
    // The part of the list's entry: 0 "druhej časti" -> 2, 1 "tretej časti" -> 3.
    static int partOfIndex(int index) { return index + 2; }
    // Shows only the rows of the part (0: all rows); new rows take the part shown.
    static void ApplyCastFilter(db::Table& table, int cast);
    // Puts every row of the table into the part with one statement, then re-reads it.
    static void PresunDoCasti(db::Table& table, int cast);
};

}  // namespace shell
