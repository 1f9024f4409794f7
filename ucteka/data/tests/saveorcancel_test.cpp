#include "ucteka/data/saveorcancel.h"

#include "tests/support/scripteddialogs.h"

#include "db/memdataset.h"

#include <gtest/gtest.h>

#include <memory>

using data::SaveOrCancel;
using ui::ModalResult;
using ui::MsgDlgType;

namespace {

const QString kAsk = QStringLiteral("Uložiť zmeny?");

class SaveOrCancelTest : public ::testing::Test {
protected:
    SaveOrCancelTest() : ops(dialogs, validacia, changeWasSaved)
    {
        for (auto& ds : sets) {
            ds = std::make_unique<db::MemDataset>();
            ds->fieldDefs().add(QStringLiteral("NAZOV"), db::FieldType::String, 20);
            ds->createDataSet();
            ds->appendRecord({QStringLiteral("pôvodný")});
            // The rules see the flag as it is while the change is dropped.
            ds->events.beforeCancel = [this](db::Dataset&) { cancelSawValidacia.push_back(validacia); };
        }
    }
    db::MemDataset& a() { return *sets[0]; }
    static void change(db::MemDataset& ds, const char* text)
    {
        ds.edit();
        ds[QStringLiteral("NAZOV")].setAsString(QString::fromUtf8(text));
    }
    static QString name(db::MemDataset& ds) { return ds[QStringLiteral("NAZOV")].asString(); }

    testsupport::ScriptedDialogs dialogs;
    bool validacia = true;
    bool changeWasSaved = true;
    SaveOrCancel ops;
    std::unique_ptr<db::MemDataset> sets[3];
    std::vector<bool> cancelSawValidacia;
};

TEST_F(SaveOrCancelTest, UntouchedInsertIsDroppedWithoutAsking)
{
    a().append();
    EXPECT_TRUE(ops.UlozZrusZmenyDat(a(), false));
    EXPECT_EQ(a().state(), db::DsState::Browse);
    EXPECT_EQ(a().recordCount(), 1);
    EXPECT_FALSE(changeWasSaved);
    // Browsing: nothing to do, nothing asked.
    EXPECT_TRUE(ops.UlozZrusZmenyDat(a(), false));
}

TEST_F(SaveOrCancelTest, AnswersOfTheQuestion)
{
    int recalculated = 0;
    ops.PrepocetPoh = [&](db::Dataset& ds) {
        EXPECT_EQ(&ds, &a());
        ++recalculated;
    };

    change(a(), "nový");
    dialogs.expectExactMessage(MsgDlgType::Confirmation, kAsk, ModalResult::Cancel);
    EXPECT_FALSE(ops.UlozZrusZmenyDat(a(), false));
    EXPECT_EQ(a().state(), db::DsState::Edit);   // left as it was
    EXPECT_EQ(name(a()), QStringLiteral("nový"));

    dialogs.expectExactMessage(MsgDlgType::Confirmation, kAsk, ModalResult::No);
    EXPECT_TRUE(ops.UlozZrusZmenyDat(a(), false));
    EXPECT_EQ(name(a()), QStringLiteral("pôvodný"));
    EXPECT_EQ(cancelSawValidacia, std::vector<bool>{false});
    EXPECT_TRUE(validacia);
    EXPECT_FALSE(changeWasSaved);

    change(a(), "uložený");
    dialogs.expectExactMessage(MsgDlgType::Confirmation, kAsk, ModalResult::Yes);
    EXPECT_TRUE(ops.UlozZrusZmenyDat(a(), false));
    EXPECT_EQ(a().state(), db::DsState::Browse);
    EXPECT_EQ(name(a()), QStringLiteral("uložený"));
    EXPECT_TRUE(changeWasSaved);
    EXPECT_EQ(recalculated, 1);

    // Wanted saved: no question; the form with Posted leaves the stock movement alone.
    change(a(), "ďalší");
    bool posted = false;
    EXPECT_TRUE(ops.UlozZrusZmenyDatEx(a(), true, posted));
    EXPECT_TRUE(posted);
    EXPECT_TRUE(changeWasSaved);
    EXPECT_EQ(recalculated, 1);
    EXPECT_EQ(name(a()), QStringLiteral("ďalší"));
}

TEST_F(SaveOrCancelTest, ArrayAsksOnceAndTheAnswerHoldsForAll)
{
    const std::vector<db::Dataset*> all{sets[0].get(), sets[1].get(), sets[2].get()};
    for (auto& ds : sets)
        change(*ds, "zmena");
    dialogs.expectExactMessage(MsgDlgType::Confirmation, kAsk, ModalResult::No);
    EXPECT_TRUE(ops.UlozZrusZmenyDat(all, false));
    for (auto& ds : sets) {
        EXPECT_EQ(ds->state(), db::DsState::Browse);
        EXPECT_EQ(name(*ds), QStringLiteral("pôvodný"));
    }
    EXPECT_EQ(cancelSawValidacia, std::vector<bool>(3, false));

    // The first untouched, the other two changed: one question, both saved.
    change(*sets[1], "B");
    change(*sets[2], "C");
    bool posted = false;
    dialogs.expectExactMessage(MsgDlgType::Confirmation, kAsk, ModalResult::Yes);
    EXPECT_TRUE(ops.UlozZrusZmenyDatEx(all, false, posted));
    EXPECT_TRUE(posted);
    EXPECT_TRUE(changeWasSaved);
    EXPECT_EQ(name(*sets[1]), QStringLiteral("B"));
    EXPECT_EQ(name(*sets[2]), QStringLiteral("C"));

    // Cancel stops at once: the later datasets stay in their edit.
    change(*sets[0], "X");
    change(*sets[2], "Z");
    dialogs.expectExactMessage(MsgDlgType::Confirmation, kAsk, ModalResult::Cancel);
    EXPECT_FALSE(ops.UlozZrusZmenyDat(all, false));
    EXPECT_FALSE(changeWasSaved);
    EXPECT_EQ(sets[0]->state(), db::DsState::Edit);
    EXPECT_EQ(sets[2]->state(), db::DsState::Edit);
}

}  // namespace
