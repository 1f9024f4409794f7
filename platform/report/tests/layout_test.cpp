#include "tests/support/guiapplication.h"

#include "db/datasource.h"
#include "db/memdataset.h"
#include "report/fr3reader.h"
#include "report/functionregistry.h"
#include "report/layoutengine.h"
#include "report/pagerenderer.h"
#include "report/reporterror.h"
#include "report/zurreader.h"

#include <gtest/gtest.h>

#include <QColor>

using namespace report;

namespace {

// Addresses grouped by town, each with its contacts as a detail linked by ICO.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::ensureGuiApplication();
        adresy.name = "Adresy";
        adresy.fieldDefs().add("MESTO", db::FieldType::String, 20);
        adresy.fieldDefs().add("NAZOV", db::FieldType::String, 60);
        adresy.fieldDefs().add("ICO", db::FieldType::String, 8);
        adresy.fieldDefs().add("SUMA", db::FieldType::Float, 12, 2);
        adresy.createDataSet();
        adresy.appendRecord({"Bratislava", "Alfa s.r.o.", "111", 10.5});
        adresy.appendRecord({"Bratislava", "Beta a.s.", "222", 1200.0});
        adresy.appendRecord({"Košice", "Gama, družstvo", "333", -3.25});
        adresy.first();
        kontakty.fieldDefs().add("ICO", db::FieldType::String, 8);
        kontakty.fieldDefs().add("MENO", db::FieldType::String, 30);
        kontakty.createDataSet();
        kontakty.appendRecord({"111", "Ján Novák"});
        kontakty.appendRecord({"111", "Eva Malá"});
        kontakty.appendRecord({"333", "Peter Veľký"});
        kontakty.setIndexFieldNames("ICO");
        kontakty.setMasterSource(&adresySource, "ICO");
    }

    static Report fr3(const QString& bands, const QString& extra = {})
    {
        const QString xml = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<TfrxReport Version=\"1\" ReportOptions.Name=\"Test\" ReportOptions.LastChange=\"\">\n%1"
            "<Page PaperSize=\"0\" PaperWidth=\"100\" PaperHeight=\"80\" LeftMargin=\"10\" TopMargin=\"10\" RightMargin=\"10\" BottomMargin=\"10\">\n"
            "%2</Page></TfrxReport>\n").arg(extra, bands);
        return Fr3Reader::read(xml.toUtf8(), "ad01_001.fr3");
    }

    PageModel run(const Report& r, std::function<bool(int, const LaidOutPage&)> ready = {})
    {
        LayoutEngine engine(r, &functions);
        engine.setDataset("Adresy", &adresy);
        engine.setDataset("Kontakty", &kontakty);
        engine.setDataset("TlacT", &adresy);
        engine.setParameters({"2024"});
        if (ready)
            engine.setPageReady(std::move(ready));
        return engine.run();
    }

    // The texts of the page model in order, one string per text primitive.
    static QStringList texts(const PageModel& m)
    {
        QStringList out;
        for (const LaidOutPage& p : m.pages)
            for (const Primitive& prim : p.items)
                if (prim.kind == PrimitiveKind::Text) {
                    QStringList lines;
                    for (const TextLine& l : prim.lines)
                        lines << l.text;
                    out << lines.join('|');
                }
        return out;
    }

    // The detail goes before its master's source: it unlinks itself from it when destroyed.
    db::MemDataset adresy;
    db::DataSource adresySource{&adresy};
    db::MemDataset kontakty;
    FunctionRegistry functions = FunctionRegistry::withBuiltins();
};

}  // namespace

