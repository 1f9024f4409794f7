#pragma once
// The in-memory base of every record class.

#include "db/datasource.h"
#include "db/memdataset.h"

namespace core {

// Last error of a file load or save.
struct TDSError {
    qint32 line = 0;
    qint32 code = 0;   // 0 none, 1 wrong number of values, 2 another error of a row
    QString src;
    QString msg;
};

class TMCLientDataSet : public db::MemDataset {
public:
    TMCLientDataSet();
    db::DataSource DataSource;

    // Text of a field for a file converter.
    virtual QString FieldExportText(const db::Field& field) const { return field.asString(); }
    virtual void CreateLocalDS() { createDataSet(); }
    void ClearFieldDef();
    void AddFieldDefFromDataSet(const db::Dataset& source);
    TDSError GetLastError() const { return lastError_; }
    // The record the file converters fill while loading or saving this dataset.
    TDSError& lastErrorRecord() { return lastError_; }

protected:
    TDSError lastError_;
};

}  // namespace core
