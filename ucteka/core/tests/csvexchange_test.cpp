#include "db/dberror.h"
#include "tests/support/tempfolder.h"
#include "ucteka/core/csvcodec.h"
#include "ucteka/core/datasetfiles.h"
#include "ucteka/core/dsfileformatconvertercsv.h"
#include "ucteka/core/eximcsv.h"
#include "ucteka/core/stringhelper.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

QStringList texts(const std::vector<db::Value>& values)
{
    QStringList out;
    for (const db::Value& v : values)
        out << v.toString();
    return out;
}

// KOD text, CENA floating: enough to see values land in field order and conversions fail.
struct Items : TMCLientDataSet {
    Items()
    {
        name = QStringLiteral("Items");
        fieldDefs().add(QStringLiteral("KOD"), db::FieldType::String, 10);
        fieldDefs().add(QStringLiteral("CENA"), db::FieldType::Float);
        CreateLocalDS();
    }
    QStringList rows()
    {
        QStringList out;
        for (first(); !eof(); next())
            out << fieldByName("KOD").asString() + "|" + fieldByName("CENA").asString();
        return out;
    }
};

// One long text field and a number, for values that need enclosing.
struct Notes : TMCLientDataSet {
    Notes()
    {
        name = QStringLiteral("Notes");
        fieldDefs().add(QStringLiteral("TEXT"), db::FieldType::String, 60);
        fieldDefs().add(QStringLiteral("N"), db::FieldType::String, 5);
        CreateLocalDS();
    }
    QStringList texts()
    {
        QStringList out;
        for (first(); !eof(); next())
            out << fieldByName("TEXT").asString() + "|" + fieldByName("N").asString();
        return out;
    }
};

TExImCSV exim(db::Dataset& ds, TCSVType type, const QString& fileName, const QStringList& map)
{
    TExImCSV ex;
    ex.Dataset = &ds;
    ex.CSVType = type;
    ex.Delimiter = u';';
    ex.FileName = fileName;
    ex.FieldsMap = map;
    return ex;
}

}  // namespace

TEST(CsvCodecTest, ReadsRecordsAsRfc4180)
{
    struct Case {
        QByteArray text;
        QList<QStringList> want;
        QList<qint32> lines;
        qint32 errorLine = 0;
    } cases[] = {
        {"\"say \"\"hi\"\"\";x\r\n", {{"say \"hi\"", "x"}}, {1}},
        // A quoted line break stays in the value; the next record still knows its line.
        {"1;\"a\r\nb\";c\r\n2;\"\n\";d\n3;e", {{"1", "a\r\nb", "c"}, {"2", "\n", "d"}, {"3", "e"}}, {1, 3, 5}},
        {"a\r\rb\n", {{"a"}, {""}, {"b"}}, {1, 2, 3}},
        {"x\"y;\"\"\n", {{"x\"y", ""}}, {1}},            // a quote inside an unquoted value is a character
        {"a;b\n\"open;rest\nmore\n", {{"a", "b"}}, {1}, 2},   // never closed: the records before stay
        {"a\n\"x\"y;z\n", {{"a"}}, {1}, 2},                   // text after a closing quote
    };
    const CsvCodec csv(QStringLiteral(";"), u'"');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        CsvCodec::Error error;
        const QList<CsvCodec::Record> got = csv.records(QString::fromUtf8(c.text), error);
        QList<QStringList> values;
        QList<qint32> lines;
        for (const CsvCodec::Record& r : got) {
            values << r.values;
            lines << r.line;
        }
        EXPECT_EQ(values, c.want);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(error.line, c.errorLine);
        EXPECT_EQ(error.message.isEmpty(), c.errorLine == 0);
    }
    // A record of one empty value is written enclosed, not as a blank line that reading skips.
    QString text;
    ASSERT_TRUE(csv.record({""}, text));
    EXPECT_EQ(text, "\"\"");
}

