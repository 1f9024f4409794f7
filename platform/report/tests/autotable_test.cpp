#include "tests/support/guiapplication.h"

#include "db/memdataset.h"
#include "report/autotable.h"
#include "report/fr3reader.h"
#include "report/fr3writer.h"
#include "report/functionregistry.h"
#include "report/layoutengine.h"
#include "report/reporterror.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

class AutoTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::ensureGuiApplication();
        meny.fieldDefs().add("KOD", db::FieldType::String, 3);
        meny.fieldDefs().add("NAZOV", db::FieldType::String, 40);
        meny.fieldDefs().add("KURZ", db::FieldType::Float, 12, 3);
        meny.fieldDefs().add("AKTIVNA", db::FieldType::Boolean);
        meny.createDataSet();
    }

    static AutoTableDefinition definition()
    {
        AutoTableDefinition s;
        s.name = QStringLiteral("Meny");
        s.dataset = QStringLiteral("frxDBMaster");
        s.lastChange = QStringLiteral("01.01.2026 00:00:00");
        s.columns = {{QStringLiteral("KOD"), QStringLiteral("Kód"), 60, HAlign::Left, false, {}},
                     {QStringLiteral("NAZOV"), QStringLiteral("Názov"), 0, HAlign::Left, false, {}},
                     {QStringLiteral("KURZ"), QStringLiteral("Kurz"), 100, HAlign::Right, true, QStringLiteral("#,##0.000")}};
        return s;
    }

    // As the outputs window does before a run: the firm's identity in its category.
    static void addIdentity(Report& r)
    {
        r.variables.add(QStringLiteral("identifikácie firmy"), QStringLiteral("Firma"), QStringLiteral("'Demo, s.r.o.'"));
        r.variables.add(QStringLiteral("identifikácie firmy"), QStringLiteral("ICO"), QStringLiteral("'12345678'"));
        r.variables.add(QStringLiteral("identifikácie firmy"), QStringLiteral("DIC"), QStringLiteral("'2020123456'"));
    }

    PageModel run(const Report& r)
    {
        LayoutEngine engine(r, &functions);
        engine.setDataset(QStringLiteral("frxDBMaster"), &meny);
        return engine.run();
    }

    // The page model without the print date, which is today's.
    static QString dumpWithoutDate(const PageModel& m)
    {
        QStringList lines = m.dump().split(QLatin1Char('\n'));
        for (QString& l : lines)
            if (l.contains(QStringLiteral("Vytlačené:")))
                l = l.left(l.indexOf(QStringLiteral(": Vytlačené:"))) + QStringLiteral(": Vytlačené: <dnes>");
        return lines.join(QLatin1Char('\n'));
    }

    db::MemDataset meny;
    FunctionRegistry functions = FunctionRegistry::withBuiltins();
};

}  // namespace

