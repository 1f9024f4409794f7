#pragma once
// Writes a report back in our XML template syntax (the designer's save, the run's removal of
// run-time variable categories). The root element's attributes stay on one line with
// ReportOptions.Name directly before ReportOptions.LastChange, and the declaration says
// standalone="no", so the outputs window's line scan reads the name as UTF-8.

#include "reportmodel.h"

#include <QByteArray>

namespace report {

class Fr3Writer {
public:
    static QByteArray write(const Report& report);
    // Writes to a new file beside the target, then renames it over the target, so a failed
    // save leaves the old template whole. Throws ReportError.
    static void writeFile(const Report& report, const QString& path);
};

}  // namespace report
