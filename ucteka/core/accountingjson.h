#pragma once
// The firm's code lists for the document-capture service: company id, the fixed VAT
// classifications, cash registers and their number series, received-invoice number series,
// cost centres and jobs, as one JSON document also written to "IN\accounting.json".

#include <QJsonObject>

namespace db {
class Database;
}

namespace core {

// Builds the document into json from the tables of the open firm's database and writes it,
// compact and UTF-8 without a byte-order mark, to the folder's "IN" subfolder. A table that
// fails stops the building; what was built is still kept and written, and nothing is
// reported (the service simply gets fewer lists). Without an "IN" folder no file is written.
void WriteAccountingJson(QJsonObject& json, db::Database& firm);

}  // namespace core
