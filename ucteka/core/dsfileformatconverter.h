#pragma once
// Reading and writing an in-memory dataset in a file format. Separated values are built in;
// the bank-statement formats plug in as further converters.

#include "db/value.h"
#include "ucteka/core/mclientdataset.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace core {

enum class TDataSetFileFormat { dsffCSV };

// Gets the dataset and one row's values (texts).
using TOnNewRowEvent = std::function<void(TMCLientDataSet& ds, const std::vector<db::Value>& values)>;

class TDSFileFormatConverter {
public:
    // A row handler raises it for a row with more values than the dataset has fields.
    class EInvalidNoOfFields : public std::runtime_error {
    public:
        EInvalidNoOfFields() : std::runtime_error("Nespravy pocet poli") {}
    };

    TDSFileFormatConverter() = default;
    virtual ~TDSFileFormatConverter() = default;

    // Rows read before a failing row stay in the dataset; the failure goes to error.
    // A file that cannot be read at all raises db::DbError.
    virtual void ReadFile(TMCLientDataSet& ds, const QString& fileName, const TOnNewRowEvent& onrow, TDSError& error) = 0;
    // A file that cannot be written raises db::DbError; rows the format cannot carry go to
    // error and leave any earlier file as it was.
    virtual void WriteFile(TMCLientDataSet& ds, const QString& fileName, TDSError& error) = 0;

    // The converter of a format; none for a format without one.
    static std::unique_ptr<TDSFileFormatConverter> Factory(TDataSetFileFormat dsff);
};

}  // namespace core
