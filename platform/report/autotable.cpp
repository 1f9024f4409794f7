#include "autotable.h"

#include "reporterror.h"
#include "script.h"

#include <algorithm>
#include <numeric>

namespace report {

namespace {

constexpr double TitleSize = 14;
constexpr double FirmSize = 9;
constexpr double BodySize = 8;
constexpr double FooterSize = 7;
constexpr double RowHeight = 16;
constexpr double HeadHeight = 18;

const QColor RuleColor(0x60, 0x60, 0x60);
const QColor HeadFill(0xe8, 0xe8, 0xe8);

ReportObject memo(const QString& name, double x, double y, double w, double h, const QString& text, double size,
                  bool bold = false, HAlign align = HAlign::Left)
{
    ReportObject o;
    o.kind = ObjectKind::Memo;
    o.name = name;
    o.rect = QRectF(x, y, w, h);
    o.text = text;
    o.font.pointSize = size;
    o.font.bold = bold;
    o.hAlign = align;
    o.vAlign = VAlign::Center;
    o.wordWrap = false;
    return o;
}

ReportObject rule(const QString& name, double y, double width, double thickness)
{
    ReportObject o;
    o.kind = ObjectKind::Line;
    o.name = name;
    o.rect = QRectF(0, y, width, 0);
    o.frameWidth = thickness;
    o.frameColor = RuleColor;
    return o;
}

Band makeBand(BandKind kind, const QString& name, double height)
{
    Band b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    return b;
}

// A field reference of the master dataset as expressions write it.
QString fieldRef(const QString& dataset, const QString& field)
{
    return QStringLiteral("%1.\"%2\"").arg(dataset, field);
}

QString sumName(size_t column)
{
    return QStringLiteral("SumaStlpca%1").arg(column + 1);
}

// Column widths on a page of the given width: fixed ones as given, the rest share what is
// left (at least 40 px each), and everything narrowed in proportion when still too wide.
std::vector<double> fitWidths(const std::vector<AutoTableColumn>& cols, double available)
{
    std::vector<double> w;
    double fixed = 0;
    int open = 0;
    for (const AutoTableColumn& c : cols) {
        w.push_back(c.width);
        fixed += c.width;
        open += c.width <= 0;
    }
    const double share = open ? std::max(40.0, (available - fixed) / open) : 0;
    for (double& x : w)
        if (x <= 0)
            x = share;
    const double total = std::accumulate(w.begin(), w.end(), 0.0);
    if (total > available)
        for (double& x : w)
            x = x * available / total;
    return w;
}

}  // namespace

AutoTableTexts AutoTableTexts::slovak()
{
    return {QStringLiteral("IČO:"), QStringLiteral("DIČ:"), QStringLiteral("Vytlačené:"), QStringLiteral("Strana"),
            QStringLiteral("Spolu:"), QStringLiteral("áno")};
}

AutoTableTexts AutoTableTexts::czech()
{
    return {QStringLiteral("IČ:"), QStringLiteral("DIČ:"), QStringLiteral("Vytištěno:"), QStringLiteral("Strana"),
            QStringLiteral("Celkem:"), QStringLiteral("ano")};
}

Report AutoTable::build(const AutoTableDefinition& list)
{
    if (list.columns.empty())
        throw ReportError(QStringLiteral("Zostava „%1“ nemá žiadny stĺpec").arg(list.name));

    Report r;
    r.kind = TemplateKind::Fr3;
    r.name = list.name;
    r.lastChange = list.lastChange;
    r.version = QStringLiteral("1");

    ReportPage page;
    page.name = QStringLiteral("Page1");
    PageSetup& s = page.setup;
    s.leftMm = LeftMarginMm;
    s.topMm = s.rightMm = s.bottomMm = OtherMarginMm;
    const double wanted = std::accumulate(list.columns.begin(), list.columns.end(), 0.0,
                                          [](double a, const AutoTableColumn& c) { return a + std::max(c.width, 40.0); });
    if (wanted > Report::mmToPx(s.widthMm - s.leftMm - s.rightMm)) {
        s.landscape = true;
        std::swap(s.widthMm, s.heightMm);
    }
    const double width = Report::mmToPx(s.widthMm - s.leftMm - s.rightMm);
    const std::vector<double> widths = fitWidths(list.columns, width);
    std::vector<double> lefts;
    double x = 0;
    for (double w : widths) {
        lefts.push_back(x);
        x += w;
    }
    const AutoTableTexts& t = list.texts;
    const bool anySum = std::any_of(list.columns.begin(), list.columns.end(), [](const AutoTableColumn& c) { return c.sum; });

    Band title = makeBand(BandKind::ReportTitle, QStringLiteral("ReportTitle1"), 34);
    title.objects.push_back(memo(QStringLiteral("Nazov"), 0, 0, width, 26, list.name, TitleSize, true));
    if (anySum)
        title.onBeforePrint = QStringLiteral("ReportTitle1OnBeforePrint");
    page.bands.push_back(title);

    Band header = makeBand(BandKind::PageHeader, QStringLiteral("PageHeader1"), 22 + HeadHeight + 2);
    const double firmWidth = list.identityNumbers ? width * 0.6 : width;
    header.objects.push_back(memo(QStringLiteral("Firma"), 0, 0, firmWidth, 16, QStringLiteral("[<Firma>]"), FirmSize, true));
    if (list.identityNumbers)
        header.objects.push_back(memo(QStringLiteral("Identifikacia"), firmWidth, 0, width - firmWidth, 16,
                                      QStringLiteral("%1 [<ICO>]   %2 [<DIC>]").arg(t.idNumber, t.taxNumber), BodySize,
                                      false, HAlign::Right));
    header.objects.push_back(rule(QStringLiteral("LineFirma"), 18, width, 0.5));
    for (size_t i = 0; i < list.columns.size(); ++i) {
        const AutoTableColumn& c = list.columns[i];
        ReportObject h = memo(QStringLiteral("Hlavicka%1").arg(i + 1), lefts[i], 22, widths[i], HeadHeight, c.title, BodySize,
                              true, c.align);
        h.fillColor = HeadFill;
        h.frame = FrameBottom;
        h.frameWidth = 0.5;
        h.frameColor = RuleColor;
        header.objects.push_back(h);
    }
    page.bands.push_back(header);

    Band data = makeBand(BandKind::MasterData, QStringLiteral("MasterData1"), RowHeight);
    data.dataset = list.dataset;
    data.stretch = true;
    for (size_t i = 0; i < list.columns.size(); ++i) {
        const AutoTableColumn& c = list.columns[i];
        const QString value = c.flag ? QStringLiteral("IIF(<%1>, %2, '')").arg(fieldRef(list.dataset, c.field), quotedLiteral(t.yes))
                                     : fieldRef(list.dataset, c.field);
        ReportObject m = memo(QStringLiteral("Stlpec%1").arg(i + 1), lefts[i], 0, widths[i], RowHeight,
                              QStringLiteral("[%1]").arg(value), BodySize, false, c.align);
        // Long texts wrap and make their row higher rather than run into the next column.
        m.wordWrap = true;
        m.stretch = true;
        m.vAlign = VAlign::Top;
        m.displayFormat = c.displayFormat;
        data.objects.push_back(m);
    }
    if (anySum)
        data.onBeforePrint = QStringLiteral("MasterData1OnBeforePrint");
    page.bands.push_back(data);

    Band footer = makeBand(BandKind::PageFooter, QStringLiteral("PageFooter1"), 20);
    footer.objects.push_back(rule(QStringLiteral("LinePata"), 2, width, 0.5));
    footer.objects.push_back(memo(QStringLiteral("Vytlacene"), 0, 4, width / 2, 14, QStringLiteral("%1 [Date]").arg(t.printed),
                                  FooterSize));
    footer.objects.push_back(memo(QStringLiteral("Strana"), width / 2, 4, width / 2, 14, QStringLiteral("%1 [Page#]").arg(t.page),
                                  FooterSize, false, HAlign::Right));
    page.bands.push_back(footer);

    if (anySum) {
        Band summary = makeBand(BandKind::Summary, QStringLiteral("ReportSummary1"), 24);
        summary.objects.push_back(rule(QStringLiteral("LineSpolu"), 2, width, 1));
        // "Spolu:" stands in the columns before the first summed one.
        const auto firstSum = size_t(std::find_if(list.columns.begin(), list.columns.end(),
                                                  [](const AutoTableColumn& c) { return c.sum; }) - list.columns.begin());
        if (firstSum > 0)
            summary.objects.push_back(memo(QStringLiteral("Spolu"), 0, 5, lefts[firstSum], RowHeight, t.total, BodySize, true));
        QString init, add;
        for (size_t i = 0; i < list.columns.size(); ++i) {
            const AutoTableColumn& c = list.columns[i];
            if (!c.sum)
                continue;
            ReportObject m = memo(QStringLiteral("Suma%1").arg(i + 1), lefts[i], 5, widths[i], RowHeight,
                                  QStringLiteral("[%1]").arg(sumName(i)), BodySize, true, c.align);
            m.displayFormat = c.displayFormat;
            summary.objects.push_back(m);
            init += QStringLiteral("  %1 := 0;\n").arg(sumName(i));
            add += QStringLiteral("  %1 := %1 + <%2>;\n").arg(sumName(i), fieldRef(list.dataset, c.field));
        }
        page.bands.push_back(summary);
        // The sums run in the script: the title starts them, every data row adds to them.
        r.script = QStringLiteral("procedure ReportTitle1OnBeforePrint(Sender: TfrxComponent);\nbegin\n%1end;\n\n"
                                  "procedure MasterData1OnBeforePrint(Sender: TfrxComponent);\nbegin\n%2end;\n")
                       .arg(init, add);
    }
    r.pages.push_back(page);
    return r;
}

}  // namespace report
