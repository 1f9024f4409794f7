#include "ucteka/data/memrecord.h"

#include "db/memdataset.h"

#include <gtest/gtest.h>

using data::TMemRecord;

namespace {

void define(db::MemDataset& ds)
{
    ds.fieldDefs().add(QStringLiteral("NAZOV"), db::FieldType::String, 20);
    ds.fieldDefs().add(QStringLiteral("POCET"), db::FieldType::Integer);
    ds.fieldDefs().add(QStringLiteral("CENA"), db::FieldType::Float);
    ds.fieldDefs().add(QStringLiteral("DATUM"), db::FieldType::Date);
    ds.fieldDefs().add(QStringLiteral("AKTIV"), db::FieldType::Boolean);
    ds.fieldDefs().add(QStringLiteral("POZN"), db::FieldType::Memo);
}

TEST(MemRecordTest, KeepsDataFieldsAndReadsNullsByType)
{
    db::MemDataset ds;
    define(ds);
    ds.addCalculatedField(QStringLiteral("SPOLU"), db::FieldType::Float);
    ds.createDataSet();
    ds.appendRecord({QStringLiteral("Kniha"), 3, 2.5, QDate(2026, 1, 31), true, QStringLiteral("x")});
    ds.appendRecord({db::Value(), db::Value(), db::Value(), db::Value(), db::Value(), db::Value()});

    TMemRecord full;
    ds.first();
    full.LoadRecord(ds);
    EXPECT_EQ(full.count(), 6);   // the calculated field is not kept
    EXPECT_TRUE(full.FieldIsNull(QStringLiteral("SPOLU")));
    EXPECT_TRUE(full.ValueByName(QStringLiteral("SPOLU")).isNull());
    EXPECT_EQ(full.ValueByName(QStringLiteral("nazov")).toString(), QStringLiteral("Kniha"));
    EXPECT_EQ(full.ValueByName(QStringLiteral("DATUM")).toDate(), QDate(2026, 1, 31));

    TMemRecord empty;
    ds.next();
    empty.LoadRecord(ds);
    struct Case {
        const char* field;
        db::Value expected;
    };
    const Case cases[] = {
        {"NAZOV", QString()}, {"POCET", 0}, {"CENA", 0.0}, {"DATUM", 0}, {"AKTIV", false}, {"POZN", db::Value()},
        {"NEZNAME", db::Value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_TRUE(empty.FieldIsNull(QLatin1String(c.field)));
        EXPECT_EQ(empty.ValueByName(QLatin1String(c.field)), c.expected);
    }
    EXPECT_EQ(empty.ValueByName(QStringLiteral("NAZOV")).type(), db::Value::Type::String);
}

TEST(MemRecordTest, SaveRecordPutsTheValuesBackAfterAChange)
{
    db::MemDataset ds;
    define(ds);
    ds.createDataSet();
    ds.appendRecord({QStringLiteral("Kniha"), 3, 2.5, QDate(2026, 1, 31), true, db::Value()});
    TMemRecord kept;
    kept.LoadRecord(ds);

    ds.edit();
    ds[QStringLiteral("NAZOV")].setAsString(QStringLiteral("Pero"));
    ds[QStringLiteral("POCET")].setAsInteger(9);
    ds[QStringLiteral("DATUM")].clear();
    kept.SaveRecord(ds);
    ds.post();
    EXPECT_EQ(ds[QStringLiteral("NAZOV")].asString(), QStringLiteral("Kniha"));
    EXPECT_EQ(ds[QStringLiteral("POCET")].asInteger(), 3);
    EXPECT_EQ(ds[QStringLiteral("DATUM")].asDate(), QDate(2026, 1, 31));
    EXPECT_TRUE(ds[QStringLiteral("POZN")].isNull());

    // A reload starts afresh: nothing of the previous record stays.
    db::MemDataset other;
    other.fieldDefs().add(QStringLiteral("KOD"), db::FieldType::String, 5);
    other.createDataSet();
    other.appendRecord({QStringLiteral("A")});
    kept.LoadRecord(other);
    EXPECT_EQ(kept.count(), 1);
    EXPECT_TRUE(kept.ValueByName(QStringLiteral("NAZOV")).isNull());
}

}  // namespace