TEST(CsvExchangeTest, BothWritersAgreeAndEveryValueReadsBackEqual)
{
    testsupport::TempFolder dir;
    const QStringList awkward = {"say \"hi\"", "a;b", "prvý\r\ndruhý riadok", "\"", "\"\"", "x\ny", "€ Žltý kôň", ""};
    Notes src;
    for (qsizetype i = 0; i < awkward.size(); ++i)
        src.appendRecord({db::Value(awkward[i]), db::Value(QString::number(i))});
    QStringList want;
    for (qsizetype i = 0; i < awkward.size(); ++i)
        want << awkward[i] + "|" + QString::number(i);

    TDSFileFormatConverterCSV converter(QStringLiteral(";"), u'"');
    SaveToFile(src, converter, dir.file("conv.csv"));
    ASSERT_EQ(src.GetLastError().code, 0) << src.GetLastError().src.toStdString();
    TExImCSV ex = exim(src, TCSVType::tcsvExport, dir.file("exim.csv"), {"TEXT", "N"});
    ex.Execute();
    EXPECT_EQ(dir.read("conv.csv"), dir.read("exim.csv"));

    Notes viaConverter;
    LoadFromFile(viaConverter, converter, dir.file("exim.csv"));
    EXPECT_EQ(viaConverter.GetLastError().code, 0) << viaConverter.GetLastError().src.toStdString();
    EXPECT_EQ(viaConverter.texts(), want);

    Notes viaExIm;
    TExImCSV im = exim(viaExIm, TCSVType::tcsvImport, dir.file("conv.csv"), {"TEXT,POLE1", "N,POLE2"});
    im.Execute();
    EXPECT_TRUE(im.ErrorList().isEmpty()) << im.ErrorList().join("; ").toStdString();
    EXPECT_EQ(viaExIm.texts(), want);
}

TEST(CsvExchangeTest, DamagedOrUnwritableFilesAreRefused)
{
    testsupport::TempFolder dir;
    const QString damaged = dir.write("zle.csv", "a;1\r\n\"b;2\r\nc;3\r\n");

    // The converter keeps the rows before the damaged one and says where it is.
    Notes rows;
    TDSFileFormatConverterCSV converter(QStringLiteral(";"), u'"');
    LoadFromFile(rows, converter, damaged);
    EXPECT_EQ(rows.GetLastError().code, 2);
    EXPECT_EQ(rows.GetLastError().line, 2);
    EXPECT_EQ(rows.texts(), QStringList({"a|1"}));

    // The field-map import checks the whole file first and imports nothing.
    Notes none;
    TExImCSV im = exim(none, TCSVType::tcsvImport, damaged, {"TEXT,POLE1"});
    EXPECT_THROW(im.Execute(), db::DbError);
    EXPECT_TRUE(none.isEmpty());

    // A value that cannot come back equal is refused and the old file kept: the delimiter
    // without a quote character, or a character Windows-1250 does not have.
    const QString old = dir.write("stary.csv", "stare");
    Notes src;
    src.appendRecord({db::Value("a;b"), db::Value("1")});
    TExImCSV noQuote = exim(src, TCSVType::tcsvExport, old, {"TEXT"});
    noQuote.QuoteChar = QChar();
    EXPECT_THROW(noQuote.Execute(), db::DbError);
    Notes foreign;
    foreign.appendRecord({db::Value("漢字"), db::Value("1")});
    TExImCSV ex = exim(foreign, TCSVType::tcsvExport, old, {"TEXT"});
    EXPECT_THROW(ex.Execute(), db::DbError);
    SaveToFile(foreign, converter, old);
    EXPECT_EQ(foreign.GetLastError().code, 2);
    EXPECT_EQ(dir.read("stary.csv"), QByteArray("stare"));
}

TEST(StringHelperTest, SplitAndJoin)
{
    struct Case {
        QString text, sep;
        QChar quote;
        QStringList want;
    } cases[] = {
        {"a;b;", ";", QChar(), {"a", "b", ""}},
        {"", ";", QChar(), {}},
        {"a<>b<>c", "<>", QChar(), {"a", "b", "c"}},
        {"x;\"1;2;3\";y", ";", u'"', {"x", "1;2;3", "y"}},
        {"\"a\";\"\";b", ";", u'"', {"a", "", "b"}},
        {"\"open;rest", ";", u'"', {"open;rest"}},   // an unclosed quote runs to the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        if (c.quote.isNull()) {
            EXPECT_EQ(TStringHelper::Split(c.text, c.sep), c.want);
        }
        EXPECT_EQ(texts(TStringHelper::SplitQuoted(c.text, c.sep, c.quote)), c.want);
    }
    EXPECT_EQ(TStringHelper::Join({"a", "b"}, "; ", [](const QString& v) { return v.toUpper(); }), "A; B");
}

