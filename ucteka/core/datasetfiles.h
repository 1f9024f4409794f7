#pragma once
// Loading an in-memory dataset from a file and saving it to one, through a converter. The
// outcome is kept as the dataset's last error (GetLastError).

#include "ucteka/core/dsfileformatconverter.h"

namespace core {

// Appends one record per row, values to fields in field order (fields beyond the values
// keep their defaults); a row with more values than fields stops the load with code 1.
void LoadFromFile(TMCLientDataSet& ds, TDataSetFileFormat dsff, const QString& fileName);
void LoadFromFile(TMCLientDataSet& ds, TDSFileFormatConverter& ff, const QString& fileName);
// Hands each row to onrow instead; the last error is what the converter reports.
void LoadFromFile(TMCLientDataSet& ds, TDSFileFormatConverter& ff, const QString& fileName, const TOnNewRowEvent& onrow);

void SaveToFile(TMCLientDataSet& ds, TDataSetFileFormat dsff, const QString& fileName);
void SaveToFile(TMCLientDataSet& ds, TDSFileFormatConverter& ff, const QString& fileName);

}  // namespace core
