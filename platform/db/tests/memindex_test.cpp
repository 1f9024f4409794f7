// Random appends, edits and deletes through a cursor with two tags (one descending): every
// tag must list exactly the live records in key order, as a fresh build would.
#include "db/dbffile.h"
#include "db/memindex.h"
#include "db/table.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <random>

using namespace db;

namespace {

TEST(MemIndex, StaysInOrderThroughRandomWrites)
{
    testsupport::TempFolder dir;
    const QString path = dir.file("T.DBF");
    DbfFile::create(path, {{"K", 'C', 12, 0}, {"N", 'N', 8, 0}}, CodePage::Cp852);
    Table t(nullptr, path);
    t.open();
    t.addIndex("K", "K");
    t.addIndex("ND", "STR(N,8)+K", false, true);
    t.setIndexName("ND");  // both tags built before the writes, so both are maintained
    t.setIndexName("K");
    std::mt19937 rng(1);
    const char16_t letters[] = u"aAáčČdšŠzžŽ0 ";
    auto word = [&] {
        QString s;
        const int n = 1 + int(rng() % 10);
        for (int i = 0; i < n; ++i)
            s += QChar(letters[rng() % 13]);
        return s;
    };
    // Enough rows that blocks split and merge.
    for (int i = 0; i < 8000; ++i) {
        const int op = int(rng() % 10);
        if (op < 7 || t.isEmpty()) {
            t.appendRecord({word(), int(rng() % 1000)});
        } else {
            t.setRecNo(1 + int(rng() % quint32(t.recordCount())));
            if (op < 9) {
                t.edit();
                t.fieldByName("K").setValue(word());
                t.post();
            } else {
                t.remove();
            }
        }
    }
    DbfFile& f = *t.file();
    quint32 live = 0;
    for (quint32 r = 1; r <= f.recordCount(); ++r)
        live += f.isDeleted(r) ? 0 : 1;
    for (const QString& tag : {QString("K"), QString("ND")}) {
        SCOPED_TRACE(tag.toStdString());
        MemIndex& ix = f.index(tag);
        ASSERT_EQ(ix.size(), live);
        for (quint32 o = 1; o < ix.size(); ++o) {
            int c = ix.keyOf(ix.at(o - 1)).compare(ix.keyOf(ix.at(o)));
            if (tag == "ND")
                c = -c;
            ASSERT_TRUE(c < 0 || (c == 0 && ix.at(o - 1) < ix.at(o))) << "out of order at " << o;
        }
        for (quint32 r = 1; r <= f.recordCount(); ++r) {
            if (!f.isDeleted(r)) {
                ASSERT_LT(ix.ordinalOf(r), ix.size()) << "record " << r << " not found by its key";
            }
        }
        std::vector<quint32> before;
        for (quint32 o = 0; o < ix.size(); ++o)
            before.push_back(ix.at(o));
        ix.build(f);
        for (quint32 o = 0; o < ix.size(); ++o)
            ASSERT_EQ(ix.at(o), before[o]) << "a fresh build differs at " << o;
        // The tag read in place from its saved bytes takes the same writes to the same order,
        // blocks never read beside blocks copied on their first write.
        auto bytes = std::make_shared<std::string>();
        ix.save(*bytes);
        MemIndex copy(ix.def(), ix.encoder());
        ASSERT_TRUE(copy.load(bytes->data(), bytes->size(), bytes));
        for (quint32 i = 0; i < 60; ++i) {
            const quint32 r = 1 + (i * 7919) % f.recordCount();
            const std::string k = "zz" + std::to_string(i % 20);
            ix.update(r, k, i % 3 != 0);
            copy.update(r, k, i % 3 != 0);
        }
        ASSERT_EQ(copy.size(), ix.size());
        for (quint32 o = 0; o < ix.size(); ++o)
            ASSERT_EQ(copy.at(o), ix.at(o)) << "the loaded tag differs at " << o;
    }
}

// Accounts and dates: few distinct keys, long equal prefixes, keys longer than what a build
// compares at once. Every tag, built afresh after random edits and deletes and kept up by
// them, must list the live records by key and then by record number (a unique tag: the
// first record of each key).
TEST(MemIndex, DuplicateHeavyKeysBuildInKeyThenRecordOrder)
{
    testsupport::TempFolder dir;
    const QString path = dir.file("D.DBF");
    DbfFile::create(path, {{"UCET", 'C', 24, 0}, {"DATUM", 'D', 8, 0}, {"N", 'N', 6, 0}}, CodePage::Cp852);
    const struct {
        const char* name;
        const char* expression;
        bool unique, descending;
    } tags[] = {
        {"UCET", "UCET", false, false},                 // keys of up to 25 bytes
        {"DATUM", "DTOS(DATUM)", false, false},         // 4 bytes, hundreds per key
        {"UCETD", "UCET+STR(N,6)", false, true},        // beyond two levels, descending
        {"UCETU", "UCET", true, false},
    };
    Table t(nullptr, path);
    t.open();
    for (const auto& tag : tags)
        t.addIndex(tag.name, tag.expression, tag.unique, tag.descending);
    std::mt19937 rng(7);
    // Equal for their first 10, 16 or 18 characters, some a prefix of another, blanks among them.
    const QString prefix = QStringLiteral("Zúčtovanie 3210000");
    auto account = [&]() -> QString {
        switch (rng() % 6) {
        case 0: return {};
        case 1: return prefix.left(10);
        case 2: return prefix.left(16) + QString::number(rng() % 40);
        default: return prefix + QStringLiteral("00") + QString::number(rng() % 4);
        }
    };
    auto row = [&]() -> std::vector<Value> {
        return {account(), QDate(2024, 1, 1).addDays(int(rng() % 5)), int(rng() % 3)};
    };
    for (int i = 0; i < 3000; ++i)
        t.appendRecord(row());
    auto shuffle = [&](int count) {
        for (int i = 0; i < count; ++i) {
            t.setRecNo(1 + int(rng() % quint32(t.recordCount())));
            if (rng() % 3) {
                t.edit();
                const std::vector<Value> v = row();
                t.fieldByName("UCET").setValue(v[0]);
                t.fieldByName("DATUM").setValue(v[1]);
                t.post();
            } else if (!t.isEmpty()) {
                t.remove();
            }
        }
    };
    shuffle(600);  // with no tag built: the builds below see deleted records
    DbfFile& f = *t.file();
    auto check = [&](const char* when) {
        for (const auto& tag : tags) {
            SCOPED_TRACE(std::string(when) + " " + tag.name);
            MemIndex& ix = f.index(tag.name);
            std::vector<quint32> expected;
            for (quint32 r = 1; r <= f.recordCount(); ++r)
                if (!f.isDeleted(r))
                    expected.push_back(r);
            std::vector<std::string> keys(f.recordCount() + 1);
            for (quint32 r : expected)
                ix.encoder().encodeRecord(f, f.record(r), keys[r]);
            std::stable_sort(expected.begin(), expected.end(), [&](quint32 a, quint32 b) {
                return tag.descending ? keys[a] > keys[b] : keys[a] < keys[b];
            });
            if (tag.unique)
                expected.erase(std::unique(expected.begin(), expected.end(),
                                           [&](quint32 a, quint32 b) { return keys[a] == keys[b]; }),
                               expected.end());
            ASSERT_EQ(ix.size(), expected.size());
            for (quint32 o = 0; o < ix.size(); ++o)
                ASSERT_EQ(ix.at(o), expected[o]) << "at ordinal " << o;
            // Searches for whole keys, their prefixes (partial keys) and keys between them
            // land where they fall in the expected order.
            for (quint32 r = 1; r < keys.size(); r += 7) {
                if (keys[r].empty())
                    continue;
                for (size_t cut = 1; cut <= keys[r].size(); cut += cut < 12 ? 4 : 1) {
                    std::string above = keys[r].substr(0, cut);   // just after the prefix's own keys
                    above.back() = char(quint8(above.back()) + 1);
                    for (const std::string& probe : {keys[r].substr(0, cut), keys[r].substr(0, cut) + '\xFF', above}) {
                        const auto want = std::partition_point(expected.begin(), expected.end(), [&](quint32 e) {
                            return tag.descending ? keys[e] > probe : keys[e] < probe;
                        });
                        ASSERT_EQ(ix.lowerBound(probe, 0), quint32(want - expected.begin())) << "record " << r << " cut " << cut;
                    }
                }
            }
        }
    };
    check("built");
    shuffle(600);  // every tag is kept up now
    for (const auto& tag : tags) {
        if (tag.unique)
            f.index(tag.name).stale = true;  // a unique tag keeps its first record, not the lowest
    }
    check("kept up");
}

}  // namespace
