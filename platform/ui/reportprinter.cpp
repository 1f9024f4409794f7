#include "reportprinter.h"

#include "report/pagerenderer.h"
#include "report/reporterror.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace ui {

namespace {

std::shared_ptr<QPrinter> systemPrinter(const QString& name, int)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (!name.isEmpty())
        printer->setPrinterName(name);
    return printer;
}

// The paper of a page model page (96-dpi pixels) as the printer's page layout, no margins:
// the page model's coordinates start at the paper's corner.
QPageLayout layoutFor(const QSizeF& pixels)
{
    const QSizeF points = pixels * 72.0 / 96.0;
    const bool landscape = points.width() > points.height();
    const QSizeF portrait = landscape ? points.transposed() : points;
    return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::FuzzyOrientationMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

}  // namespace

ReportPrinter::ReportPrinter(PrinterFactory factory, PrinterList printers)
    : factory_(factory ? std::move(factory) : PrinterFactory(systemPrinter)),
      printers_(printers ? std::move(printers) : PrinterList([] { return QPrinterInfo::availablePrinterNames(); }))
{
}

QString ReportPrinter::print(const report::PageModel& model, const report::PrintOptions& options) const
{
    if (!options.printerName.isEmpty() && !printers_().contains(options.printerName))
        return QStringLiteral("Tlačiareň \"%1\" už v systéme nie je. Vyberte inú tlačiareň v nastavení tlačiarne.")
            .arg(options.printerName);
    std::vector<report::PrintJob> jobs;
    try {
        jobs = report::planPrintJobs(options, model.pageCount());
    } catch (const report::ReportError& e) {
        return e.text();
    }
    for (size_t j = 0; j < jobs.size(); ++j) {
        const report::PrintJob& job = jobs[j];
        if (job.pages.empty())
            continue;
        const std::shared_ptr<QPrinter> printer = factory_(options.printerName, int(j));
        printer->setFullPage(true);
        printer->setCopyCount(job.copyCount);
        printer->setCollateCopies(job.collate);
        if (!options.documentName.isEmpty())
            printer->setDocName(options.documentName);
        const report::LaidOutPage* first = &model.pages[size_t(job.pages.front())];
        printer->setPageLayout(layoutFor(first->size));
        QPainter painter;
        if (!painter.begin(printer.get()))
            return QStringLiteral("Tlačiareň \"%1\" odmietla tlač.").arg(printer->printerName());
        QSizeF size = first->size;
        for (size_t i = 0; i < job.pages.size(); ++i) {
            const report::LaidOutPage& page = model.pages[size_t(job.pages[i])];
            if (i > 0) {
                if (page.size != size) {
                    printer->setPageLayout(layoutFor(page.size));
                    size = page.size;
                }
                printer->newPage();
            }
            painter.save();
            const double scale = printer->resolution() / 96.0;
            painter.scale(scale, scale);
            report::PageRenderer::paint(painter, page, printer->logicalDpiY());
            painter.restore();
        }
        painter.end();
    }
    return {};
}

void ReportPrinter::printerSetup(QWidget* parent, report::TTlacNastRec& settings)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!settings.NazovTlaciarne.isEmpty())
        printer.setPrinterName(settings.NazovTlaciarne);
    QPrintDialog dialog(&printer, parent);
    dialog.exec();
    settings.NazovTlaciarne = printer.printerName();
}

}  // namespace ui
