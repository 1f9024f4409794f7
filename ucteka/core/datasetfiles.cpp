#include "ucteka/core/datasetfiles.h"

#include "db/dberror.h"

namespace core {

namespace {

// The last error belongs to the dataset; these routines are its file operations, kept
// beside the converters. A derived class may name the protected member for us.

std::unique_ptr<TDSFileFormatConverter> converterOf(TDataSetFileFormat dsff)
{
    auto ff = TDSFileFormatConverter::Factory(dsff);
    if (!ff)
        throw db::DbError(db::ErrorCode::InvalidOperation, QStringLiteral("Pre tento formát súboru nie je prevodník."));
    return ff;
}

void appendRow(TMCLientDataSet& ds, const std::vector<db::Value>& values)
{
    if (values.size() > size_t(ds.fieldCount()))
        throw TDSFileFormatConverter::EInvalidNoOfFields();
    ds.append();
    try {
        for (size_t i = 0; i < values.size(); ++i)
            ds.field(int(i)).setAsString(values[i].toString());
        ds.post();
    } catch (...) {
        // A row that fails leaves no half-filled record behind.
        ds.cancel();
        throw;
    }
}

}  // namespace

void LoadFromFile(TMCLientDataSet& ds, TDataSetFileFormat dsff, const QString& fileName)
{
    LoadFromFile(ds, *converterOf(dsff), fileName);
}

void LoadFromFile(TMCLientDataSet& ds, TDSFileFormatConverter& ff, const QString& fileName)
{
    ds.lastErrorRecord() = TDSError();
    ff.ReadFile(ds, fileName, appendRow, ds.lastErrorRecord());
}

void LoadFromFile(TMCLientDataSet& ds, TDSFileFormatConverter& ff, const QString& fileName, const TOnNewRowEvent& onrow)
{
    // A previous load's failure must not stand for this one.
    ds.lastErrorRecord() = TDSError();
    ff.ReadFile(ds, fileName, onrow, ds.lastErrorRecord());
}

void SaveToFile(TMCLientDataSet& ds, TDataSetFileFormat dsff, const QString& fileName)
{
    SaveToFile(ds, *converterOf(dsff), fileName);
}

void SaveToFile(TMCLientDataSet& ds, TDSFileFormatConverter& ff, const QString& fileName)
{
    TDSError& error = ds.lastErrorRecord();
    error = TDSError();
    ff.WriteFile(ds, fileName, error);
}

}  // namespace core