TEST_F(LayoutTest, PlacesBandsAsPageModelText)
{
    const Report r = fr3(
        "<PageHeader Height=\"24\"><Memo Left=\"0\" Top=\"0\" Width=\"200\" Height=\"20\" Font.Style=\"bold\">Adresy [Date = Date]</Memo>"
        "<Line Left=\"0\" Top=\"22\" Width=\"302\" Height=\"0\"/></PageHeader>\n"
        "<MasterData Name=\"Data\" Dataset=\"Adresy\" Height=\"18\">"
        "<Memo Left=\"0\" Top=\"0\" Width=\"150\" Height=\"18\" Frame=\"LB\">[Line#]. [Adresy.\"NAZOV\"]</Memo>"
        "<Memo Left=\"150\" Top=\"0\" Width=\"100\" Height=\"18\" HAlign=\"Right\" DisplayFormat=\"#,##0.00\">[Adresy.\"SUMA\"]</Memo></MasterData>\n"
        "<PageFooter Height=\"20\"><Memo Left=\"0\" Top=\"0\" Width=\"302\" Height=\"18\" HAlign=\"Center\">Strana [Page#]</Memo></PageFooter>\n");
    const PageModel m = run(r);
    ASSERT_EQ(m.pageCount(), 1);
    const QString expected = QStringLiteral(
        "page 1 378.0x302.4\n"
        "  text 37.8,37.8 200.0x20.0 Arial/10b @39.8,50.6: Adresy True\n"
        "  line 37.8,59.8 339.8,59.8 w1.0\n"
        "  text 37.8,61.8 150.0x18.0 Arial/10 frame=LB @39.8,74.6: 1. Alfa s.r.o.\n"
        "  text 187.8,61.8 100.0x18.0 Arial/10 @253.3,74.6: 10,50\n"
        "  text 37.8,79.8 150.0x18.0 Arial/10 frame=LB @39.8,92.6: 2. Beta a.s.\n"
        "  text 187.8,79.8 100.0x18.0 Arial/10 @235.3,92.6: 1 200,00\n"
        "  text 37.8,97.8 150.0x18.0 Arial/10 frame=LB @39.8,110.6: 3. Gama, družstvo\n"
        "  text 187.8,97.8 100.0x18.0 Arial/10 @256.2,110.6: -3,25\n"
        "  text 37.8,244.6 302.0x18.0 Arial/10 @164.3,257.3: Strana 1\n");
    EXPECT_EQ(m.dump(), expected) << m.dump().toStdString();
}

TEST_F(LayoutTest, GroupsAndDetailsPrintInDataOrder)
{
    const Report r = fr3(
        "<GroupHeader Height=\"16\" Condition=\"Adresy.&quot;MESTO&quot;\"><Memo Width=\"200\" Height=\"16\">Mesto [Adresy.\"MESTO\"]</Memo></GroupHeader>\n"
        "<MasterData Dataset=\"Adresy\" Height=\"16\"><Memo Width=\"200\" Height=\"16\">[Adresy.\"NAZOV\"]</Memo></MasterData>\n"
        "<DetailData Dataset=\"Kontakty\" Height=\"16\"><Memo Left=\"20\" Width=\"200\" Height=\"16\">- [Kontakty.\"MENO\"]</Memo></DetailData>\n"
        "<GroupFooter Height=\"16\"><Memo Width=\"200\" Height=\"16\">Koniec [Adresy.\"MESTO\"]</Memo></GroupFooter>\n"
        "<Summary Height=\"16\"><Memo Width=\"200\" Height=\"16\">Spolu</Memo></Summary>\n");
    EXPECT_EQ(texts(run(r)), QStringList({"Mesto Bratislava", "Alfa s.r.o.", "- Ján Novák", "- Eva Malá", "Beta a.s.",
                                          "Koniec Bratislava", "Mesto Košice", "Gama, družstvo", "- Peter Veľký",
                                          "Koniec Košice", "Spolu"}));
}

