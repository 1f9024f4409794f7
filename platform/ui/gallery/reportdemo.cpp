// The report preview on generated invoices: one template of each syntax, shown page by page
// while it is laid out, printed to the remembered printer or written as JPEG pictures.
//
//     report-preview-demo [fr3|zur] [--rows N] [--pdf FILE]
//
// --pdf prints every page to a PDF file instead of showing the preview.

#include "ui/qtuserdialogs.h"
#include "ui/reportpreview.h"
#include "ui/reportprinter.h"
#include "ui/uiapplication.h"

#include "db/memdataset.h"
#include "report/functionregistry.h"
#include "report/jpegexport.h"
#include "report/layoutengine.h"
#include "report/pagestream.h"
#include "report/reporterror.h"
#include "report/zurreader.h"

#include <QCommandLineParser>
#include <QDate>
#include <QPrinter>

#include <cstdio>

namespace {

const char* const kTowns[] = {"Banská Bystrica", "Bratislava", "Košice", "Nitra", "Prešov", "Trenčín", "Žilina"};
const char* const kNames[] = {"Agro Hont, s.r.o.", "Bytové družstvo Štúrovo", "Čistiareň Ľubovňa", "Drevoplast, a.s.",
                              "Elektro Šťastný", "Fényes Kft.", "Gazdovský dvor", "Hydina Žabokreky"};

void makeInvoices(db::MemDataset& d, int count)
{
    d.fieldDefs().add("CISLO", db::FieldType::String, 10);
    d.fieldDefs().add("MESTO", db::FieldType::String, 30);
    d.fieldDefs().add("NAZOV", db::FieldType::String, 60);
    d.fieldDefs().add("DATUM", db::FieldType::Date);
    d.fieldDefs().add("SUMA", db::FieldType::Float, 14, 2);
    d.createDataSet();
    for (int i = 0; i < count; ++i)
        d.appendRecord({QStringLiteral("2024%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                        QString::fromUtf8(kTowns[i * 7 / count % 7]), QString::fromUtf8(kNames[i % 8]),
                        QDate(2024, 1, 1).addDays(i % 366), (i * 7919 % 250000) / 100.0});
    d.setIndexFieldNames("MESTO;CISLO");
    d.first();
}

}  // namespace

int main(int argc, char** argv)
{
    ui::UiApplication app(argc, argv);
    QCommandLineParser args;
    args.addPositionalArgument("kind", "fr3 or zur");
    args.addOption({"rows", "rows of the generated dataset", "N", "2000"});
    args.addOption({"pdf", "print to this PDF file instead of previewing", "FILE"});
    args.addHelpOption();
    args.process(app);
    const bool zur = args.positionalArguments().value(0) == QLatin1String("zur");

    db::MemDataset invoices;
    makeInvoices(invoices, std::max(1, args.value("rows").toInt()));
    const report::FunctionRegistry functions = report::FunctionRegistry::withBuiltins();
    ui::QtUserDialogs dialogs;
    report::Report tpl;
    try {
        tpl = report::loadTemplate(QStringLiteral(UCTEKA_DEMO_TEMPLATES) + (zur ? "/dm01_111.zur" : "/dm01_101.fr3"));
    } catch (const report::ReportError& e) {
        dialogs.MsgError(e.text());
        return 1;
    }
    report::LayoutEngine engine(tpl, &functions);
    engine.setDataset("Faktury", &invoices);
    engine.setParameters({QStringLiteral("2024")});
    report::PageStream stream;

    if (args.isSet("pdf")) {
        stream.startLayout(&engine);
        stream.waitForFinished();
        if (!stream.errorText().isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(stream.errorText()));
            return 1;
        }
        const QString file = args.value("pdf");
        ui::ReportPrinter toPdf([file](const QString&, int) {
            auto p = std::make_shared<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(file);
            return p;
        });
        const QString error = toPdf.print(stream.model(), {});
        std::printf("%d pages%s%s\n", stream.pageCount(), error.isEmpty() ? "" : ": ", qPrintable(error));
        return error.isEmpty() ? 0 : 1;
    }

    ui::ReportPreview preview(&stream);
    preview.setWindowTitle(QStringLiteral("Ukážka pred tlačou - %1").arg(tpl.name));
    preview.setPrintHandler([&](ui::ReportPreview&) {
        ui::ReportPrinter::printerSetup(&preview, report::TlacNast());
        report::PrintOptions o;
        o.printerName = report::TlacNast().NazovTlaciarne;
        o.documentName = tpl.name;
        const QString error = ui::ReportPrinter().print(stream.model(), o);
        if (!error.isEmpty())
            dialogs.MsgError(error);
    });
    preview.setExportHandler([&](ui::ReportPreview&) {
        const QString file = dialogs.AskSaveFileName(QStringLiteral("zostava.jpg"), QString(),
                                                     QStringLiteral("Obrázky JPEG (*.jpg)|*.jpg"));
        if (file.isEmpty())
            return;
        try {
            report::exportJpeg(stream.model(), file);
        } catch (const report::ReportError& e) {
            dialogs.MsgError(e.text());
        }
    });
    preview.show();
    stream.startLayout(&engine);
    return app.exec();
}
