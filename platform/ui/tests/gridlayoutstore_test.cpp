#include "ui/dbexgridcolumns.h"
#include "ui/gridlayoutstore.h"

#include "db/database.h"
#include "db/schemacatalog.h"
#include "db/table.h"
#include "db/templatebuilder.h"
#include "tests/support/tempfolder.h"


#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ui;

namespace {

QString schemaFolder()
{
    return QStringLiteral(SCHEMA_DIR);
}

// One firm's folder with the two layout tables as the catalogue declares them.
class Firm {
public:
    Firm()
    {
        const db::SchemaCatalog catalog = db::SchemaCatalog::loadFolder(schemaFolder());
        for (const char* name : {"NastGrid.DBF", "NastForm.DBF"}) {
            const db::TableDef* def = catalog.find(QString::fromLatin1(name));
            if (!def)
                throw std::runtime_error("layout table missing from the catalogue");
            db::TemplateBuilder::writeTable(*def, dir.path());
        }
        database.setFolder(dir.path());
        grid = std::make_unique<db::Table>(&database, "NastGrid");
        form = std::make_unique<db::Table>(&database, "NastForm");
        grid->open();
        form->open();
        store = std::make_unique<GridLayoutStore>(*grid, *form);
        store->setUser(1, true);
    }

    testsupport::TempFolder dir;
    db::Database database;
    std::unique_ptr<db::Table> grid, form;
    std::unique_ptr<GridLayoutStore> store;
};

struct Col {
    QString field;
    QString caption;
    bool readOnly = false;
    int width = 60;
    bool visible = true;
};

void build(TDBExGridColumns& cols, const std::vector<Col>& columns)
{
    cols.beginLoading();
    cols.clear();
    for (const Col& s : columns) {
        TExColumn& c = cols.add(s.field);
        c.setCaption(s.caption);
        c.setReadOnly(s.readOnly);
        c.setWidth(s.width);
        c.setVisible(s.visible);
    }
    cols.endLoading();
}

std::vector<Col> describe(const TDBExGridColumns& cols)
{
    std::vector<Col> out;
    for (int i = 0; i < cols.count(); ++i) {
        const TExColumn& c = cols.at(i);
        out.push_back({c.fieldName, c.caption(), c.readOnly(), c.storedWidth(), c.visible()});
    }
    return out;
}

bool operator==(const Col& a, const Col& b)
{
    return a.field == b.field && a.caption == b.caption && a.readOnly == b.readOnly && a.width == b.width && a.visible == b.visible;
}

void PrintTo(const Col& c, std::ostream* os)
{
    *os << c.field.toStdString() << "/" << c.caption.toStdString() << "/" << c.readOnly << "/" << c.width << "/" << c.visible;
}

const std::vector<Col> Design = {{"CISLO", "Číslo", true, 50}, {"NAZOV", "Názov", false, 150}, {"SUMA", "Suma", false, 80}};

struct SignatureCase {
    const char* name;
    std::vector<Col> stored;     // what the user saved
    std::vector<Col> designed;   // what the window has now
    bool applied;
};

class LayoutSignature : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(LayoutSignature, StoredColumnsAreUsedOnlyWhenTheyAreTheDesignedOnes)
{
    const SignatureCase& c = GetParam();
    Firm firm;
    TDBExGridColumns cols;
    build(cols, c.stored);
    firm.store->saveGridLayout("TFakVyForm", "DBGrid1", cols);

