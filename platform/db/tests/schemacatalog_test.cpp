#include "db/dberror.h"
#include "db/schemacatalog.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>

using namespace db;

namespace {

const char* const kSample = R"(# settings of the firm
table NASTAV.DBF            # trailing comment
  folder firm
  owner TDM
  codepage 1250
  field nazov C 40
  field CISLO N 10 0
  field SUMA N 8 2
  field KURZ F 13 6
  field DATUM D
  field AKTIV L
  field POZN M
  tag NAZOV NAZOV+STR(CISLO, 10)
  tag CISLO CISLO unique descending
  tag DAT DTOS(DATUM)+UPPER(NAZOV)+SUBSTR(NAZOV,1,3)
  row Prvý\|druhý|1|-12.5|0.000001|20240229|T|a \\ b \# c     # comment
  row |||||F
  row
end

locktable FirLoc.DB firm
table Kurzy.DBF
  folder shared
  field MENA C 3
end
)";

TEST(SchemaCatalog, ReadsEveryConstruct)
{
    const SchemaCatalog c = SchemaCatalog::parse(QString::fromUtf8(kSample), "sample.tables");
    ASSERT_EQ(c.tables().size(), 3u);

    const TableDef& t = c.tables()[0];
    EXPECT_EQ(t.name, "NASTAV.DBF");
    EXPECT_EQ(t.folder, FolderKind::Firm);
    EXPECT_EQ(t.owner, "TDM");
    EXPECT_EQ(t.codePage, CodePage::Cp1250);
    EXPECT_FALSE(t.lockFile);
    ASSERT_EQ(t.fields.size(), 7u);
    EXPECT_EQ(t.fields[0].name, "NAZOV");  // names are kept in upper case
    EXPECT_EQ(t.fields[2].type, 'N');
    EXPECT_EQ(t.fields[2].width, 8);
    EXPECT_EQ(t.fields[2].decimals, 2);
    EXPECT_EQ(t.fields[3].type, 'F');
    EXPECT_EQ(t.fields[4].width, 8);   // D
    EXPECT_EQ(t.fields[5].width, 1);   // L
    EXPECT_EQ(t.fields[6].width, 10);  // M

    ASSERT_EQ(t.indexes.size(), 3u);
    EXPECT_EQ(t.indexes[0].expression, "NAZOV+STR(CISLO, 10)");
    ASSERT_EQ(t.indexes[0].parts.size(), 2u);
    EXPECT_EQ(t.indexes[0].parts[1].width, 10);
    EXPECT_FALSE(t.indexes[0].unique);
    EXPECT_TRUE(t.indexes[1].unique);
    EXPECT_TRUE(t.indexes[1].descending);
    EXPECT_EQ(t.indexes[1].expression, "CISLO");
    EXPECT_EQ(t.indexes[2].parts.size(), 3u);
    EXPECT_NE(t.findIndex("dat"), nullptr);

    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0], (QStringList{"Prvý|druhý", "1", "-12.5", "0.000001", "20240229", "T", "a \\ b # c"}));
    EXPECT_EQ(t.rows[1], (QStringList{"", "", "", "", "", "F", ""}));
    EXPECT_EQ(t.rows[2], QStringList(7, QString()));  // a bare "row" is one blank record

    const TableDef& lock = c.tables()[1];
    EXPECT_EQ(lock.name, "FirLoc.DB");
    EXPECT_TRUE(lock.lockFile);
    EXPECT_TRUE(lock.fields.empty());
    EXPECT_EQ(c.tables()[2].folder, FolderKind::Shared);
    EXPECT_EQ(c.tables()[2].codePage, CodePage::Cp852);  // the default
}

TEST(SchemaCatalog, FindsTablesWithoutRegardToSpelling)
{
    SchemaCatalog c = SchemaCatalog::parse(QString::fromUtf8(kSample), "sample.tables");
    TableDef lockOnly;
    lockOnly.name = "ZakLoc.DB";
    lockOnly.lockFile = true;
    c.add(lockOnly);

    EXPECT_EQ(c.find("nastav.dbf"), &c.tables()[0]);
    EXPECT_EQ(c.find("Nastav"), &c.tables()[0]);
    EXPECT_EQ(c.find("..\\DATA01\\NASTAV.DBF"), &c.tables()[0]);
    EXPECT_EQ(c.find("/data/firm/nastav.dbf"), &c.tables()[0]);
    EXPECT_EQ(c.find("FIRLOC.db"), &c.tables()[1]);
    EXPECT_EQ(c.find("FirLoc"), &c.tables()[1]);   // a lock table answers its base name when alone
    EXPECT_EQ(c.find("zakloc"), &c.tables()[3]);
    EXPECT_EQ(c.find("Nastav.DB"), nullptr);       // an extension must match
    EXPECT_EQ(c.find("Nast"), nullptr);
    EXPECT_EQ(c.find(""), nullptr);

    // A data table wins over a lock table of the same base name.
    TableDef data;
    data.name = "ZakLoc.DBF";
    data.fields = {{"X", 'C', 1, 0}};
    c.add(data);
    EXPECT_EQ(c.find("ZakLoc")->name, "ZakLoc.DBF");
    EXPECT_EQ(c.find("ZakLoc.db")->name, "ZakLoc.DB");
}

