#pragma once
// Small page models, a fixed clock and identifier, a signer without keys and the outside
// checkers (qpdf, pdfsig, pdftotext, openssl) for the report PDF tests.

#include "ucteka/outputs/pdf/frxpdfexport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pdftest {

report::Primitive text(const QString& s, const QRectF& box, const report::ReportFont& font = {});
report::Primitive rect(const QRectF& box, const QColor& fill = {});
report::LaidOutPage a4(std::vector<report::Primitive> items = {});
report::PageModel model(std::vector<report::LaidOutPage> pages);

// Fixed time 2024-03-05 14:30:00 and identifier; no signer.
outputs::PdfServices fixedServices();
// A signer whose signature is the given bytes.
std::unique_ptr<pdf::Signer> fakeSigner(QByteArray signature = QByteArray(40, '\x5A'));

// Exports to bytes through a buffer (no file).
QByteArray exportBytes(outputs::TfrxPDFExport& e, const report::PageModel& m);

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    bool missing = false;   // the program is not installed
};
ToolRun run(const QString& program, const QStringList& arguments);

}  // namespace pdftest
