// A designer template run with the program's variables, functions and fold marks, laid out by
// the report engine: what the templates read and call reaches the page.

#include "ucteka/outputs/commonvariables.h"
#include "ucteka/outputs/foldmarks.h"
#include "ucteka/outputs/userfunctions.h"

#include "platform/report/layoutengine.h"

#include <QDate>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

report::ReportObject line(const char* name)
{
    report::ReportObject o;
    o.kind = report::ObjectKind::Line;
    o.name = name;
    o.rect = QRectF(0, 0, 20, 0);
    o.visible = false;
    o.onBeforePrint = "LineHornaLavaOnBeforePrint";
    return o;
}

const report::Primitive* find(const report::LaidOutPage& page, const char* name)
{
    for (const auto& p : page.items)
        if (p.objectName == name)
            return &p;
    return nullptr;
}

TEST(TemplateRun, VariablesFunctionsAndFoldMarksReachThePage)
{
    // Text is measured with the platform's fonts, which need the application object.
    static int argc = 1;
    static char arg0[] = "ucteka_outputs_tests";
    static char* argv[] = {arg0, nullptr};
    if (!QCoreApplication::instance())
        new QGuiApplication(argc, argv);   // kept for the run: fonts outlive the test

    report::Report rep;
    report::ReportPage page;
    page.setup.leftMm = 10;
    page.setup.topMm = 10;
    report::Band title;
    title.kind = report::BandKind::ReportTitle;
    title.height = 40;
    report::ReportObject memo;
    memo.name = "Memo1";
    memo.rect = QRectF(0, 0, 600, 20);
    memo.wordWrap = false;
    memo.text = "[Slovom(5)] [<StavProgramu>] [CeToAscii(<Kurz_pre_datum>)]";
    title.objects = {memo, line("LineHornaLava"), line("LineHornaPrava"), line("LineStred")};
    page.bands.push_back(title);
    rep.pages.push_back(page);
    rep.variables.add("nastavenia predlohy", "Ciarky", "1");

    outputs::CommonVariablesInput in;
    in.testMode = true;
    outputs::VlozPremennePreVsetkyZostavy_FR(rep.variables, in, double(QDate(1899, 12, 30).daysTo(QDate(2024, 5, 15))),
                                             0, 0);
    outputs::PridajCiarky(rep, true, false);
    report::FunctionRegistry functions = report::FunctionRegistry::withBuiltins();
    outputs::InitFRfunction(functions, {});

    report::LayoutEngine engine(rep, &functions);
    const report::PageModel model = engine.run();
    ASSERT_EQ(model.pageCount(), 1);
    const report::LaidOutPage& p = model.pages[0];
    const report::Primitive* text = find(p, "Memo1");
    ASSERT_TRUE(text && !text->lines.empty());
    EXPECT_EQ(text->lines[0].text, QString::fromUtf8("päť 2 15.05.2024"));

    // Short marks 5 mm from the sheet's edges at 99 mm, one at 148.5 mm on the left.
    const double mm = 96.0 / 25.4;
    const report::Primitive* lava = find(p, "LineHornaLava");
    const report::Primitive* prava = find(p, "LineHornaPrava");
    const report::Primitive* stred = find(p, "LineStred");
    ASSERT_TRUE(lava && prava && stred);
    EXPECT_NEAR(lava->line.p1().x(), 5 * mm, 0.01);
    EXPECT_NEAR(lava->line.p1().y(), 99 * mm, 0.01);
    EXPECT_NEAR(prava->line.p1().x(), (210 - 8) * mm, 0.01);
    EXPECT_NEAR(stred->line.p1().y(), 148.5 * mm, 0.01);
}

}  // namespace
