#pragma once
// Separated values: one record a line, the texts of all fields in field order.

#include "ucteka/core/dsfileformatconverter.h"

#include <QStringList>

namespace core {

class TDSFileFormatConverterCSV : public TDSFileFormatConverter {
public:
    TDSFileFormatConverterCSV() = default;   // ";" and no quote character
    TDSFileFormatConverterCSV(const QString& separator, QChar quote);

    QString separator = QStringLiteral(";");
    QChar QuoteChar;                          // null: none

    void ReadFile(TMCLientDataSet& ds, const QString& fileName, const TOnNewRowEvent& onrow, TDSError& error) override;
    void WriteFile(TMCLientDataSet& ds, const QString& fileName, TDSError& error) override;

    // The lines of a text file: Windows-1250 unless a byte-order mark says UTF-8 or UTF-16.
    // Raises db::DbError when the file cannot be read.
    static QStringList ReadTextLines(const QString& fileName);
    // Lines ended by CR LF in Windows-1250, replacing the file only once all is written.
    static void WriteTextLines(const QString& fileName, const QStringList& lines);
};

}  // namespace core
