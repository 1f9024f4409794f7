#include "ucteka/outputs/codelistprint.h"

#include "db/batchmove.h"
#include "db/dberror.h"
#include "db/memdataset.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

using namespace outputs;

namespace {

// A number-series table written to disk as the firm keeps it (upper-case name on disk).
QString writeCislRad(const testsupport::TempFolder& folder)
{
    db::MemDataset rows;
    rows.fieldDefs().add("AGENDA", db::FieldType::String, 5);
    rows.fieldDefs().add("PREFIX", db::FieldType::String, 10);
    rows.fieldDefs().add("ID", db::FieldType::Integer);
    rows.createDataSet();
    rows.appendRecord({"SP", "S24", 3});
    rows.appendRecord({"FV", "F24", 1});
    rows.appendRecord({"PD", "P24", 2});
    db::BatchMove::writeNewTable(rows, folder.file("CISLRAD.DBF"), db::CodePage::Cp852);
    return folder.path();
}

QStringList column(db::MemDataset& ds, const QString& field)
{
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next())
        out << ds.fieldByName(field).asString();
    return out;
}

}  // namespace

TEST(CodeListPrint, CopiesTheTableInTheOrderTheListPrints)
{
    testsupport::TempFolder folder;
    const QString firm = writeCislRad(folder);
    db::MemDataset print;
    // Fields of an earlier output are replaced, not kept beside the new ones.
    print.fieldDefs().add("STARE", db::FieldType::String, 3);
    print.createDataSet();
    print.appendRecord({"x"});

    CodeListPrint::fillFromFolder(firm, print, vcsCislRad);
    EXPECT_EQ(print.fieldCount(), 3);
    EXPECT_EQ(print.findField("STARE"), nullptr);
    EXPECT_EQ(column(print, "AGENDA"), QStringList({"FV", "PD", "SP"}));   // number series by agenda
    EXPECT_EQ(column(print, "ID"), QStringList({"1", "2", "3"}));

    // A list without its own order keeps the table's.
    db::MemDataset plain;
    db::MemDataset source;
    source.fieldDefs().add("KOD", db::FieldType::String, 3);
    source.createDataSet();
    source.appendRecord({"USD"});
    source.appendRecord({"EUR"});
    CodeListPrint::fill(source, plain, vcsMeny);
    EXPECT_EQ(column(plain, "KOD"), QStringList({"USD", "EUR"}));
}

TEST(CodeListPrint, FoldersAndAMissingTable)
{
    EXPECT_EQ(CodeListPrint::folderOf(vcsStaty, "firma/", "spol/"), "spol/");
    EXPECT_EQ(CodeListPrint::folderOf(vcsMeny, "firma/", "spol/"), "firma/");
    testsupport::TempFolder empty;
    db::MemDataset print;
    EXPECT_THROW(CodeListPrint::fillFromFolder(empty.path(), print, vcsMeny), db::DbError);
}

TEST(CodeListCatalog, EveryMemberOnceWithItsTemplateStart)
{
    std::vector<int> seen(TVCSCount, 0);
    for (const CodeListCatalog::Item& item : CodeListCatalog::all())
        ++seen[size_t(item.member)];
    EXPECT_EQ(seen, std::vector<int>(TVCSCount, 1));
    EXPECT_EQ(CodeListCatalog::item(vcsKurzy).table, "Kurzy.DBF");
    EXPECT_EQ(CodeListCatalog::templateStart(vcsAdrStav), "CS01_");
    EXPECT_EQ(CodeListCatalog::templateStart(vcsTypyMaj), "CS55_");
    EXPECT_EQ(CodeListCatalog::indexFields(vcsAnalyt), "POHYB;CISLO");
    EXPECT_TRUE(CodeListCatalog::indexFields(vcsMeny).isEmpty());
}