TEST(DatasetFilesTest, LoadStopsAtBadRowKeepingEarlierRowsAndCountingBlankLines)
{
    testsupport::TempFolder dir;
    Items ds;
    const QString tooMany = dir.write("a.csv", "A;1,5\r\n\r\nB;2\r\nC;3;navyse\r\nD;4\r\n");
    LoadFromFile(ds, TDataSetFileFormat::dsffCSV, tooMany);
    EXPECT_EQ(ds.GetLastError().code, 1);
    EXPECT_EQ(ds.GetLastError().line, 4);
    EXPECT_EQ(ds.GetLastError().src, "nespravny pocet poli na riadku");
    EXPECT_EQ(ds.rows(), QStringList({"A|1,5", "B|2"}));

    // A value the field cannot take: code 2 with the line, and no half-inserted record left.
    Items ds2;
    LoadFromFile(ds2, TDataSetFileFormat::dsffCSV, dir.write("b.csv", "A;1\nB;abc\nC;3\n"));
    EXPECT_EQ(ds2.GetLastError().code, 2);
    EXPECT_EQ(ds2.GetLastError().line, 2);
    EXPECT_EQ(ds2.GetLastError().src, "B;abc");
    EXPECT_EQ(ds2.state(), db::DsState::Browse);
    EXPECT_EQ(ds2.rows(), QStringList({"A|1"}));

    // A clean load clears the previous failure; fewer values leave fields at their defaults.
    LoadFromFile(ds2, TDataSetFileFormat::dsffCSV, dir.write("c.csv", "Z\n"));
    EXPECT_EQ(ds2.GetLastError().code, 0);
    EXPECT_EQ(ds2.rows(), QStringList({"A|1", "Z|"}));

    EXPECT_THROW(LoadFromFile(ds2, TDataSetFileFormat::dsffCSV, dir.file("chyba.csv")), db::DbError);
}

TEST(DatasetFilesTest, TextEncodingFollowsByteOrderMark)
{
    testsupport::TempFolder dir;
    Items ansi, utf8;
    LoadFromFile(ansi, TDataSetFileFormat::dsffCSV, dir.write("a.csv", "\xC8" "aj;1\n"));   // "Čaj" in Windows-1250
    LoadFromFile(utf8, TDataSetFileFormat::dsffCSV, dir.write("u.csv", "\xEF\xBB\xBF" "\xC4\x8C" "aj;1\n"));
    EXPECT_EQ(ansi.rows(), QStringList({"Čaj|1"}));
    EXPECT_EQ(utf8.rows(), QStringList({"Čaj|1"}));
}

TEST(DatasetFilesTest, RowHandlerGetsTheValues)
{
    testsupport::TempFolder dir;
    Items ds;
    std::vector<QStringList> seen;
    TDSFileFormatConverterCSV csv(QStringLiteral(","), u'"');
    LoadFromFile(ds, csv, dir.write("h.csv", "a,\"b,c\"\n\n d \n"),
                 [&](TMCLientDataSet&, const std::vector<db::Value>& values) { seen.push_back(texts(values)); });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], QStringList({"a", "b,c"}));
    EXPECT_EQ(seen[1], QStringList({" d "}));
    EXPECT_TRUE(ds.isEmpty());
}