TEST_F(LayoutTest, BreaksPagesAndRepeatsHeaderAndFooter)
{
    // 80 mm paper with 10 mm margins leaves 226.8 px; 20 header + 20 footer leave room for 9 rows
    // of 20, and the title on the first page takes one of them.
    for (int i = 0; i < 17; ++i)
        adresy.appendRecord({"Žilina", QString("Firma %1").arg(i), "9", 1.0});
    const Report r = fr3(
        "<ReportTitle Height=\"20\"><Memo Width=\"200\" Height=\"20\">Titul</Memo></ReportTitle>\n"
        "<PageHeader Height=\"20\"><Memo Width=\"200\" Height=\"20\">Hlavička</Memo></PageHeader>\n"
        "<MasterData Dataset=\"Adresy\" Height=\"20\"><Memo Width=\"200\" Height=\"20\">[Line#]</Memo></MasterData>\n"
        "<PageFooter Height=\"20\"><Memo Width=\"200\" Height=\"20\">Strana [Page#]</Memo></PageFooter>\n");
    const PageModel m = run(r);
    ASSERT_EQ(m.pageCount(), 3);
    const QStringList t = texts(m);
    EXPECT_EQ(t.mid(0, 4), QStringList({"Titul", "Hlavička", "1", "2"}));
    EXPECT_EQ(t.mid(9, 4), QStringList({"8", "Strana 1", "Hlavička", "9"}));
    EXPECT_EQ(t.last(), "Strana 3");
    EXPECT_EQ(t.count("Hlavička"), 3);
    EXPECT_EQ(t.count("Titul"), 1);
    const auto& page1 = m.pages[0].items;
    EXPECT_LT(page1[0].rect.top(), page1[1].rect.top());     // the title stands above the header
    EXPECT_DOUBLE_EQ(page1[2].rect.top(), page1[1].rect.bottom());

    // The preview takes the first page as soon as it is done and may stop there.
    int seen = 0;
    const PageModel first = run(r, [&](int index, const LaidOutPage& page) {
        ++seen;
        EXPECT_EQ(index, 0);
        EXPECT_FALSE(page.items.empty());
        return false;
    });
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(first.pageCount(), 1);
}

TEST_F(LayoutTest, StretchingMemoWrapsAndGrowsItsBand)
{
    adresy.first();
    adresy.edit();
    adresy.fieldByName("NAZOV").setAsString("Veľmi dlhý názov firmy, ktorý sa do jedného riadku nezmestí");
    adresy.post();
    const Report r = fr3(
        "<MasterData Dataset=\"Adresy\" Height=\"18\" Stretch=\"1\"><Memo Width=\"120\" Height=\"18\" Stretch=\"1\">[Adresy.\"NAZOV\"]</Memo>"
        "<Memo Left=\"130\" Width=\"50\" Height=\"18\" WordWrap=\"0\">[Adresy.\"ICO\"]</Memo></MasterData>\n");
    const PageModel m = run(r);
    const auto& items = m.pages[0].items;
    ASSERT_GE(items.size(), 4u);
    const Primitive& wrapped = items[0];
    EXPECT_GE(wrapped.lines.size(), 3u);
    for (size_t i = 1; i < wrapped.lines.size(); ++i)
        EXPECT_GT(wrapped.lines[i].baseline.y(), wrapped.lines[i - 1].baseline.y());
    QStringList words;
    for (const TextLine& l : wrapped.lines)
        words << l.text;
    EXPECT_EQ(words.join(' '), "Veľmi dlhý názov firmy, ktorý sa do jedného riadku nezmestí");
    EXPECT_GT(wrapped.rect.height(), 18);
    EXPECT_DOUBLE_EQ(items[2].rect.top(), wrapped.rect.bottom());   // the next row starts below the grown band
}

