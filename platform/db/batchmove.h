#pragma once
// Moves the records of a dataset into a dBase table in one go: appended to the table, or
// written as a new table in the table's place. Works below the dataset layer of the
// destination (no events, no validation), as the old engine's batch move did.

#include "tabledef.h"

#include <QString>
#include <QStringList>

namespace db {

class Dataset;
class Table;

class BatchMove {
public:
    enum class Mode { Append, Copy };

    // mappings: "DEST=SRC" pairs, or "NAME" for the same name on both sides. Without them
    // every destination field takes the source field of the same name (Append), or every
    // source field becomes a field of the new table (Copy).
    BatchMove(Dataset& source, Table& destination, Mode mode, QStringList mappings = {});

    // Off: text and memo fields of a table source go over as the stored bytes, without code
    // page conversion ("without transliteration"). Sources other than tables have no stored
    // bytes; their texts are always encoded for the destination.
    bool transliterate = true;

    // Moves every record the source shows (its filter and range apply), from the first on,
    // and returns how many were moved.
    // Append: all or nothing outside a transaction; inside one, the transaction's rollback
    // undoes a partial move. A value that does not fit its field (a text too long, a number
    // too wide, a text that is no number or date) stops the move with DbError naming the field.
    // Copy: the destination's files are replaced by a new table, built under a temporary name
    // first; a table source gives its own field layout, other datasets the layout below.
    // The destination must not be open elsewhere (DbError TableBusy).
    int execute();

    // A dataset written out as a new dBase table at the path (".DBF" added unless the name
    // ends so): every field in order becomes a column, values are copied by position.
    // Texts become C of the field's data size (its length plus one, at most 254; a text field
    // without a length takes its longest value plus one), integers N 11, floating-point
    // numbers N 19 with the field's decimals (6 when it has none), logicals L, dates D,
    // memos M, blobs B. An existing table of that name is replaced. Returns the rows written.
    static int writeNewTable(Dataset& source, const QString& path, CodePage codePage);

private:
    int append();
    int copy();

    Dataset& source_;
    Table& destination_;
    Mode mode_;
    QStringList mappings_;
};

}  // namespace db
