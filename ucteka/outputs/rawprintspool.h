#pragma once
// Where raw printer jobs go: the bytes reach the printer as they are, without a driver, as a
// dot-matrix printer expects them. The program uses the CUPS spooler; tests use a fake.

#include <QByteArray>
#include <QString>

namespace outputs {

class IRawPrintSpool {
public:
    virtual ~IRawPrintSpool() = default;
    // One job of one document. False, with a message for the user, when the printer does not
    // exist or refuses the job.
    virtual bool printRaw(const QString& printer, const QString& documentName, const QByteArray& data,
                          QString& error) = 0;
};

}  // namespace outputs
