#pragma once
// Export of chosen fields of any dataset to a separated file, and import of such a file
// into a dataset through a map of fields to columns.

#include "db/dataset.h"
#include "ucteka/core/csvcodec.h"

#include <QStringList>

namespace core {

enum class TCSVType { tcsvExport, tcsvImport };

class TExImCSV {
public:
    TExImCSV() = default;

    db::Dataset* Dataset = nullptr;
    QChar Delimiter = u',';
    QChar QuoteChar = u'"';
    QString FileName;
    // Export: field names in column order. Import: "FIELD,POLEn" entries, n the 1-based column.
    QStringList FieldsMap;
    qint32 HeaderLines = 0;
    TCSVType CSVType = TCSVType::tcsvExport;

    // Raises db::DbError without a dataset; file errors come as db::DbError too.
    void Execute();
    // Messages of the last import's values that could not be set.
    const QStringList& ErrorList() const { return errors_; }

    // The values of one line as the file's records have them (CsvCodec::values): a value
    // enclosed in quotes keeps the delimiters in it and a doubled quote stands for one.
    static void ParseLineToRecord(const QString& line, QStringList& sl, QChar delim, QChar quote);

    // Import steps: read the file and the map, then walk the records after the header. A
    // record may run over several lines when a value in quotes holds line breaks; a file
    // with a damaged quoted value raises db::DbError before anything is imported.
    void OpenCSVBase();
    bool RecordFirst();     // false when the file has no record after the header lines
    bool RecordNext();      // false at the end of the file
    const QStringList& CurrentRecord() const { return record_; }

private:
    void doExport();
    void doImport();

    qint32 cursor_ = 0;
    QList<CsvCodec::Record> records_;
    QStringList columnMap_;
    QStringList dataFieldMap_;
    QStringList record_;
    QStringList errors_;
};

}  // namespace core
