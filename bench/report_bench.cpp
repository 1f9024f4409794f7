// Report engine speed: a 20,000-row list of three bands (page header, data, page footer) laid
// out to the page model, against QTextDocument laying out the same rows as an HTML table in
// the same run; and the time until the first page is ready for the preview. The ratio
// ours/QTextDocument and the first-page time are printed at the end with their targets.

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

const char* const kTemplate = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="1" ReportOptions.Name="Zoznam dokladov" ReportOptions.LastChange="">
<Page PaperSize="9" PaperWidth="210" PaperHeight="297" LeftMargin="10" TopMargin="10" RightMargin="10" BottomMargin="10">
<PageHeader Height="28">
  <Memo Left="0" Top="0" Width="80" Height="20" Font.Style="bold">Číslo</Memo>
  <Memo Left="80" Top="0" Width="380" Height="20" Font.Style="bold">Názov</Memo>
  <Memo Left="460" Top="0" Width="100" Height="20" Font.Style="bold">Dátum</Memo>
  <Memo Left="560" Top="0" Width="158" Height="20" Font.Style="bold" HAlign="Right">Suma</Memo>
  <Line Left="0" Top="24" Width="718" Height="0"/>
</PageHeader>
<MasterData Dataset="Doklady" Height="18">
  <Memo Left="0" Top="0" Width="80" Height="18">[Doklady."CISLO"]</Memo>
  <Memo Left="80" Top="0" Width="380" Height="18">[Doklady."NAZOV"]</Memo>
  <Memo Left="460" Top="0" Width="100" Height="18">[Doklady."DATUM"]</Memo>
  <Memo Left="560" Top="0" Width="158" Height="18" HAlign="Right" DisplayFormat="#,##0.00">[Doklady."SUMA"]</Memo>
</MasterData>
<PageFooter Height="20"><Memo Left="0" Top="0" Width="718" Height="18" HAlign="Center">Strana [Page#]</Memo></PageFooter>
</Page></TfrxReport>
)";

void makeRows()
{
    g_rows = std::make_unique<db::MemDataset>();
    g_rows->fieldDefs().add("CISLO", db::FieldType::Integer, 10);
    g_rows->fieldDefs().add("NAZOV", db::FieldType::String, 60);
    g_rows->fieldDefs().add("DATUM", db::FieldType::Date);
    g_rows->fieldDefs().add("SUMA", db::FieldType::Float, 14, 2);
    g_rows->createDataSet();
    const QDate start(2024, 1, 1);
    for (int i = 0; i < kRows; ++i)
        g_rows->appendRecord({i + 1, QStringLiteral("Odberateľ č. %1, Žilinská %2").arg(i % 977).arg(i % 131),
                              start.addDays(i % 366), (i * 37 % 100000) / 100.0});
}

void record(benchmark::State& state, const std::string& name, double seconds)
{
    g_seconds[name].push_back(seconds);
    state.SetIterationTime(seconds);
}

void layoutOurs(benchmark::State& state)
{
    const report::Report r = report::Fr3Reader::read(kTemplate, "bench.fr3");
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
        const report::Report r = report::Fr3Reader::read(kTemplate, "bench.fr3");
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