struct BadCase {
    const char* what;
    const char* text;
    int line;  // the line the message must name
};

TEST(SchemaCatalog, RefusesBadInputNamingFileAndLine)
{
    const BadCase cases[] = {
        {"unknown keyword", "table A.DBF\n folder firm\n colour red\nend\n", 3},
        {"keyword outside a table", "field A C 1\n", 1},
        {"bad type letter", "table A.DBF\n folder firm\n field A X 1\nend\n", 3},
        {"missing width", "table A.DBF\n folder firm\n field A C\nend\n", 3},
        {"width not a number", "table A.DBF\n folder firm\n field A N x\nend\n", 3},
        {"zero width", "table A.DBF\n folder firm\n field A C 0\nend\n", 3},
        {"text too wide", "table A.DBF\n folder firm\n field A C 255\nend\n", 3},
        {"number too wide", "table A.DBF\n folder firm\n field A N 21 0\nend\n", 3},
        {"no room for decimals", "table A.DBF\n folder firm\n field A N 3 2\nend\n", 3},
        {"decimals of text", "table A.DBF\n folder firm\n field A C 3 1\nend\n", 3},
        {"width of a date", "table A.DBF\n folder firm\n field A D 8\nend\n", 3},
        {"field name too long", "table A.DBF\n folder firm\n field ABCDEFGHIJK C 1\nend\n", 3},
        {"field name invalid", "table A.DBF\n folder firm\n field 1A C 1\nend\n", 3},
        {"field twice", "table A.DBF\n folder firm\n field A C 1\n field a N 1\nend\n", 4},
        {"table twice", "table A.DBF\n folder firm\n field A C 1\nend\ntable a.dbf\n folder firm\n field A C 1\nend\n", 5},
        {"lock table twice", "locktable L.DB firm\nlocktable l.db shared\n", 2},
        {"missing end", "table A.DBF\n folder firm\n field A C 1\n", 1},
        {"table inside table", "table A.DBF\n folder firm\n field A C 1\ntable B.DBF\n", 4},
        {"no fields", "table A.DBF\n folder firm\nend\n", 1},
        {"no folder", "table A.DBF\n field A C 1\nend\n", 1},
        {"unknown folder", "table A.DBF\n folder home\n field A C 1\nend\n", 2},
        {"folder twice", "table A.DBF\n folder firm\n folder temp\n field A C 1\nend\n", 3},
        {"unknown code page", "table A.DBF\n folder firm\n codepage 437\n field A C 1\nend\n", 3},
        {"name without extension", "table A\n folder firm\n field A C 1\nend\n", 1},
        {"name with a folder", "table X\\A.DBF\n folder firm\n field A C 1\nend\n", 1},
        {"key does not parse", "table A.DBF\n folder firm\n field A C 1\n tag T A+\nend\n", 4},
        {"key names an unknown field", "table A.DBF\n folder firm\n field A C 1\n tag T B\nend\n", 4},
        {"STR of text", "table A.DBF\n folder firm\n field A C 1\n tag T STR(A,3)\nend\n", 4},
        {"DTOS of a number", "table A.DBF\n folder firm\n field A N 3\n tag T DTOS(A)\nend\n", 4},
        {"SUBSTR past the end", "table A.DBF\n folder firm\n field A C 4\n tag T SUBSTR(A,3,3)\nend\n", 4},
        {"memo in a key", "table A.DBF\n folder firm\n field A M\n tag T A\nend\n", 4},
        {"tag name too long", "table A.DBF\n folder firm\n field A C 1\n tag ABCDEFGHIJK A\nend\n", 4},
        {"tag twice", "table A.DBF\n folder firm\n field A C 1\n tag T A\n tag t A\nend\n", 5},
        {"too many values", "table A.DBF\n folder firm\n field A C 1\n row x|y\nend\n", 4},
        {"text too long", "table A.DBF\n folder firm\n field A C 2\n row abc\nend\n", 4},
        {"too many digits", "table A.DBF\n folder firm\n field A N 5 0\n row 123456\nend\n", 4},
        {"too many decimals", "table A.DBF\n folder firm\n field A N 8 2\n row 1.234\nend\n", 4},
        {"integer part too long", "table A.DBF\n folder firm\n field A N 6 2\n row 1234.5\nend\n", 4},
        {"sign takes a place", "table A.DBF\n folder firm\n field A N 3 0\n row -123\nend\n", 4},
        {"not a number", "table A.DBF\n folder firm\n field A N 8 2\n row 1,5\nend\n", 4},
        {"invalid date", "table A.DBF\n folder firm\n field A D\n row 20230229\nend\n", 4},
        {"date in another format", "table A.DBF\n folder firm\n field A D\n row 2024-01-01\nend\n", 4},
        {"logical not T/F", "table A.DBF\n folder firm\n field A L\n row Y\nend\n", 4},
        {"bad escape", "table A.DBF\n folder firm\n field A C 5\n row a\\nb\nend\n", 4},
    };
    for (const BadCase& bad : cases) {
        try {
            SchemaCatalog::parse(QString::fromUtf8(bad.text), "zly.tables");
            ADD_FAILURE() << "accepted: " << bad.what;
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), ErrorCode::BadCatalogue) << bad.what;
            EXPECT_EQ(e.fileName(), "zly.tables") << bad.what;
            EXPECT_TRUE(e.message().contains(QStringLiteral("zly.tables, riadok %1:").arg(bad.line)))
                << bad.what << ": " << e.message().toStdString();
        }
    }
}

