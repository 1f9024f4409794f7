#pragma once
// Lays a report out to the page model: runs the data bands over the engine's datasets,
// starts groups when their condition changes, calls the script's event procedures, wraps and
// measures text, breaks pages and places page headers and footers.
//
// One engine serves one run: give it the template, the datasets by name, the positional
// parameters and the function registry, then call run(). Errors come as ReportError naming
// the template and the line of the object or band that failed.

#include "pagemodel.h"
#include "reportmodel.h"
#include "script.h"
#include "textmeasure.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

namespace db { class Dataset; }

namespace report {

class FunctionRegistry;

class LayoutEngine : private ScriptHost {
public:
    explicit LayoutEngine(const Report& report, const FunctionRegistry* functions = nullptr);
    ~LayoutEngine() override;

    // A dataset the data bands and [Dataset."field"] references name; not owned.
    void setDataset(const QString& name, db::Dataset* dataset);
    // Positional parameters of the line syntax, read as <P1> ... <P200>.
    void setParameters(const QStringList& parameters) { parameters_ = parameters; }
    // Called when a page is complete, before the next one is laid out (the preview shows the
    // first page at once). Return false to stop the layout there.
    void setPageReady(std::function<bool(int pageIndex, const LaidOutPage& page)> fn) { pageReady_ = std::move(fn); }

    PageModel run();

private:
    bool variable(const QString& name, QVariant& value) override;
    bool field(const QString& dataset, const QString& field, QVariant& value) override;
    bool property(const QStringList& path, QVariant& value) override;
    bool setProperty(const QStringList& path, const QVariant& value) override;

    void layoutPage(const ReportPage& page);
    void dataBand(const ReportPage& page, int level, bool descend = true);
    void emitBand(const Band& band);
    double placeBand(const Band& band, double y, std::vector<Primitive>& out);
    void placeObject(const ReportObject& o, double x, double y, double& bottom, std::vector<Primitive>& out);
    void newPage();
    void finishPage();
    db::Dataset* datasetOf(const Band& band);
    void callEvent(const QString& procedure, int line);
    [[noreturn]] void fail(const QString& message, int line) const;
    QString evaluateText(const ReportObject& o);
    ReportObject* objectNamed(const QString& name);

    const Report& report_;
    const FunctionRegistry* functions_;
    std::map<QString, db::Dataset*> datasets_;   // upper-case names
    QStringList parameters_;
    std::function<bool(int, const LaidOutPage&)> pageReady_;

    ScriptContext ctx_;
    Script script_;
    TextMeasure measure_;
    std::vector<ReportPage> work_;               // the run's copy; scripts change its objects
    QHash<QString, ReportObject*> objectsByName_;
    QHash<QString, QVariant> variableValues_;    // evaluated report variables
    QSet<QString> evaluating_;                   // variables being evaluated, to catch cycles
    std::map<const ReportObject*, std::pair<QString, TextTemplate>> compiled_;

    PageModel model_;
    const ReportPage* page_ = nullptr;
    double y_ = 0, top_ = 0, left_ = 0, bottom_ = 0;
    int lineNumber_ = 0;
    bool stopped_ = false;
    bool firstOnPage_ = true;
};

}  // namespace report
