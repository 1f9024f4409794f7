#pragma once
// Prints laid-out pages through QPrinter (CUPS): each page painted by the page renderer at the
// printer's resolution, the copies and page ranges as the print plan says, on the printer
// remembered by name. Tests hand in a factory that makes PDF-file printers.

#include "report/pagemodel.h"
#include "report/printplan.h"

#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace ui {

class ReportPrinter {
public:
    // Makes the printer of one job (jobIndex from 0), already aimed at the printer name.
    using PrinterFactory = std::function<std::shared_ptr<QPrinter>(const QString& printerName, int jobIndex)>;
    // The names of the printers the system has now.
    using PrinterList = std::function<QStringList()>;

    explicit ReportPrinter(PrinterFactory factory = {}, PrinterList printers = {});

    // Prints the pages; returns an empty text, or the Slovak message why nothing was printed
    // (a printer that no longer exists, bad page ranges, a printer that refused the job).
    QString print(const report::PageModel& model, const report::PrintOptions& options) const;

    // The system's printer setup dialog on the remembered printer; the chosen printer's name
    // is stored, also when the dialog is cancelled (the dialog may have changed it).
    static void printerSetup(QWidget* parent, report::TTlacNastRec& settings);

private:
    PrinterFactory factory_;
    PrinterList printers_;
};

}  // namespace ui