TEST(SchemaCatalog, LoadFolderReadsFilesInNameOrderAndRefusesATableDeclaredTwice)
{
    testsupport::TempFolder dir;
    dir.write("b.tables", "table B.DBF\n folder firm\n field X C 1\nend\n");
    dir.write("a.tables", "# first\ntable A.DBF\n folder firm\n field X C 1\nend\n");
    dir.write("ignored.txt", "not a catalogue");
    const SchemaCatalog c = SchemaCatalog::loadFolder(dir.path());
    ASSERT_EQ(c.tables().size(), 2u);
    EXPECT_EQ(c.tables()[0].name, "A.DBF");
    EXPECT_EQ(c.tables()[1].name, "B.DBF");

    dir.write("c.tables", "\n\ntable a.dbf\n folder temp\n field Y C 1\nend\n");
    try {
        SchemaCatalog::loadFolder(dir.path());
        ADD_FAILURE() << "a table declared in two files was accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::BadCatalogue);
        EXPECT_TRUE(e.message().contains("c.tables, riadok 3:")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("a.tables, riadok 2")) << e.message().toStdString();
    }

    dir.write("c.tables", QByteArray("table C.DBF\n folder firm\n field N C 5\n row \xff\xfe\nend\n"));
    EXPECT_THROW(SchemaCatalog::loadFolder(dir.path()), DbError);  // not UTF-8
    EXPECT_THROW(SchemaCatalog::loadFolder(dir.file("missing")), DbError);
}

TEST(SchemaCatalog, RealCatalogueLoads)
{
    const SchemaCatalog c = SchemaCatalog::loadFolder(QStringLiteral(SCHEMA_DIR));

    const TableDef* firmy = c.find("firmy");
    ASSERT_NE(firmy, nullptr);
    EXPECT_EQ(firmy->folder, FolderKind::Shared);
    ASSERT_NE(c.find("C:\\UCTEKA\\DATA0001\\FIRNAST.DBF"), nullptr);
    EXPECT_EQ(c.find("FirNast")->rows.size(), 1u);  // the settings record the program edits
    ASSERT_NE(c.find("adres.dbf"), nullptr);
    EXPECT_NE(c.find("ADRES")->findIndex("ico"), nullptr);
    ASSERT_NE(c.find("psc"), nullptr);
    EXPECT_EQ(c.find("PSC.DBF")->owner, "TDMSpol");
    ASSERT_NE(c.find("firloc.db"), nullptr);
    EXPECT_TRUE(c.find("FirLoc")->lockFile);
    ASSERT_NE(c.find("CISLRAD"), nullptr);
    EXPECT_NE(c.find("cislrad.DBF")->findIndex("AGEND_PREF"), nullptr);

    // The rights-tree template: every row comes after its parent in UROVENAG order and
    // names a parent that exists, so the tree holds every right.
    const TableDef* prava = c.find("Prava.dbf");
    ASSERT_NE(prava, nullptr);
    EXPECT_EQ(prava->folder, FolderKind::Temp);
    const int code = prava->fieldIndex("TYPPRAVO");
    const int parent = prava->fieldIndex("NADUROVEN");
    const int level = prava->fieldIndex("UROVEN");
    ASSERT_GE(code, 0);
    std::vector<QStringList> rows = prava->rows;
    std::sort(rows.begin(), rows.end(), [&](const QStringList& a, const QStringList& b) { return a[level] < b[level]; });
    QSet<QString> seen;
    for (const QStringList& r : rows) {
        EXPECT_FALSE(seen.contains(r[code].toUpper())) << r[code].toStdString();
        if (r[level].startsWith('A'))
            EXPECT_TRUE(r[parent].isEmpty()) << r[code].toStdString();
        else
            EXPECT_TRUE(seen.contains(r[parent].toUpper())) << r[code].toStdString();
        seen.insert(r[code].toUpper());
    }
    EXPECT_TRUE(seen.contains("SK_V_INS"));
    EXPECT_TRUE(seen.contains("UD_F_RP_PREVOD"));
    EXPECT_TRUE(seen.contains("NAST_API"));
}

}  // namespace
