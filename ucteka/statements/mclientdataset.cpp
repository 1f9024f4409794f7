#include "ucteka/statements/mclientdataset.h"

#include "db/table.h"

namespace statements {

TMClientDataSet::TMClientDataSet()
{
    events.beforeClose = [this](db::Dataset&) { EmptyBeforeClose(); };
}

void TMClientDataSet::EmptyBeforeClose()
{
    emptyDataSet();
}

void TMClientDataSet::ClearFieldDef()
{
    clearFields();
}

void TMClientDataSet::AddStringDef(const QString& FieldName, int Size)
{
    fieldDefs().add(FieldName, db::FieldType::String, Size);
}

void TMClientDataSet::AddNumericDef(const QString& FieldName, int Digits, int DecimalPlaces)
{
    fieldDefs().add(FieldName, db::FieldType::Float, 0, DecimalPlaces, Digits);
}

void TMClientDataSet::AddIntegerDef(const QString& FieldName)
{
    fieldDefs().add(FieldName, db::FieldType::Integer);
}

void TMClientDataSet::AddDateTimeDef(const QString& FieldName)
{
    fieldDefs().add(FieldName, db::FieldType::Date);
}

void TMClientDataSet::AddFieldDefFromDbf(db::Table& DbTable)
{
    AddFieldDefFromDataSet(DbTable);
}

void TMClientDataSet::AddFieldDefFromDataSet(db::Dataset& DbDataSet)
{
    ClearFieldDef();
    if (!DbDataSet.active())
        DbDataSet.open();
    for (int i = 0; i < DbDataSet.fieldCount(); ++i) {
        const db::Field& f = DbDataSet.field(i);
        switch (f.dataType()) {
        case db::FieldType::SmallInt:
        case db::FieldType::Integer:
            fieldDefs().add(f.fieldName(), db::FieldType::Float, 0, 0, 11);
            break;
        case db::FieldType::Float:
            // A fixed-point column keeps its decimals; a floating one gets six.
            fieldDefs().add(f.fieldName(), db::FieldType::Float, 0, f.decimals() > 0 ? f.decimals() : 6, 19);
            break;
        case db::FieldType::String:
            fieldDefs().add(f.fieldName(), db::FieldType::String, f.size() + 1);
            break;
        case db::FieldType::Memo:
        case db::FieldType::Blob:
            fieldDefs().add(f.fieldName(), f.dataType());
            break;
        case db::FieldType::Boolean:
        case db::FieldType::Date:
            fieldDefs().add(f.fieldName(), f.dataType());
            break;
        }
    }
}

void TMClientDataSet::CreateLocalDataSet()
{
    createDataSet();
}

void TMClientDataSet::FillDataFromDBF(db::Table& DbTable)
{
    FillDataFromDataSet(DbTable);
}

void TMClientDataSet::FillDataFromDataSet(db::Dataset& Dst)
{
    AddFieldDefFromDataSet(Dst);   // opens a closed source
    CreateLocalDataSet();
    Dst.first();
    while (!Dst.eof()) {
        append();
        for (int i = 0; i < Dst.fieldCount(); ++i) {
            const db::Field& source = Dst.field(i);
            fieldByName(source.fieldName()).setValue(source.value());
        }
        post();
        Dst.next();
    }
}

}  // namespace statements
