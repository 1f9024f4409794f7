#include "ucteka/outputs/fileexport.h"

#include "platform/db/dbffile.h"
#include "platform/db/memdataset.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace outputs;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(FileExportNames, DefaultNamesAndIllegalCharacters)
{
    const QDateTime at(QDate(2024, 3, 5), QTime(7, 8, 9));
    EXPECT_EQ(DefaultSuborName(at, "ad01_a01.fr3", false), "2024_03_05-a01ad01");
    EXPECT_EQ(DefaultSuborName(at, "ad01_a01.fr3", true), "2024_03_05-07_08_09-a01ad01");

    const struct {
        const char* in;
        const char* out;
    } names[] = {
        {"", "zostava"},
        {"a/b?c", "a_b_c"},
        {"\\/:*?\"<>|", "_________"},
        {"Faktúra 2024.pdf", "Faktúra 2024.pdf"},
    };
    for (const auto& n : names)
        EXPECT_EQ(UpravNazovSuboru(QString::fromUtf8(n.in)), QString::fromUtf8(n.out)) << n.in;

    EXPECT_EQ(DetailFileName("/tmp/out.csv", 1), "/tmp/out_d1.csv");
    EXPECT_EQ(DetailFileName("/tmp/a.b.csv", 2), "/tmp/a_d2.b.csv");
    EXPECT_EQ(DetailFileName("/tmp/v1.0/out.csv", 1), "/tmp/v1.0/out_d1.csv");
    EXPECT_EQ(DetailFileName("/tmp/out", 2), "/tmp/out_d2");
    EXPECT_EQ(WithExtension("/tmp/v1.0/out.txt", ".pdf"), "/tmp/v1.0/out.pdf");
    EXPECT_EQ(WithExtension("/tmp/v1.0/out", ".pdf"), "/tmp/v1.0/out.pdf");
}

TEST(FileExportTypes, OfferedTypesInDialogOrderWithTheirExtensions)
{
    const auto types = ExportTypes({});
    QStringList exts;
    for (const auto& t : types)
        exts << t.sPriponaSuboru;
    EXPECT_EQ(exts.join(' '), ".html .rtf .txt .dbf .pdf .csv .csv .jpg");
    EXPECT_EQ(types[6].sFilterSuborovPopis, QString::fromUtf8("Textové súbory - dáta (*.csv)|*.csv"));
    EXPECT_TRUE(ExportFilter(types).startsWith("HTML Dokument (*.htm ; *.html)|*.htm;*.html|RTF Dokument"));

    ExportTypeOptions withXml;
    withXml.xml = true;
    const auto xmlTypes = ExportTypes(withXml);
    ASSERT_EQ(xmlTypes.back().kind, ExportKind::Xml);
    EXPECT_EQ(xmlTypes.back().iPozicia, 8);

    // The template's XML default wins over the user's default type.
    DefaultTypeInput in;
    in.userDefault = 4;
    EXPECT_EQ(DefaultExportType(types, in), 4);   // PDF: the setting is the list position
    in.defExportXml = true;
    EXPECT_EQ(DefaultExportType(xmlTypes, in), 8);
    in = {};
    in.defExpPredloha = 5;                        // a filter counted from 1: PDF
    EXPECT_EQ(DefaultExportType(types, in), 4);
    in.defExpPredloha = 40;   // beyond the list: stays on HTML
    EXPECT_EQ(DefaultExportType(types, in), 0);
}

class FileExportData : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.fieldDefs().add("KOD", db::FieldType::String, 10);
        ds.fieldDefs().add("POCET", db::FieldType::Integer);
        ds.fieldDefs().add("SUMA", db::FieldType::Float, 0, 2, 12);
        ds.fieldDefs().add("DATUM", db::FieldType::Date);
        ds.fieldDefs().add("AKTIVNY", db::FieldType::Boolean);
        ds.createDataSet();
        ds.appendRecord({QString::fromUtf8("čaj;x"), 2, 10.5, QDate(2024, 3, 1), true});
        ds.appendRecord({"", db::Value(), db::Value(), QDate(), false});
    }
    QTemporaryDir dir;
    db::MemDataset ds;
};

TEST_F(FileExportData, CsvLinesWithoutHeaderOrQuotingInCodePage1250)
{
    const QString plain = dir.filePath("a.csv");
    ExportToCSV(ds, plain, false);
    const QByteArray bytes = readAll(plain);
    EXPECT_TRUE(bytes.startsWith("\xE8" "aj;x;2;"));   // "č" is E8 in 1250; the ";" stays unescaped
    EXPECT_TRUE(bytes.contains(";1\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.endsWith("\r\n;;;;0\r\n")) << bytes.toStdString();

    ExportToCSV(ds, plain, true);
    EXPECT_TRUE(readAll(plain).startsWith("caj;x;2;"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.csv"});   // no temporary left
}

TEST_F(FileExportData, DbfTableWithTheDataTypes)
{
    UlozDoDbf(dir.filePath("out.dbf"), ds);
    const auto file = db::DbfFile::open(QDir(dir.path()).absoluteFilePath("out.dbf"));
    EXPECT_EQ(file->recordCount(), 2u);
    const auto defs = file->fieldDefs();
    ASSERT_EQ(defs.size(), 5u);
    EXPECT_EQ(defs[1].type, 'N');
    EXPECT_EQ(defs[1].width, 11);
    EXPECT_EQ(defs[2].width, 19);
    EXPECT_EQ(defs[3].type, 'D');
    EXPECT_EQ(defs[4].type, 'L');
}

TEST(FileExportPages, TextRowsInReadingOrderAndAnUnwritableFolderIsNamed)
{
    report::PageModel model;
    report::LaidOutPage page;
    report::Primitive right, left, below;
    right.lines = {{QPointF(140, 20), "Suma"}};
    left.lines = {{QPointF(0, 20), QString::fromUtf8("Názov")}};
    below.lines = {{QPointF(0, 40), "Spolu"}};
    page.items = {right, below, left};
    model.pages = {page, page};

    QTemporaryDir dir;
    ExportPagesToText(model, dir.filePath("p.txt"));
    const QByteArray text = readAll(dir.filePath("p.txt"));
    EXPECT_EQ(text, QByteArray("N\xE1zov               Suma\r\nSpolu\r\n\f"
                               "N\xE1zov               Suma\r\nSpolu\r\n"));

    ExportPagesToRtf(model, dir.filePath("p.rtf"));
    EXPECT_TRUE(readAll(dir.filePath("p.rtf")).contains("N\\u225?zov"));
    ExportPagesToHtml(model, dir.filePath("p.htm"), "<t>");
    EXPECT_TRUE(readAll(dir.filePath("p.htm")).contains("<title>&lt;t&gt;</title>"));

    try {
        ExportPagesToText(model, dir.filePath("missing/p.txt"));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("missing/p.txt"));
    }
}
