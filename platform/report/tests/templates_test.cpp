#include "report/fr3reader.h"
#include "report/fr3writer.h"
#include "report/script.h"
#include "report/reporterror.h"
#include "report/zurreader.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace report;

namespace {

const char* const fr3Sample = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="1" ReportOptions.Name="Zoznam adries" ReportOptions.LastChange="01.05.2024 10:00:00">
  <Variables>
    <item Name=" zostavy"/>
    <item Name="Nadpis" Value="'Adresy ''A'''"/>
    <item Name=" nastavenia predlohy"/>
    <item Name="Ciarky" Value="1"/>
    <item Name="_platnost_Od" Value="'01.01.2024'"/>
  </Variables>
  <Script>procedure Memo1OnBeforePrint(Sender: TfrxComponent);
begin
  Memo1.Visible := True;
end;</Script>
  <Page Name="Page1" PaperSize="9" PaperWidth="210" PaperHeight="297" LeftMargin="15" TopMargin="10" RightMargin="10" BottomMargin="10">
    <PageHeader Name="PageHeader1" Height="30">
      <Memo Name="Memo1" Left="0" Top="0" Width="400" Height="20" Font.Name="Arial" Font.Size="12" Font.Style="bold" OnBeforePrint="Memo1OnBeforePrint">[Nadpis]</Memo>
      <Line Name="Line1" Left="0" Top="25" Width="680" Height="0"/>
    </PageHeader>
    <GroupHeader Name="Skupina" Height="18" Condition="Adresy.&quot;MESTO&quot;"><Memo Left="0" Top="0" Width="300" Height="18">[Adresy."MESTO"]</Memo></GroupHeader>
    <MasterData Name="Data" Dataset="Adresy" Height="18">
      <Memo Name="Nazov" Left="0" Top="0" Width="300" Height="18" Frame="LTRB" HAlign="Right" Stretch="1">[Adresy."NAZOV"]</Memo>
      <Shape Kind="Ellipse" Left="310" Top="2" Width="10" Height="10"/>
      <QR Left="330" Top="0" Width="18" Height="18" Text="[Adresy.&quot;ICO&quot;]"/>
    </MasterData>
    <DetailData Name="Kontakty" Level="1" Dataset="Kontakty" Height="16"><Memo Left="20" Top="0" Width="300" Height="16">[Kontakty."MENO"]</Memo></DetailData>
    <GroupFooter Name="KoniecSkupiny" Height="10"/>
    <PageFooter Height="20"><Memo Left="0" Top="0" Width="680" Height="18" HAlign="Center">Strana [Page#]</Memo></PageFooter>
  </Page>
</TfrxReport>
)";

const char* const zurSample =
    "I,0,\"Kniha faktúr\"\n"
    "I,1,9,210,297,10,10,10,10,0\n"
    "I,3,0,\"TlacT\"\n"
    "I,3,1,\"TlacT2\"\n"
    "I,3,4,\"TlacT5\"\n"
    "I,4,1,\"TlacT.\"\"ROK\"\"\"\n"
    "I,2,D,0,18\n"
    "F,RiadkovNaStranu,0,0,0,0,0,\"40\"\n"
    "H,1,0,0,0,400,20,Arial CE,12,1,0,0,0,238,\"Faktúry za rok [<P1>]\"\n"
    "H,2,0,0,24,700,0,Arial CE,8,0,0,0,0,238,\"\"\n"
    "S,1,1,0,0,300,18,Arial CE,10,1,0,0,0,238,\"Rok [TlacT.\"\"ROK\"\"]\"\n"
    "D,1,0,0,0,100,18,Arial CE,9,0,0,0,15,238,\"[TlacT.\"\"CISLO\"\"]\"\n"
    "D,1,0,100,0,120,18,Arial CE,9,0,0,1,0,238,\"[TlacT.\"\"SUMA\"\"]\"\n"
    "D,1,1,20,0,200,16,Arial CE,8,0,1,0,0,238,\"[TlacT2.\"\"TEXT\"\"]\"\n"
    "D,1,4,40,0,200,16,Arial CE,8,0,0,0,0,238,\"[TlacT5.\"\"TEXT\"\"]\"\n"
    "P,1,0,0,-4,700,15,Arial CE,8,0,0,0,0,238,\"Inštalácia 1, vytlačené programom\"\n";

}  // namespace