TEST_F(AutoTableTest, ListWithIdentityColumnsAndSumsAsPageModel)
{
    meny.appendRecord({"EUR", "euro", 1.0});
    meny.appendRecord({"CZK", "česká koruna", 25.125});
    meny.appendRecord({"USD", "americký dolár", 1.085});
    Report r = AutoTable::build(definition());
    EXPECT_FALSE(r.pages.front().setup.landscape);
    addIdentity(r);
    const PageModel m = run(r);
    ASSERT_EQ(m.pageCount(), 1);
    const QString expected = QStringLiteral(
        "page 1 793.7x1122.5\n"
        "  text 56.7,37.8 699.2x26.0 Arial/14b @58.7,57.4: Meny\n"
        "  text 56.7,71.8 419.5x16.0 Arial/9b @58.7,84.0: Demo, s.r.o.\n"
        "  text 476.2,71.8 279.7x16.0 Arial/8 @584.2,83.6: IČO: 12345678   DIČ: 2020123456\n"
        "  line 56.7,89.8 755.9,89.8 w0.5\n"
        "  text 56.7,93.8 60.0x18.0 Arial/8b frame=B @58.7,106.6: Kód\n"
        "  text 116.7,93.8 539.2x18.0 Arial/8b frame=B @118.7,106.6: Názov\n"
        "  text 655.9,93.8 100.0x18.0 Arial/8b frame=B @729.5,106.6: Kurz\n"
        "  text 56.7,113.8 60.0x16.0 Arial/8 @58.7,124.7: EUR\n"
        "  text 116.7,113.8 539.2x16.0 Arial/8 @118.7,124.7: euro\n"
        "  text 655.9,113.8 100.0x16.0 Arial/8 @726.4,124.7: 1,000\n"
        "  text 56.7,129.8 60.0x16.0 Arial/8 @58.7,140.7: CZK\n"
        "  text 116.7,129.8 539.2x16.0 Arial/8 @118.7,140.7: česká koruna\n"
        "  text 655.9,129.8 100.0x16.0 Arial/8 @720.3,140.7: 25,125\n"
        "  text 56.7,145.8 60.0x16.0 Arial/8 @58.7,156.7: USD\n"
        "  text 116.7,145.8 539.2x16.0 Arial/8 @118.7,156.7: americký dolár\n"
        "  text 655.9,145.8 100.0x16.0 Arial/8 @726.4,156.7: 1,085\n"
        "  line 56.7,163.8 755.9,163.8 w1.0\n"
        "  text 56.7,166.8 599.2x16.0 Arial/8b @58.7,178.6: Spolu:\n"
        "  text 655.9,166.8 100.0x16.0 Arial/8b @720.3,178.6: 27,210\n"
        "  line 56.7,1066.7 755.9,1066.7 w0.5\n"
        "  text 56.7,1068.7 349.6x14.0 Arial/7 @58.7,1078.8: Vytlačené: <dnes>\n"
        "  text 406.3,1068.7 349.6x14.0 Arial/7 @719.9,1078.8: Strana 1\n");
    EXPECT_EQ(dumpWithoutDate(m).toStdString(), expected.toStdString());
}

TEST_F(AutoTableTest, StoredTemplateLaysOutTheSame)
{
    for (int i = 0; i < 120; ++i)
        meny.appendRecord({QString::number(i), QStringLiteral("mena %1").arg(i), 0.5, i == 119});
    AutoTableDefinition s = definition();
    s.texts = AutoTableTexts::czech();
    s.identityNumbers = false;
    s.columns.push_back({QStringLiteral("AKTIVNA"), QStringLiteral("Aktivní"), 50, HAlign::Center, false, {}, true});
    Report built = AutoTable::build(s);
    Report stored = Fr3Reader::read(Fr3Writer::write(built), QStringLiteral("cs06_001.fr3"));
    addIdentity(built);
    addIdentity(stored);
    const PageModel a = run(built);
    const PageModel b = run(stored);
    EXPECT_EQ(a.dump(), b.dump());
    // The sum runs over every page, and the page header repeats with the column titles.
    ASSERT_GE(b.pageCount(), 2);
    const QString last = PageModel::dumpPage(b.pages.back(), b.pageCount());
    EXPECT_TRUE(last.contains(QStringLiteral(": Celkem:\n")));
    EXPECT_TRUE(last.contains(QStringLiteral(": 60,000\n"))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral(": Kurz\n")));
    EXPECT_FALSE(last.contains(QStringLiteral("IČ:")));
    // A logical column says yes in the template's language and leaves no empty text behind.
    EXPECT_EQ(b.dump().count(QStringLiteral(": ano\n")), 1);
}

TEST_F(AutoTableTest, PageFollowsTheColumns)
{
    AutoTableDefinition s = definition();
    s.columns.front().sum = false;
    for (AutoTableColumn& c : s.columns)
        c.sum = false;
    Report plain = AutoTable::build(s);
    EXPECT_TRUE(plain.script.isEmpty());
    EXPECT_EQ(plain.pages.front().band(BandKind::Summary), nullptr);

    // Too wide for portrait: landscape; too wide for landscape too: narrowed to fit.
    s.columns.assign(9, {QStringLiteral("KOD"), QStringLiteral("Kód"), 150, HAlign::Left, false, {}});
    const Report wide = AutoTable::build(s);
    const ReportPage& page = wide.pages.front();
    EXPECT_TRUE(page.setup.landscape);
    EXPECT_GT(page.setup.widthMm, page.setup.heightMm);
    const double printable = Report::mmToPx(page.setup.widthMm - page.setup.leftMm - page.setup.rightMm);
    const ReportObject& lastCell = page.band(BandKind::MasterData)->objects.back();
    EXPECT_NEAR(lastCell.rect.right(), printable, 0.01);

    s.columns.clear();
    EXPECT_THROW(AutoTable::build(s), ReportError);
}
