#pragma once
// Separated values: one record a line (a value enclosed in the quote character may hold line
// breaks), the texts of all fields in field order.

#include "ucteka/core/dsfileformatconverter.h"


namespace core {

class TDSFileFormatConverterCSV : public TDSFileFormatConverter {
public:
    TDSFileFormatConverterCSV() = default;   // ";" and no quote character
    TDSFileFormatConverterCSV(const QString& separator, QChar quote);

    QString separator = QStringLiteral(";");
    QChar QuoteChar;                          // null: none

    void ReadFile(TMCLientDataSet& ds, const QString& fileName, const TOnNewRowEvent& onrow, TDSError& error) override;
    void WriteFile(TMCLientDataSet& ds, const QString& fileName, TDSError& error) override;
};

}  // namespace core