    build(cols, c.designed);
    EXPECT_EQ(firm.store->loadGridLayout("TFakVyForm", "DBGrid1", cols), c.applied);
    EXPECT_EQ(describe(cols), c.applied ? c.stored : c.designed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutSignature,
    ::testing::Values(
        SignatureCase{"OtherOrderWidthsAndVisibility",
                      {{"SUMA", "Suma", false, 120}, {"CISLO", "Číslo", true, 40, false}, {"NAZOV", "Názov", false, 200}},
                      Design, true},
        SignatureCase{"DesignGainedAField", Design,
                      {{"CISLO", "Číslo", true, 50}, {"NAZOV", "Názov", false, 150}, {"SUMA", "Suma", false, 80}, {"DATUM", "Dátum", false, 70}},
                      false},
        SignatureCase{"DesignLostAField", Design, {{"CISLO", "Číslo", true, 50}, {"NAZOV", "Názov", false, 150}}, false},
        SignatureCase{"CaptionChanged", Design,
                      {{"CISLO", "Číslo", true, 50}, {"NAZOV", "Názov položky", false, 150}, {"SUMA", "Suma", false, 80}}, false},
        SignatureCase{"ReadOnlyChanged", Design,
                      {{"CISLO", "Číslo", false, 50}, {"NAZOV", "Názov", false, 150}, {"SUMA", "Suma", false, 80}}, false}),
    [](const ::testing::TestParamInfo<SignatureCase>& i) { return std::string(i.param.name); });

TEST(GridLayoutStore, LayoutsAreKeptPerUserAndPerFirm)
{
    Firm firmA, firmB;
    TDBExGridColumns cols;
    build(cols, {{"NAZOV", "Názov", false, 150}, {"SUMA", "Suma", false, 90}, {"CISLO", "Číslo", true, 30}});
    firmA.store->saveGridLayout("TFakVyForm", "DBGrid1", cols);
    firmA.store->setUser(2, true);
    build(cols, {{"SUMA", "Suma", false, 95}, {"CISLO", "Číslo", true, 35}, {"NAZOV", "Názov", false, 155}});
    firmA.store->saveGridLayout("TFakVyForm", "DBGrid1", cols);

    build(cols, Design);
    ASSERT_TRUE(firmA.store->loadGridLayout("TFakVyForm", "DBGrid1", cols));
    EXPECT_EQ(cols.at(0).fieldName, "SUMA");
    firmA.store->setUser(1, true);
    ASSERT_TRUE(firmA.store->loadGridLayout("TFakVyForm", "DBGrid1", cols));
    EXPECT_EQ(cols.at(0).fieldName, "NAZOV");
    EXPECT_EQ(firmA.grid->recordCount(), 2);

    build(cols, Design);
    EXPECT_FALSE(firmB.store->loadGridLayout("TFakVyForm", "DBGrid1", cols));
    EXPECT_FALSE(firmA.store->loadGridLayout("TFakVyForm", "DBGrid2", cols));
    EXPECT_EQ(describe(cols), Design);
}

TEST(GridLayoutStore, NamesLongerThanTheirFieldsStillFindTheirRow)
{
    Firm firm;
    const QString form = QStringLiteral("TOknoSVelmiDlhymMenomKtoreSaDoPolaNezmestiVobec");
    TDBExGridColumns cols;
    build(cols, {{"SUMA", "Suma", false, 80}, {"CISLO", "Číslo", true, 50}, {"NAZOV", "Názov", false, 150}});
    firm.store->saveGridLayout(form, "DBGrid1", cols);
    firm.store->saveGridLayout(form, "DBGrid1", cols);
    EXPECT_EQ(firm.grid->recordCount(), 1);
    build(cols, Design);
    EXPECT_TRUE(firm.store->loadGridLayout(form, "DBGrid1", cols));
}

TEST(GridLayoutStore, UnreadableStoredColumnsLeaveTheDesign)
{
    Firm firm;
    firm.grid->appendRecord({qint64(1), QStringLiteral("TFakVyForm"), QStringLiteral("DBGrid1"), QByteArray("\x01 nie je zoznam stĺpcov")});
    TDBExGridColumns cols;
    build(cols, Design);
    EXPECT_FALSE(firm.store->loadGridLayout("TFakVyForm", "DBGrid1", cols));
    EXPECT_EQ(describe(cols), Design);
}

TEST(GridLayoutStore, WithoutTheUserSettingNothingIsReadOrWritten)
{
    Firm firm;
    firm.store->setUser(1, false);
    TDBExGridColumns cols;
    build(cols, Design);
    firm.store->saveGridLayout("TFakVyForm", "DBGrid1", cols);
    firm.store->saveWindowLayout("TFakVyForm", {"Panel1.Height~250"});
    EXPECT_EQ(firm.grid->recordCount(), 0);
    EXPECT_EQ(firm.form->recordCount(), 0);

    firm.store->setUser(1, true);
    firm.store->saveWindowLayout("TFakVyForm", {"Panel1.Height~250"});
    firm.store->setUser(1, false);
    QStringList lines{"stará hodnota"};
    firm.store->loadWindowLayout("TFakVyForm", lines);
    EXPECT_TRUE(lines.isEmpty());
}

TEST(GridLayoutStore, WindowLayoutLinesRoundTripInOneRow)
{
    Firm firm;
    firm.store->saveWindowLayout("TFakVyForm", {"Panel1.Height~250"});
    const QStringList lines{"Panel1.Height~180", "Poznámka~a~b", ""};
    firm.store->saveWindowLayout("TFakVyForm", lines);
    EXPECT_EQ(firm.form->recordCount(), 1);

    QStringList read;
    firm.store->loadWindowLayout("TFakVyForm", read);
    EXPECT_EQ(read, lines);
    firm.store->loadWindowLayout("TAdresarForm", read);
    EXPECT_TRUE(read.isEmpty());
}

TEST(GridLayoutStore, SetGridColumnVisibleTakesTheLastColumnOfTheField)
{
    TDBExGridColumns cols;
    build(cols, {{"NAZOV", "Názov", false, 100}, {"nazov", "Názov 2", false, 100}});
    GridLayoutStore::setGridColumnVisible(cols, "Nazov", false);
    GridLayoutStore::setGridColumnVisible(cols, "SUMA", false);
    EXPECT_TRUE(cols.at(0).visible());
    EXPECT_FALSE(cols.at(1).visible());
}

}  // namespace
