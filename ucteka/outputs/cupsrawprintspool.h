#pragma once
// Raw jobs through the CUPS spooler (the document format "application/vnd.cups-raw").

#include "ucteka/outputs/rawprintspool.h"

namespace outputs {

class CupsRawPrintSpool : public IRawPrintSpool {
public:
    bool printRaw(const QString& printer, const QString& documentName, const QByteArray& data,
                  QString& error) override;
};

}  // namespace outputs
