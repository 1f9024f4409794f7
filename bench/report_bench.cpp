// Report engine speed: a 20,000-row list of three bands (page header, data, page footer) laid
// out to the page model, against QTextDocument laying out the same rows as an HTML table in
// the same run; and the time until the first page is ready for the preview. The ratio
// ours/QTextDocument and the first-page time are printed at the end with their targets.

#include "listreport.h"

#include "db/memdataset.h"
#include "report/fr3reader.h"
#include "report/functionregistry.h"
#include "report/layoutengine.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 20000;

std::unique_ptr<db::MemDataset> g_rows;
std::map<std::string, std::vector<double>> g_seconds;   // per case, every iteration


void makeRows()
{
    g_rows = benchlist::makeRows(kRows);
}

void record(benchmark::State& state, const std::string& name, double seconds)
{
    g_seconds[name].push_back(seconds);
    state.SetIterationTime(seconds);
}

void layoutOurs(benchmark::State& state)
{
    const report::Report r = report::Fr3Reader::read(benchlist::kTemplate, "bench.fr3");
    const report::FunctionRegistry functions = report::FunctionRegistry::withBuiltins();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        report::LayoutEngine engine(r, &functions);
        engine.setDataset("Doklady", g_rows.get());
        const report::PageModel m = engine.run();
        benchmark::DoNotOptimize(m.pageCount());
        record(state, "layout/ours", t.nsecsElapsed() / 1e9);
        state.counters["pages"] = m.pageCount();
    }
}

void layoutTextDocument(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\"><thead><tr><th>Číslo</th><th>Názov</th><th>Dátum</th>"
                                      "<th align=\"right\">Suma</th></tr></thead>");
        db::MemDataset& d = *g_rows;
        d.first();
        while (!d.eof()) {
            html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td align=\"right\">%4</td></tr>")
                        .arg(d.fieldByName("CISLO").asString(), d.fieldByName("NAZOV").asString().toHtmlEscaped(),
                             d.fieldByName("DATUM").asDate().toString(QStringLiteral("dd.MM.yyyy")),
                             report::formatFloat(QStringLiteral("#,##0.00"), d.fieldByName("SUMA").asFloat()));
            d.next();
        }
        html += QStringLiteral("</table>");
        QTextDocument doc;
        doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
        doc.setPageSize(QSizeF(794, 1123));
        doc.setHtml(html);
        const int pages = doc.pageCount();   // lays the whole document out
        benchmark::DoNotOptimize(pages);
        record(state, "layout/qtextdocument", t.nsecsElapsed() / 1e9);
        state.counters["pages"] = pages;
    }
}

void firstPageOurs(benchmark::State& state)
{
    const report::FunctionRegistry functions = report::FunctionRegistry::withBuiltins();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // From the template file's text to the first page, as the preview sees it.
        const report::Report r = report::Fr3Reader::read(benchlist::kTemplate, "bench.fr3");
        report::LayoutEngine engine(r, &functions);
        engine.setDataset("Doklady", g_rows.get());
        double first = 0;
        engine.setPageReady([&](int, const report::LaidOutPage&) {
            first = t.nsecsElapsed() / 1e9;
            return false;
        });
        benchmark::DoNotOptimize(engine.run().pageCount());
        record(state, "first_page/ours", first);
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool printSummary()
{
    const double ours = median(g_seconds["layout/ours"]);
    const double qt = median(g_seconds["layout/qtextdocument"]);
    const double first = median(g_seconds["first_page/ours"]);
    if (ours <= 0 || qt <= 0 || first <= 0)
        return false;
    const double ratio = ours / qt;
    std::printf("\n%-34s %12s %12s %8s %8s\n", "case", "ours", "reference", "ratio", "target");
    std::printf("%-34s %9.1f ms %9.1f ms %8.3f %8.1f %s\n", "layout 20000 rows (QTextDocument)", ours * 1e3, qt * 1e3, ratio, 1.0,
                ratio <= 1.0 ? "ok" : "MISSED");
    std::printf("%-34s %9.1f ms %12s %8s %8s %s\n", "first page ready", first * 1e3, "-", "-", "300 ms", first <= 0.3 ? "ok" : "MISSED");
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    makeRows();
    using benchmark::kMillisecond;
    benchmark::RegisterBenchmark("layout/ours", layoutOurs)->Unit(kMillisecond)->UseManualTime()->Iterations(3);
    benchmark::RegisterBenchmark("layout/qtextdocument", layoutTextDocument)->Unit(kMillisecond)->UseManualTime()->Iterations(3);
    benchmark::RegisterBenchmark("first_page/ours", firstPageOurs)->Unit(kMillisecond)->UseManualTime()->Iterations(5);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    int rc = 0;
    try {
        benchmark::RunSpecifiedBenchmarks();
        if (!printSummary())
            rc = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "report_bench: %s\n", e.what());
        rc = 1;
    }
    g_rows.reset();
    benchmark::Shutdown();
    return rc;
}
