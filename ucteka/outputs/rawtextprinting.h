#pragma once
// Text templates for dot-matrix printers: the exported text translated to the code page the
// template declares ("_diakritika"), and the result sent to the printer as one raw job.

#include "ucteka/outputs/rawprintspool.h"

#include "platform/report/variablelist.h"

#include <QByteArray>
#include <QString>

namespace outputs {

// The template's code page: "_diakritika" as a whole number, 0 when absent or no number.
int CodePageOfTemplate(const report::VariableList& variables);

// The exported text in 8 bits: 0 (and unknown codes) Windows-1250 unchanged, 1 Latin-2 (852),
// 2 Kamenický (895), 3 plain ASCII without diacritics.
QByteArray frxDotMatrixExport1Translate(const QString& text, int CodePage);

// A printer listed with its port ("LX-300 on LPT1:") is opened by the part before " on ".
QString RawPrinterName(const QString& listedName);

// Sends the bytes as one raw job named "Print matrix printer". False, with the spool's
// message, when the printer is gone or refuses the job.
bool SendString(IRawPrintSpool& spool, const QString& listedPrinterName, const QByteArray& c, QString& error);

}  // namespace outputs
