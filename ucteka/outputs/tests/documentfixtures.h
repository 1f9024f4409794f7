#pragma once
// Tables of the documents-by-user tests, shaped as the agendas keep them.

#include "db/memdataset.h"

namespace outputstest {

// The users: ID_UZIV, PRIHL_MENO, MENO, PRIEZV.
inline void defineUsers(db::MemDataset& users)
{
    users.fieldDefs().add("ID_UZIV", db::FieldType::Integer);
    for (const char* f : {"PRIHL_MENO", "MENO", "PRIEZV"})
        users.fieldDefs().add(f, db::FieldType::String, 20);
    users.createDataSet();
}

// Issued invoices: cislo, druh, datvystave, dat_zarad, dat_zmeny, id_zaradil, id_zmenil,
// zakl0, zakl1, zakl2, mimodph, dph1, dph2.
inline void defineInvoices(db::MemDataset& invoices)
{
    for (const char* f : {"cislo", "druh"})
        invoices.fieldDefs().add(f, db::FieldType::String, 13);
    for (const char* f : {"datvystave", "dat_zarad", "dat_zmeny"})
        invoices.fieldDefs().add(f, db::FieldType::Date);
    for (const char* f : {"id_zaradil", "id_zmenil"})
        invoices.fieldDefs().add(f, db::FieldType::Integer);
    for (const char* f : {"zakl0", "zakl1", "zakl2", "mimodph", "dph1", "dph2"})
        invoices.fieldDefs().add(f, db::FieldType::Float, 15, 2);
    invoices.createDataSet();
}

}  // namespace outputstest
