// PDF writing speed: a list report of 1,000 pages (55,000 rows) laid out once, then written
// with compression by the program's own PDF writer and, for reference in the same run, by
// QPdfWriter painting the same page model. Prints the ratio ours/QPdfWriter with its target
// and the peak memory each writer added. --quick writes 20 pages (the test run).

#include "listreport.h"

#include "report/fr3reader.h"
#include "report/functionregistry.h"
#include "report/layoutengine.h"
#include "report/pagerenderer.h"
#include "ucteka/outputs/pdf/frxpdfexport.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

int g_pages = 1000;
std::unique_ptr<report::PageModel> g_model;
std::unique_ptr<QTemporaryDir> g_dir;
std::map<std::string, std::vector<double>> g_seconds;
std::map<std::string, double> g_peakMiB;
std::map<std::string, qint64> g_bytes;


void makeModel()
{
    const auto rows = benchlist::makeRows(g_pages * 55);
    const report::Report r = report::Fr3Reader::read(benchlist::kTemplate, "bench.fr3");
    const report::FunctionRegistry functions = report::FunctionRegistry::withBuiltins();
    report::LayoutEngine engine(r, &functions);
    engine.setDataset("Doklady", rows.get());
    g_model = std::make_unique<report::PageModel>(engine.run());
    g_model->pages.resize(std::min<size_t>(g_model->pages.size(), size_t(g_pages)));
}

// Resident memory in KiB: the current size, or the peak since the last reset.
long memoryKiB(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    return 0;
}

void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

template <typename Write>
void measure(benchmark::State& state, const std::string& name, Write write)
{
    for (auto _ : state) {
        const QString file = g_dir->filePath(QString::fromStdString(name).replace('/', '_') + QStringLiteral(".pdf"));
        resetPeak();
        const long before = memoryKiB("VmRSS:");
        QElapsedTimer t;
        t.start();
        write(file);
        const double seconds = t.nsecsElapsed() / 1e9;
        g_peakMiB[name] = std::max(g_peakMiB[name], (memoryKiB("VmHWM:") - before) / 1024.0);
        g_bytes[name] = QFileInfo(file).size();
        g_seconds[name].push_back(seconds);
        state.SetIterationTime(seconds);
    }
}

void ours(benchmark::State& state)
{
    measure(state, "pdf/ours", [](const QString& file) {
        outputs::TfrxPDFExport e;
        e.Compressed = true;
        e.FileName = file;
        e.exportModel(*g_model);
    });
}

void qpdfwriter(benchmark::State& state)
{
    measure(state, "pdf/qpdfwriter", [](const QString& file) {
        QPdfWriter writer(file);
        writer.setResolution(96);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        for (size_t i = 0; i < g_model->pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            report::PageRenderer::paint(painter, g_model->pages[i], 96);
        }
    });
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool printSummary()
{
    const double a = median(g_seconds["pdf/ours"]);
    const double b = median(g_seconds["pdf/qpdfwriter"]);
    if (a <= 0 || b <= 0)
        return false;
    const double ratio = a / b;
    std::printf("\n%-28s %12s %12s %8s %8s\n", "case", "ours", "QPdfWriter", "ratio", "target");
    std::printf("%-28s %9.1f ms %9.1f ms %8.3f %8.1f %s\n", ("write " + std::to_string(g_model->pageCount()) + " pages").c_str(),
                a * 1e3, b * 1e3, ratio, 1.5, ratio <= 1.5 ? "ok" : "MISSED");
    std::printf("%-28s %8.1f MiB %8.1f MiB\n", "peak memory added", g_peakMiB["pdf/ours"], g_peakMiB["pdf/qpdfwriter"]);
    std::printf("%-28s %8.1f KiB %8.1f KiB\n", "file size", g_bytes["pdf/ours"] / 1024.0, g_bytes["pdf/qpdfwriter"] / 1024.0);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    const auto quick = std::find_if(args.begin(), args.end(), [](char* a) { return std::strcmp(a, "--quick") == 0; });
    if (quick != args.end()) {
        g_pages = 20;
        args.erase(quick);
    }
    int n = int(args.size());
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(n, args.data());
    g_dir = std::make_unique<QTemporaryDir>();
    makeModel();
    using benchmark::kMillisecond;
    const int iterations = g_pages > 100 ? 3 : 1;
    benchmark::RegisterBenchmark("pdf/ours", ours)->Unit(kMillisecond)->UseManualTime()->Iterations(iterations);
    benchmark::RegisterBenchmark("pdf/qpdfwriter", qpdfwriter)->Unit(kMillisecond)->UseManualTime()->Iterations(iterations);
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data()))
        return 1;
    int rc = 0;
    try {
        benchmark::RunSpecifiedBenchmarks();
        if (!printSummary())
            rc = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pdf_bench: %s\n", e.what());
        rc = 1;
    }
    g_model.reset();
    g_dir.reset();
    benchmark::Shutdown();
    return rc;
}