TEST(DatasetFilesTest, SaveWritesLinesAndRefusesTextsThatWouldReadBackWrong)
{
    testsupport::TempFolder dir;
    Items ds;
    ds.appendRecord({db::Value("A"), db::Value(1.5)});
    ds.appendRecord({db::Value("x;y"), db::Value()});

    // With a quote character the separator is enclosed and the file reads back the same.
    TDSFileFormatConverterCSV quoted(QStringLiteral(";"), u'"');
    SaveToFile(ds, quoted, dir.file("q.csv"));
    EXPECT_EQ(ds.GetLastError().code, 0);
    EXPECT_EQ(dir.read("q.csv"), QByteArray("A;1,5\r\n\"x;y\";\r\n"));
    Items back;
    LoadFromFile(back, quoted, dir.file("q.csv"));
    EXPECT_EQ(back.rows(), QStringList({"A|1,5", "x;y|"}));

    // Without one the text would split into two values: refused, the old file kept.
    const QString plain = dir.write("p.csv", "stare");
    SaveToFile(ds, TDataSetFileFormat::dsffCSV, plain);
    EXPECT_EQ(ds.GetLastError().code, 2);
    EXPECT_EQ(ds.GetLastError().line, 2);
    EXPECT_FALSE(ds.GetLastError().src.isEmpty());
    EXPECT_EQ(dir.read("p.csv"), QByteArray("stare"));
}

TEST(ExImCSVTest, ParseLineToRecord)
{
    struct Case {
        QString line;
        QStringList want;
    } cases[] = {
        {"\"a\",\"b\",\"c\"", {"a", "b", "c"}},
        {"a,,c,", {"a", "", "c", ""}},
        {"", {""}},
        {"x\"y,z", {"x\"y", "z"}},         // a quote inside a value stays
        {"\"2,5\",b", {"2,5", "b"}},       // a quoted delimiter does not split the value
        {"\"\",b", {"", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        QStringList sl{"old"};
        TExImCSV::ParseLineToRecord(c.line, sl, u',', u'"');
        EXPECT_EQ(sl, c.want);
    }
}

TEST(ExImCSVTest, ExportAndImportThroughTheFieldMap)
{
    testsupport::TempFolder dir;
    Items src;
    src.appendRecord({db::Value(" 2,5 "), db::Value(3.0)});
    src.appendRecord({db::Value("b"), db::Value(1.25)});
    TExImCSV ex;
    ex.Dataset = &src;
    ex.FileName = dir.file("ex.csv");
    ex.FieldsMap = QStringList{"KOD", "CENA"};
    ex.Execute();
    EXPECT_EQ(dir.read("ex.csv"), QByteArray("\"2,5\",3\r\nb,\"1,25\"\r\n"));
    EXPECT_FALSE(src.controlsDisabled());

    // The exported file comes back whole: quoted delimiters stay inside their values.
    Items dst;
    TExImCSV im;
    im.Dataset = &dst;
    im.CSVType = TCSVType::tcsvImport;
    im.FileName = ex.FileName;
    im.FieldsMap = QStringList{"KOD,POLE1", "CENA,POLE2"};
    im.Execute();
    EXPECT_TRUE(im.ErrorList().isEmpty());
    EXPECT_EQ(dst.rows(), QStringList({"2,5|3", "b|1,25"}));
}

TEST(ExImCSVTest, ImportReportsBadValuesAndShortLinesButPostsTheRecords)
{
    testsupport::TempFolder dir;
    Items dst;
    TExImCSV im;
    im.Dataset = &dst;
    im.CSVType = TCSVType::tcsvImport;
    im.HeaderLines = 1;
    im.FileName = dir.write("im.csv", "KOD,CENA\n\"a\",\"abc\",\"c\"\nb\n");
    im.FieldsMap = QStringList{"KOD,POLE1", "CENA,POLE2", "KOD,STLPEC"};
    im.Execute();
    EXPECT_EQ(im.ErrorList(), QStringList({"Pole2(abc) -> CENA", "Riadok 3 nemá pole 2 -> CENA"}));
    EXPECT_EQ(dst.rows(), QStringList({"a|", "b|"}));

    // Only the header lines: nothing imported, nothing raised, the old errors gone.
    im.FileName = dir.write("hlavicka.csv", "KOD,CENA\n");
    im.Execute();
    EXPECT_TRUE(im.ErrorList().isEmpty());
    EXPECT_EQ(dst.recordCount(), 2);

    TExImCSV none;
    try {
        none.Execute();
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), "Táto operácia sa nedá vykonať na prázdnom datasete");
    }
}
