// Datasets, their data sources and their details torn down in any order, as the members of a
// data module are: nothing may reach an object that is already gone.

#include "db/database.h"
#include "db/datasource.h"
#include "db/dbffile.h"
#include "db/memdataset.h"
#include "db/table.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

using namespace db;

namespace {

enum class Part { Master, Source, Detail };

class TeardownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DbfFile::create(dir.file("RIADKY.DBF"), {{"KOD", 'C', 10, 0}, {"RIADOK", 'N', 4, 0}}, CodePage::Cp852);
        database.setFolder(dir.path());
    }

    static std::unique_ptr<MemDataset> makeMaster()
    {
        auto m = std::make_unique<MemDataset>();
        m->fieldDefs().add("KOD", FieldType::String, 10);
        m->createDataSet();
        m->appendRecord({"A1"});
        m->appendRecord({"B7"});
        m->first();
        return m;
    }

    std::unique_ptr<Dataset> makeDetail(bool table, DataSource& source)
    {
        if (table) {
            auto t = std::make_unique<Table>(&database, "RIADKY");
            t->open();
            t->addIndex("KOD", "KOD+STR(RIADOK,4)");
            t->setIndexName("KOD");
            if (t->isEmpty()) {  // the file stays from one case to the next
                t->appendRecord({"A1", 1});
                t->appendRecord({"B7", 1});
                t->appendRecord({"B7", 2});
            }
            t->setMasterSource(&source, "KOD");
            return t;
        }
        auto d = std::make_unique<MemDataset>();
        d->fieldDefs().add("KOD", FieldType::String, 10);
        d->fieldDefs().add("RIADOK", FieldType::Integer);
        d->indexDefs().add("KOD", "KOD;RIADOK");
        d->setIndexName("KOD");
        d->createDataSet();
        d->appendRecord({"A1", 1});
        d->appendRecord({"B7", 1});
        d->appendRecord({"B7", 2});
        d->setMasterSource(&source, "KOD");
        return d;
    }

    static DataSource* masterSourceOf(Dataset& detail)
    {
        if (auto* t = dynamic_cast<Table*>(&detail))
            return t->masterSource();
        return static_cast<MemDataset&>(detail).masterSource();
    }

    testsupport::TempFolder dir;
    Database database;
};

// Every order of destroying the master, its source and the detail, for both kinds of detail.
// The survivors keep working, and a detail whose source is gone no longer names it.
TEST_F(TeardownTest, MasterSourceAndDetailGoInAnyOrder)
{
    for (const bool table : {true, false}) {
        std::array<Part, 3> order{Part::Master, Part::Source, Part::Detail};
        do {
            SCOPED_TRACE(::testing::Message() << (table ? "table" : "in-memory") << " detail, order "
                                              << int(order[0]) << int(order[1]) << int(order[2]));
            std::unique_ptr<MemDataset> master = makeMaster();
            auto source = std::make_unique<DataSource>(master.get());
            std::unique_ptr<Dataset> detail = makeDetail(table, *source);
            detail->first();
            ASSERT_EQ(detail->recordCount(), 1);
            for (Part p : order) {
                switch (p) {
                case Part::Master: master.reset(); break;
                case Part::Source: source.reset(); break;
                case Part::Detail: detail.reset(); break;
                }
                if (master && master->active()) {
                    master->next();
                    master->prior();
                }
                if (detail) {
                    if (!source) {
                        EXPECT_EQ(masterSourceOf(*detail), nullptr);
                    }
                    detail->first();
                    detail->recordCount();
                }
            }
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

// A dataset subclass whose close handler uses its own members (as a code list that forgets
// its field pointers on close). Destroying it open must not run that handler: by then the
// subclass part is gone.
class FieldCache : public MemDataset {
public:
    explicit FieldCache(int& handlerRuns) : runs_(handlerRuns)
    {
        fieldDefs().add("KOD", FieldType::String, 10);
        events.afterOpen = [this](Dataset&) { kod_ = &fieldByName("KOD"); };
        events.beforeClose = [this](Dataset&) { ++runs_; };
        events.afterClose = [this](Dataset&) {
            kod_ = nullptr;
            ++runs_;
        };
    }

private:
    int& runs_;
    Field* kod_ = nullptr;
};

TEST_F(TeardownTest, DestroyingAnOpenDatasetRunsNoCloseHandlers)
{
    int runs = 0;
    {
        FieldCache cache(runs);
        cache.createDataSet();
        cache.close();
        EXPECT_EQ(runs, 2);  // an ordinary close runs both
        cache.open();
    }
    EXPECT_EQ(runs, 2);
}

// A dataset with several sources lets go of every one of them.
TEST_F(TeardownTest, EverySourceForgetsADestroyedDataset)
{
    auto master = makeMaster();
    std::array<DataSource, 3> sources;
    for (DataSource& s : sources)
        s.setDataSet(master.get());
    master.reset();
    for (const DataSource& s : sources)
        EXPECT_EQ(s.dataSet(), nullptr);
}

}  // namespace