TEST(Fr3Reader, ReadsTheWholeModel)
{
    const Report r = Fr3Reader::read(fr3Sample, "ad01_001.fr3");
    EXPECT_EQ(r.kind, TemplateKind::Fr3);
    EXPECT_EQ(r.name, "Zoznam adries");
    EXPECT_EQ(r.lastChange, "01.05.2024 10:00:00");
    ASSERT_EQ(r.variables.count(), 5);
    EXPECT_TRUE(r.variables.entries()[0].isCategory());
    EXPECT_TRUE(r.variables.entries()[0].value.isNull());
    EXPECT_EQ(r.variables.value("nadpis"), "'Adresy ''A'''");
    EXPECT_EQ(r.variables.categoryOf("Ciarky"), "nastavenia predlohy");
    EXPECT_TRUE(r.script.contains("Memo1.Visible := True;"));
    ASSERT_EQ(r.pages.size(), 1u);
    const ReportPage& p = r.pages[0];
    EXPECT_EQ(p.setup.paperSize, 9);
    EXPECT_EQ(p.setup.leftMm, 15);
    ASSERT_EQ(p.bands.size(), 6u);
    const Band* master = p.band(BandKind::MasterData);
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->dataset, "Adresy");
    ASSERT_EQ(master->objects.size(), 3u);
    EXPECT_EQ(master->objects[0].frame, FrameAll);
    EXPECT_EQ(master->objects[0].hAlign, HAlign::Right);
    EXPECT_TRUE(master->objects[0].stretch);
    EXPECT_EQ(master->objects[1].shape, ShapeKind::Ellipse);
    EXPECT_EQ(master->objects[2].kind, ObjectKind::QrCode);
    EXPECT_EQ(master->objects[2].text, "[Adresy.\"ICO\"]");
    EXPECT_EQ(p.band(BandKind::DetailData, 1)->dataset, "Kontakty");
    EXPECT_EQ(p.band(BandKind::GroupHeader, 1)->condition, "Adresy.\"MESTO\"");
    EXPECT_NE(p.band(BandKind::GroupFooter, 1), nullptr);   // closes the group it follows
    const ReportObject& memo1 = p.band(BandKind::PageHeader)->objects[0];
    EXPECT_TRUE(memo1.font.bold);
    EXPECT_EQ(memo1.font.pointSize, 12);
    EXPECT_EQ(memo1.onBeforePrint, "Memo1OnBeforePrint");
    EXPECT_EQ(memo1.sourceLine, 16);
}

TEST(Fr3Reader, BadTemplatesNameTheFileAndLine)
{
    auto replaced = [](const char* from, const char* to) { return QByteArray(fr3Sample).replace(from, to); };
    const struct {
        QByteArray data;
        const char* message;
        int line;
    } cases[] = {
        {replaced("</TfrxReport>", ""), "Chybný zápis XML", 0},
        {replaced("<Line ", "<Ciara "), "Neznámy prvok „Ciara“", 17},
        {replaced("Level=\"1\"", "Level=\"3\""), "Detailný pás môže mať úroveň 1 až 2", 25},
        {replaced(" Dataset=\"Adresy\"", ""), "Dátový pás „Data“ nemá určený dataset", 20},
        {replaced("Width=\"400\"", "Width=\"4x0\""), "Atribút Width nemá číselnú hodnotu: „4x0“", 16},
        {replaced("Condition=\"Adresy.&quot;MESTO&quot;\"", ""), "Skupina „Skupina“ nemá podmienku", 19},
        {"", "Predloha nie je platný XML dokument", 0},
        {"<Report/>", "Koreňový prvok musí byť TfrxReport", 1},
        {replaced("LeftMargin=\"15\"", "LeftMargin=\"205\""), "Okraje strany sú väčšie ako papier", 14},
    };
    for (const auto& c : cases) {
        try {
            Fr3Reader::read(c.data, "ad01_001.fr3");
            ADD_FAILURE() << c.message;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.message))) << e.message().toStdString();
            EXPECT_EQ(e.templateName(), "ad01_001.fr3");
            if (c.line) {
                EXPECT_EQ(e.line(), c.line) << c.message;
            }
            EXPECT_TRUE(e.text().startsWith("Chyba v predlohe ad01_001.fr3")) << e.text().toStdString();
        }
    }
}

