#pragma once
// The in-memory table that statements and the print preparations of many agendas build at run
// time: fields defined by name and kind, created empty, filled, handed to a report or an
// export. Closing empties it, so no rows are carried over to its next use.
// (Not the dataset layer's TMCLientDataSet: a different class of another subsystem.)

#include "db/memdataset.h"

namespace db {
class Table;
}

namespace statements {

class TMClientDataSet : public db::MemDataset {
public:
    TMClientDataSet();

    // Forgets the structure; a dataset that was never created keeps its definitions.
    void ClearFieldDef();
    void AddStringDef(const QString& FieldName, int Size);
    void AddNumericDef(const QString& FieldName, int Digits, int DecimalPlaces);
    void AddIntegerDef(const QString& FieldName);
    // Dates only: the table engine keeps no time of day in a field.
    void AddDateTimeDef(const QString& FieldName);
    // The definitions of another table's or dataset's fields, integers and floats as decimals.
    // A closed source is opened: the engine knows a table's fields only while it is open.
    void AddFieldDefFromDbf(db::Table& DbTable);
    void AddFieldDefFromDataSet(db::Dataset& DbDataSet);
    void CreateLocalDataSet();
    // Rebuilds this dataset as a copy of the source, structure and rows; a closed source is
    // opened and stays open.
    void FillDataFromDBF(db::Table& DbTable);
    void FillDataFromDataSet(db::Dataset& Dst);

private:
    void EmptyBeforeClose();
};

}  // namespace statements
