#pragma once
// A spool that keeps the jobs it is given, for tests of raw printing: no printer is reached.

#include "ucteka/outputs/rawprintspool.h"

#include <QStringList>

#include <vector>

namespace outputs {

class FakeRawPrintSpool : public IRawPrintSpool {
public:
    struct Job {
        QString printer, documentName;
        QByteArray data;
    };
    QStringList printers;      // the printers that exist
    std::vector<Job> jobs;

    bool printRaw(const QString& printer, const QString& documentName, const QByteArray& data,
                  QString& error) override
    {
        if (!printers.contains(printer)) {
            error = QStringLiteral("Tlačiareň \"%1\" neexistuje alebo nie je dostupná.").arg(printer);
            return false;
        }
        jobs.push_back({printer, documentName, data});
        return true;
    }
};

}  // namespace outputs