TEST(ZurReader, ReadsTheLineKinds)
{
    const Report r = ZurReader::read(zurSample, "fv01_111.zur");
    EXPECT_EQ(r.kind, TemplateKind::Zur);
    EXPECT_EQ(r.name, "Kniha faktúr");
    ASSERT_EQ(r.groups.size(), 1u);
    EXPECT_EQ(r.groups[0].number, 1);
    EXPECT_EQ(r.groups[0].expression, "TlacT.\"ROK\"");
    ASSERT_EQ(r.functions.size(), 1u);
    EXPECT_EQ(r.functions[0].name, "RiadkovNaStranu");
    EXPECT_EQ(r.functions[0].value, "40");
    const ReportPage& p = r.pages[0];
    EXPECT_EQ(p.band(BandKind::MasterData)->dataset, "TlacT");
    EXPECT_EQ(p.band(BandKind::DetailData, 1)->objects.size(), 1u);
    EXPECT_EQ(p.band(BandKind::DetailData, 4)->dataset, "TlacT5");   // four detail levels
    const ReportObject& suma = p.band(BandKind::MasterData)->objects[1];
    EXPECT_EQ(suma.hAlign, HAlign::Right);
    EXPECT_EQ(suma.rect, QRectF(100, 0, 120, 18));
    EXPECT_EQ(suma.font.family, "Arial");   // the CE suffix names the code page, not the face
    EXPECT_EQ(p.band(BandKind::MasterData)->objects[0].frame, FrameAll);
    EXPECT_EQ(p.band(BandKind::PageHeader)->objects[1].kind, ObjectKind::Line);
    const Band* footer = p.band(BandKind::PageFooter);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->objects[0].rect.top(), -4);   // the top may be negative
    EXPECT_EQ(footer->objects[0].text, "Inštalácia 1, vytlačené programom");

    // The editor's Windows-1250 files read the same.
    QByteArray cp1250 = QByteArray("I,0,\"Kniha fakt\xFAr\"\n");
    EXPECT_EQ(ZurReader::read(cp1250, "fv01_111.zur").name, "Kniha faktúr");
    const Report html = ZurReader::read("<HTML><body>[<P1>]</body>\n", "fv02_111.zur");
    EXPECT_EQ(html.kind, TemplateKind::Html);
    EXPECT_EQ(html.htmlText, "<HTML><body>[<P1>]</body>\n");
}

TEST(ZurReader, SplitsCommaTexts)
{
    EXPECT_EQ(ZurReader::splitLine("I,4,1,\"a,\"\"b\"\"\""), QStringList({"I", "4", "1", "a,\"b\""}));
    EXPECT_EQ(ZurReader::splitLine("F,x,,,"), QStringList({"F", "x", "", "", ""}));
    EXPECT_EQ(ZurReader::splitLine(" a , \"b c\" "), QStringList({"a", "b c"}));
    EXPECT_THROW(ZurReader::splitLine("I,0,\"open"), ReportError);
}

