// Random appends, edits and deletes through a cursor with two tags (one descending): every
// tag must list exactly the live records in key order, as a fresh build would.
#include "db/dbffile.h"
#include "db/memindex.h"
#include "db/table.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>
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
    }
}

}  // namespace
