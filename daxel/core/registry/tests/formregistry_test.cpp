#include "daxel/core/registry/formregistry.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace daxel;

TEST(FormRegistry, HoldsTheRowsInTableOrder)
{
    const auto& rows = FormRegistry();
    ASSERT_EQ(rows.size(), 179u);
    EXPECT_EQ(rows.front().code, QStringLiteral("FCDPFB20"));
    EXPECT_EQ(rows[101].code, QStringLiteral("FSDPFB24"));
    EXPECT_EQ(rows.back().code, QStringLiteral("FSDPFB00"));
    int czech = 0;
    for (const TFormRec& r : rows) {
        ASSERT_NE(r.formClass, nullptr) << r.code.toStdString();
        czech += r.country() == 0;
        // No form unit is built yet: every row opens as "unknown kind".
        EXPECT_EQ(r.formClass->factory, nullptr);
    }
    EXPECT_EQ(czech, 101);
}

TEST(FormRegistry, RowsFollowTheFamilyRulesAndExceptions)
{
    struct Case {
        const char16_t* code;
        const char16_t* caption;
        int year;
        int kind;
        const char16_t* className;
        FormEngine engine;
    };
    const Case cases[] = {
        {u"FCVZP20", u"Zdravotní pojištění ZP za rok 2020", 2020, 0x0100, u"TfcVzp20", FormEngine::Drawn},
        {u"FCVZP19", u"Zdravotní pojištění VZP za rok 2019", 2019, 0x0100, u"TfcVzp19", FormEngine::Drawn},
        {u"FCDPFB04", u"Přiznání fyz. osob typ B za rok 2004", 2004, 0x0100, u"TfcDpfb04", FormEngine::Drawn},
        {u"FCDPFB05", u"Přiznání fyzických osob za rok 2005", 2005, 0x0100, u"TfcDpfb05", FormEngine::Drawn},
        {u"FCDPFZ16", u"Přiznání fyzických osob za rok 2016 ze závislé činnosti", 2016, 0x0100, u"TfcDpfz16",
         FormEngine::Drawn},
        {u"FCDPS09", u"Přiznání k dani silniční za rok 2009", 2009, 0x0300, u"TfcDps09", FormEngine::Drawn},
        {u"FSPUZ12", u"Poznámky k účtovnej závierke k 31.12.2012", 2012, 0x0201, u"TfsPuz12", FormEngine::Drawn},
        {u"FSPUZ13", u"Poznámky k účtovnej závierke k 31.12.2013", 2013, 0x0201, u"TfsPuz13", FormEngine::Designed},
        {u"FSDPFB11", u"Daňové priznanie fyzických osôb za rok 2011", 2011, 0x0101, u"TfsDpfb11", FormEngine::Drawn},
        {u"FSDPFB12", u"Daňové priznanie fyzických osôb za rok 2012", 2012, 0x0101, u"TfsDpfb12", FormEngine::Designed},
        {u"FSDPS24", u"Daň z motorových vozidiel za rok 2024", 2024, 0x0201, u"TfsDps24", FormEngine::Designed},
    };
    for (const Case& c : cases) {
        const TFormRec r = RecByCode(QString::fromUtf16(c.code));
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString());
        EXPECT_EQ(r.caption, QString::fromUtf16(c.caption));
        EXPECT_EQ(r.year, c.year);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.formClass->name, QString::fromUtf16(c.className));
        EXPECT_EQ(r.formClass->engine, c.engine);
    }
}

TEST(FormRegistry, Lookups)
{
    QStringList reports;
    setRegistryReporter([&](const QString& text) { reports << text; });

    EXPECT_EQ(RecByCode(QStringLiteral("fsdpfb24")).code, QStringLiteral("FSDPFB24"));
    const TFormRec none = RecByCode(QStringLiteral("XX99"));
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.kind, 0);
    EXPECT_EQ(none.formClass, nullptr);

    // A year class derived from an older year's class is found at its own, earlier row.
    EXPECT_EQ(RecByForm(FindFormClass(QStringLiteral("TfsDpfb19"))).code, QStringLiteral("FSDPFB19"));
    EXPECT_EQ(RecByForm(FindFormClass(QStringLiteral("TfsDps24"))).code, QStringLiteral("FSDPS24"));
    EXPECT_EQ(RecByForm(FindFormClass(QStringLiteral("TfsPuz22"))).code, QStringLiteral("FSPUZ22"));
    EXPECT_TRUE(FindFormClass(QStringLiteral("TfsDpfb19"))->inheritsFrom(FindFormClass(QStringLiteral("TfsDpfb18"))));
    EXPECT_EQ(RecByClass(FindFormClass(QStringLiteral("TfsDpp23"))).code, QStringLiteral("FSDPP23"));
    EXPECT_TRUE(reports.isEmpty());

    // An intermediate base without a row.
    EXPECT_TRUE(RecByClass(FindFormClass(QStringLiteral("TfcDpfbn"))).isEmpty());
    EXPECT_TRUE(RecByForm(FindFormClass(QStringLiteral("TFormDef"))).isEmpty());
    EXPECT_EQ(reports, QStringList({QStringLiteral("RecByClass: neznama trida formulare"),
                                    QStringLiteral("RecByForm: neznama trida formulare")}));
    setRegistryReporter({});
}
