#pragma once
// What a print of laid-out pages sends to the printer: which pages, and how the copies are made.
// Copies are either separate jobs of one copy each, or one collated job that asks the driver
// for the copies (the firm's "copies by the printer driver" setting). QtCore only, so the
// outputs window's rules can be tested without a printer.

#include <QString>

#include <optional>
#include <vector>

namespace report {

// The process-wide print settings. The printer is remembered by its name: an index into the
// system's printer list means nothing once printers are added or removed.
struct TTlacNastRec {
    QString NazovTlaciarne;   // empty: the system's default printer
};
TTlacNastRec& TlacNast();

struct PrintOptions {
    QString printerName;      // empty: the default printer
    int copies = 1;
    bool driverCopies = false;  // the firm's TLACOVLAD: one job, the driver makes the copies
    QString pageRanges;       // "1-3, 5, 8-"; empty: all pages
    QString documentName;     // the job's name in the spooler
};

struct PrintJob {
    std::vector<int> pages;   // zero-based, in print order
    int copyCount = 1;        // copies the driver makes within this job
    bool collate = true;
};

// Zero-based page indexes of "1-3, 5, 8-" (ranges, single pages, open ends) within
// pageCount pages, in the order written. Empty text means every page. Returns nothing and
// sets the Slovak message when the text is malformed or names no existing page.
std::optional<std::vector<int>> parsePageRanges(const QString& text, int pageCount, QString* error = nullptr);

// The jobs for one print of pageCount pages. Throws ReportError on bad page ranges.
std::vector<PrintJob> planPrintJobs(const PrintOptions& options, int pageCount);

}  // namespace report
