#pragma once
// Document tables of other agendas that the main data module's rules read (invoices, other
// receivables, orders, journal lines), declared here with just the fields those rules use,
// so that a test firm can hold them before their own agendas declare them.

#include "db/schemacatalog.h"
#include "db/templatebuilder.h"

#include <QString>

namespace testsupport {

inline const char* documentTablesText()
{
    return R"(
table FakVy.DBF
  folder firm
  owner TDMF
  field CISLO      C 10
  field DATVYSTAVE D
  field DATSPLATNO D
  field CISLO_ZAK  C 15
  field PLATKAR    N 4 0
  field CELKOM     N 14 2
  field UHRADIT    N 14 2
  field CELK_ZAHR  N 14 2
  field UHR_ZAHR   N 14 2
  tag CISLO CISLO
end
table Fakpr.DBF
  folder firm
  owner TDMF
  field CISLO      C 10
  field DATVYSTAVE D
  field CISLO_ZAK  C 15
  field PLATKAR    N 4 0
  tag CISLO CISLO
end
table FakVyUhr.DBF
  folder firm
  owner TDMF
  field CISLOMR  C 10
  field DATUM    D
  field CIASTKA  N 14 2
  field UHR_ZAHR N 14 2
  tag CISLOMR CISLOMR
end
table FakVyPol.DBF
  folder firm
  owner TDMF
  field CISLOMR C 10
  field TYP_POL C 2
  field POCETMJ N 14 4
  field CENAMJ  N 18 6
  field ZLAVA   N 10 4
end
table OsPoh.DBF
  folder firm
  owner TDMPZ
  field CISLO     C 10
  field CISLO_ZAK C 15
  field CELKOM    N 14 2
  field UHRADIT   N 14 2
  tag CISLO CISLO
end
table OsPohUhr.DBF
  folder firm
  owner TDMPZ
  field CISLOMR C 10
  field DATUM   D
  field CIASTKA N 14 2
  tag CISLOMR CISLOMR
end
table ObjVy.DBF
  folder firm
  owner TDMF
  field CISLO     C 10
  field DATUM     D
  field CISLO_ZAK C 15
end
table UcDePol.DBF
  folder firm
  owner TDMP
  field CISLO     C 10
  field CISLO_ZAK C 15
end
)";
}

// Adds the tables the catalogue does not declare yet and writes their empty files into the
// firm folder.
inline void addDocumentTables(db::SchemaCatalog& catalog, const QString& firmFolder)
{
    const db::SchemaCatalog extra = db::SchemaCatalog::parse(QString::fromUtf8(documentTablesText()),
                                                             QStringLiteral("documenttables"));
    for (const db::TableDef& def : extra.tables()) {
        if (catalog.find(def.name))
            continue;
        catalog.add(def);
        db::TemplateBuilder::writeTable(def, firmFolder);
    }
}

}  // namespace testsupport