TEST(ZurReader, BadLinesNameTheFileAndLine)
{
    const struct {
        const char* text;
        const char* message;
        int line;
    } cases[] = {
        {"I,0,\"T\"\nX,1,0,0,0,10,10,Arial,8,0,0,0,0,238,\"a\"", "Neznámy druh riadku „X“", 2},
        {"I,0,\"T\"\nH,1,0,0,0,10,10,Arial,8", "Riadok položky má mať 15 polí, má 9", 2},
        {"H,1,0,0,zz,10,10,Arial,8,0,0,0,0,238,\"a\"", "Pole č. 5 nie je celé číslo od -10000 do 10000: „zz“", 1},
        {"H,9,0,0,0,10,10,Arial,8,0,0,0,0,238,\"a\"", "Pole č. 2 nie je celé číslo od 1 do 6: „9“", 1},
        {"I,0,\"T\n", "Neukončený text v úvodzovkách", 1},
        {"I,3,5,\"X\"", "Pole č. 3 nie je celé číslo od 0 do 4: „5“", 1},
        {"I,0,\"T\"\n\nD,1,0,0,0,10,10,Arial,8,0,0,0,0,238,\"a\"", "Dátový pás úrovne 0 nemá určený dataset (riadok I,3)", 3},
        {"I,1,9,210,297,150,10,150,10,0", "Okraje strany sú väčšie ako papier", 1},
        {"I,4,1,\"\"", "Skupine 1 chýba výraz", 1},
        {"H,1,0,0,0,10,10,Arial,8,0,0,0,0,238,\"[1 +]\"", nullptr, 0},   // expressions are checked at layout
    };
    for (const auto& c : cases) {
        try {
            ZurReader::read(c.text, "fv01_111.zur");
            EXPECT_EQ(c.message, nullptr) << c.text;
        } catch (const ReportError& e) {
            ASSERT_NE(c.message, nullptr) << e.text().toStdString();
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.text;
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_EQ(e.templateName(), "fv01_111.zur");
        }
    }
}

// Damaged templates of either syntax give a ReportError, never a crash or another exception.
TEST(TemplateReaders, SurviveDamagedInput)
{
    QRandomGenerator rng(16);
    const QByteArray samples[] = {fr3Sample, zurSample};
    for (int round = 0; round < 3000; ++round) {
        const bool fr3 = round % 2 == 0;
        QByteArray data = samples[fr3 ? 0 : 1];
        const int edits = 1 + int(rng.bounded(6));
        for (int e = 0; e < edits; ++e) {
            const int at = int(rng.bounded(data.size()));
            switch (rng.bounded(3)) {
            case 0: data[at] = char(rng.bounded(256)); break;
            case 1: data.remove(at, int(rng.bounded(20))); break;
            default: data.insert(at, data.mid(int(rng.bounded(data.size())), int(rng.bounded(30)))); break;
            }
        }
        try {
            if (fr3)
                Fr3Reader::read(data, "x.fr3");
            else
                ZurReader::read(data, "x.zur");
        } catch (const ReportError&) {
        }
    }
}

// What the writer stores reads back the same, and the root line keeps what the outputs
// window's title scan looks for.
TEST(Fr3Writer, RoundTripsAndKeepsTheRootLine)
{
    Report r = Fr3Reader::read(fr3Sample, "ad01_001.fr3");
    r.name = "Zoznam \"adries\" – Košice";
    r.variables.deleteCategory("zostavy");
    r.variables.add("filtra zostavy", "Filter", quotedLiteral("a & b"));
    const QByteArray written = Fr3Writer::write(r);
    const QList<QByteArray> lines = written.split('\n');
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>");
    EXPECT_TRUE(lines[1].startsWith("<TfrxReport Version=\"1\" ReportOptions.Name=\"Zoznam &quot;adries&quot; – Košice\" ReportOptions.LastChange=\""))
        << lines[1].toStdString();
    const Report back = Fr3Reader::read(written, "ad01_001.fr3");
    EXPECT_EQ(back.name, r.name);
    EXPECT_EQ(back.variables.count(), 5);
    EXPECT_EQ(back.variables.categoryOf("Filter"), "filtra zostavy");
    EXPECT_EQ(back.variables.value("Filter"), "'a & b'");
    EXPECT_EQ(back.script, r.script);
    EXPECT_EQ(Fr3Writer::write(back), written);
}