// The fold-mark procedure moves and shows its lines before they are laid out.
TEST_F(LayoutTest, EventProceduresChangeObjectsBeforeLayout)
{
    const Report r = fr3(
        "<PageHeader Height=\"10\"><Line Name=\"LineStred\" Left=\"0\" Top=\"0\" Width=\"10\" Height=\"0\" Visible=\"0\" OnBeforePrint=\"LineStredOnBeforePrint\"/></PageHeader>\n",
        "<Variables><item Name=\"Ciarky\" Value=\"1\"/></Variables>"
        "<Script>procedure LineStredOnBeforePrint(Sender: TfrxComponent); begin if &lt;Ciarky&gt; = 1 then begin "
        "LineStred.Left := -18.5; LineStred.Top := 4; LineStred.Visible := True; end; end;</Script>\n");
    const PageModel m = run(r);
    ASSERT_EQ(m.pages[0].items.size(), 1u);
    const QLineF line = m.pages[0].items[0].line;
    const double left = Report::mmToPx(10);
    EXPECT_NEAR(line.x1(), left - 18.5, 1e-9);
    EXPECT_NEAR(line.y1(), left + 4, 1e-9);
    EXPECT_NEAR(line.x2(), left - 18.5 + 10, 1e-9);
}

TEST_F(LayoutTest, DataErrorsNameTemplateLineAndObject)
{
    const struct {
        QString bands;
        QString extra;
        QString text;
    } cases[] = {
        {"<MasterData Dataset=\"Adresy\" Height=\"18\">\n<Memo Name=\"Nazov\" Width=\"100\" Height=\"18\">[Adresy.\"NAZOVX\"]</Memo></MasterData>", {},
         "Chyba v predlohe ad01_001.fr3, riadok 5: Objekt Nazov: Dataset „Adresy“ nemá pole „NAZOVX“"},
        {"<MasterData Dataset=\"Faktury\" Height=\"18\"/>", {}, "Chyba v predlohe ad01_001.fr3, riadok 4: Dataset „Faktury“ nie je k dispozícii"},
        {"<PageHeader Height=\"18\" OnBeforePrint=\"Chyba\"/>", {}, "Chyba v predlohe ad01_001.fr3, riadok 4: Procedúra „Chyba“ v skripte neexistuje"},
        {"<PageHeader Height=\"18\" OnBeforePrint=\"A\"/>", "<Script>procedure A;\nbegin\n  x := 1 div 0;\nend;</Script>",
         "Chyba v predlohe ad01_001.fr3, riadok 7: Delenie nulou (procedúra A, riadok skriptu 3)"},
        {"<PageHeader Height=\"18\"><Memo Name=\"M\" Width=\"10\" Height=\"10\">[&lt;Slucka&gt;]</Memo></PageHeader>",
         "<Variables><item Name=\"Slucka\" Value=\"&lt;Slucka&gt; + 1\"/></Variables>",
         "Chyba v predlohe ad01_001.fr3, riadok 4: Objekt M: Premenná Slucka odkazuje sama na seba"},
    };
    for (const auto& c : cases) {
        try {
            run(fr3(c.bands, c.extra));
            ADD_FAILURE() << c.text.toStdString();
        } catch (const ReportError& e) {
            EXPECT_EQ(e.text(), c.text) << e.text().toStdString();
        }
    }
}

TEST_F(LayoutTest, LineTemplateRunsOverItsDatasets)
{
    const Report r = ZurReader::read(
        "I,0,\"Adresy\"\n"
        "I,1,0,100,80,10,10,10,10,0\n"
        "I,3,0,\"TlacT\"\n"
        "I,3,1,\"Kontakty\"\n"
        "I,4,1,\"TlacT.\"\"MESTO\"\"\"\n"
        "H,1,0,0,0,200,16,Arial CE,10,1,0,0,0,238,\"Rok [<P1>]\"\n"
        "S,1,1,0,0,200,16,Arial CE,10,0,1,0,0,238,\"[TlacT.\"\"MESTO\"\"]\"\n"
        "D,1,0,0,0,150,16,Arial CE,9,0,0,0,0,238,\"[TlacT.\"\"NAZOV\"\"]\"\n"
        "D,1,1,20,0,150,14,Arial CE,8,0,0,0,0,238,\"[Kontakty.\"\"MENO\"\"]\"\n"
        "P,1,0,0,0,300,15,Arial CE,8,0,0,2,0,238,\"Strana [Page#]\"\n",
        "ad01_111.zur");
    const PageModel m = run(r);
    const QString expected = QStringLiteral(
        "page 1 378.0x302.4\n"
        "  text 37.8,37.8 200.0x16.0 Arial/10b @39.8,50.6: Rok 2024\n"
        "  text 37.8,53.8 200.0x16.0 Arial/10i @39.8,66.6: Bratislava\n"
        "  text 37.8,69.8 150.0x16.0 Arial/9 @39.8,81.7: Alfa s.r.o.\n"
        "  text 57.8,85.8 150.0x14.0 Arial/8 @59.8,96.7: Ján Novák\n"
        "  text 57.8,99.8 150.0x14.0 Arial/8 @59.8,110.7: Eva Malá\n"
        "  text 37.8,113.8 150.0x16.0 Arial/9 @39.8,125.7: Beta a.s.\n"
        "  text 37.8,129.8 200.0x16.0 Arial/10i @39.8,142.6: Košice\n"
        "  text 37.8,145.8 150.0x16.0 Arial/9 @39.8,157.7: Gama, družstvo\n"
        "  text 57.8,161.8 150.0x14.0 Arial/8 @59.8,172.7: Peter Veľký\n"
        "  text 37.8,249.6 300.0x15.0 Arial/8 @167.0,260.5: Strana 1\n");
    EXPECT_EQ(m.dump(), expected) << m.dump().toStdString();
}

// The line syntax's detail bands run one after another under each master row.
TEST_F(LayoutTest, LineTemplateDetailsRunInTurn)
{
    const Report r = ZurReader::read(
        "I,3,0,\"TlacT\"\nI,3,1,\"Kontakty\"\nI,3,2,\"Kontakty\"\n"
        "D,1,0,0,0,150,16,Arial,9,0,0,0,0,238,\"[TlacT.\"\"ICO\"\"]\"\n"
        "D,1,1,20,0,150,14,Arial,8,0,0,0,0,238,\"1 [Kontakty.\"\"MENO\"\"]\"\n"
        "D,1,2,20,0,150,14,Arial,8,0,0,0,0,238,\"2 [Kontakty.\"\"MENO\"\"]\"\n",
        "ad01_111.zur");
    EXPECT_EQ(texts(run(r)), QStringList({"111", "1 Ján Novák", "1 Eva Malá", "2 Ján Novák", "2 Eva Malá", "222", "333",
                                          "1 Peter Veľký", "2 Peter Veľký"}));
}

TEST_F(LayoutTest, RendererPaintsThePageModel)
{
    const Report r = fr3(
        "<PageHeader Height=\"40\"><Memo Width=\"200\" Height=\"20\" Font.Size=\"14\">MMMM</Memo>"
        "<Line Left=\"0\" Top=\"30\" Width=\"300\" Height=\"0\" FrameWidth=\"2\"/>"
        "<Shape Kind=\"Rectangle\" Left=\"250\" Top=\"0\" Width=\"20\" Height=\"20\" Fill=\"#ff0000\"/></PageHeader>\n");
    const PageModel m = run(r);
    for (double zoom : {1.0, 2.0}) {
        const QImage img = PageRenderer::toImage(m.pages[0], zoom);
        EXPECT_EQ(img.size(), QSize(qRound(377.95 * zoom), qRound(302.36 * zoom)));
        auto at = [&](double x, double y) { return QColor(img.pixel(int(x * zoom), int(y * zoom))); };
        EXPECT_LT(at(100, 37.8 + 30).lightness(), 100) << zoom;            // the line
        EXPECT_EQ(at(37.8 + 260, 37.8 + 10), QColor(255, 0, 0)) << zoom;   // the filled shape
        EXPECT_EQ(at(10, 10), QColor(Qt::white)) << zoom;                  // the margin
        int dark = 0;                                                      // the text's glyphs
        for (int x = 40; x < 100; ++x)
            for (int y = 40; y < 58; ++y)
                dark += at(x, y).lightness() < 128;
        EXPECT_GT(dark, 40) << zoom;
    }
}
