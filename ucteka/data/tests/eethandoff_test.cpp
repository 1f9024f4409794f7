#include "ucteka/data/eethandoff.h"

#include "ucteka/data/ecomeet.h"
#include "ucteka/data/tests/fakeeet.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/scriptedlauncher.h"

#include "db/memdataset.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using common::Currency;
using data::EetHandoff;
using data::TUhradaSkForm;
using ui::ModalResult;
using ui::MsgDlgType;

namespace {

Currency money(double v) { return Currency::FromDouble(v); }

std::unique_ptr<db::MemDataset> table(std::initializer_list<std::pair<const char*, db::FieldType>> fields)
{
    auto ds = std::make_unique<db::MemDataset>();
    for (const auto& [name, type] : fields)
        ds->fieldDefs().add(QString::fromLatin1(name), type, type == db::FieldType::String ? 30 : 0);
    ds->createDataSet();
    return ds;
}

class EetHandoffTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using T = db::FieldType;
        for (const char* name : {"FakVy", "OsPoh"})
            tables[name] = table({{"ID", T::Integer}, {"CISLO", T::String}, {"Celkom", T::Float}, {"Uhradit", T::Float}});
        for (const char* name : {"FakVyUhr", "OsPohUhr"})
            tables[name] = table({{"DOKLAD", T::String}, {"ID_UHR", T::Integer}});
        for (const char* name : {"FakVyDPH", "OsPohDPH", "tPoklDPH"})
            tables[name] = table({{"CISLOMR", T::String}});
        tables["Pokladna"] = table({{"ID", T::Integer}, {"ID_POKL", T::Integer}, {"DOKLAD", T::String},
                                    {"Celkom", T::Float}, {"CIASTKA", T::Float}});
        tables["ZozPokl"] = table({{"ID_POKL", T::Integer}, {"TLAC_F", T::Integer}});
        tables["SkPoh"] = table({{"ID", T::Integer}, {"SCISLO", T::String}, {"DRUHPOHYBU", T::String},
                                 {"Celkom", T::Float}, {"CIASTKA", T::Float}, {"DPH", T::Float},
                                 {"ZAUC_FISK", T::Boolean}, {"ID_EKASA", T::Integer}});
        breakdown = table({{"TypSadzby", T::String}, {"Zaklad", T::Float}, {"DPH", T::Float}});
        stockBreakdown = table({{"TypSadzby", T::String}, {"Zaklad", T::Float}, {"DPH", T::Float}});

        tables["FakVy"]->appendRecord({11, "2026001", 120.0, 120.0});
        tables["OsPoh"]->appendRecord({12, "P17", 120.0, 90.0});
        tables["FakVyUhr"]->appendRecord({"U5", 501});
        tables["OsPohUhr"]->appendRecord({"PU2", 502});
        breakdown->appendRecord({"A1", 50.0, 10.0});
        breakdown->appendRecord({"A1", 100.0, 20.0});   // the last row of a rate type counts
        breakdown->appendRecord({"B2", 40.0, 4.0});
        breakdown->appendRecord({"O", 8.0, 0.0});
        breakdown->appendRecord({"M", 999.0, 0.0});     // types EET has no slot for are left out

        EetHandoff::Context c;
        c.eetModule = [this] { return haveModule ? &module : nullptr; };
        c.dataset = [this](const QString& name) -> db::Dataset* {
            auto it = tables.find(name.toStdString());
            return it == tables.end() ? nullptr : it->second.get();
        };
        c.NacitajRozpisDPH = [this](db::Dataset& doc, db::Dataset& detail) {
            loaded.push_back({doc.name.isEmpty() ? nameOf(doc) : doc.name, nameOf(detail)});
        };
        c.clDataSetCiastky = [this] { return breakdown.get(); };
        c.clDataSetCiastkySK = [this] { return stockBreakdown.get(); };
        c.TlacFiskal = [this] { return tlacFiskal; };
        c.fiscalDeviceType = [this] { return deviceType; };
        c.currentEKasaId = [] { return qint64(4711); };
        c.validacia = [this]() -> bool& { return validacia; };
        c.now = [] { return QDateTime(QDate(2026, 3, 2), QTime(10, 30)); };
        handoff = std::make_unique<EetHandoff>(dialogs, launcher, c);
    }

    QString nameOf(const db::Dataset& ds) const
    {
        for (const auto& [name, t] : tables)
            if (t.get() == &ds)
                return QString::fromStdString(name);
        return QStringLiteral("?");
    }
    testsupport::FakeEet& eet() { return module.eet; }
    // The user confirms the payment dialog as it was preset, after checking it.
    void expectDialog(std::function<void(TUhradaSkForm&)> play, ModalResult result = ModalResult::OK)
    {
        launcher.expect<TUhradaSkForm>([play, result](TUhradaSkForm& f) {
            EXPECT_TRUE(f.ZaradenieDoEET);
            EXPECT_EQ(f.Caption, QStringLiteral("Zaradenie dokladu do modulu EET"));
            if (play)
                play(f);
            return result;
        });
    }

    std::map<std::string, std::unique_ptr<db::MemDataset>> tables;
    std::unique_ptr<db::MemDataset> breakdown, stockBreakdown;
    std::vector<std::pair<QString, QString>> loaded;
    testsupport::FakeEetModule module;
    bool haveModule = true;
    int tlacFiskal = 2;
    int deviceType = 0;
    bool validacia = true;
    testsupport::ScriptedDialogs dialogs;
    testsupport::ScriptedLauncher launcher;
    std::unique_ptr<EetHandoff> handoff;
};

TEST_F(EetHandoffTest, PaymentSendsItsShareOfTheVatBreakdown)
{
    handoff->VybavEET(QStringLiteral("FV"), money(30));   // no dialog for a payment
    ASSERT_EQ(eet().sent.size(), 1u);
    const auto& s = eet().sent[0];
    EXPECT_EQ(s.PoradCis, QStringLiteral("FVU5"));
    EXPECT_EQ(s.POVDOKLAD, QStringLiteral("FV2026001"));
    EXPECT_EQ(s.ID_FV, 11);
    EXPECT_EQ(s.ID_UHR, 501);
    EXPECT_EQ(s.IdPokl, QStringLiteral("POK1"));
    EXPECT_EQ(s.DatTrzby, QDateTime(QDate(2026, 3, 2), QTime(10, 30)));
    EXPECT_EQ(s.CelkTrzba, money(30));
    EXPECT_EQ(s.ZaklDan1, money(25));
    EXPECT_EQ(s.Dan1, money(5));
    EXPECT_EQ(s.ZaklDan2, Currency());
    EXPECT_EQ(s.ZaklDan3, money(10));
    EXPECT_EQ(s.Dan3, money(1));
    EXPECT_EQ(s.ZaklNepodlDph, money(2));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], std::make_pair(QStringLiteral("FakVy"), QStringLiteral("FakVyDPH")));
    EXPECT_EQ(eet().asked[0], std::make_tuple(QStringLiteral("FVU5"), qint64(11), qint64(501)));
}

TEST_F(EetHandoffTest, DocumentGoesThroughTheDialogAndItsTotal)
{
    // Other receivable: the dialog offers the amount due, preset as paid by card.
    expectDialog([](TUhradaSkForm& f) {
        EXPECT_TRUE(f.JePlatbaKartouEET);
        EXPECT_EQ(f.PlatRec.total, money(90));
        EXPECT_EQ(f.PlatRec.card, money(90));
        f.PlatRec.total = money(60);
    });
    handoff->VybavEET(QStringLiteral("PH"), Currency());
    ASSERT_EQ(eet().sent.size(), 1u);
    const auto& s = eet().sent[0];
    EXPECT_EQ(s.PoradCis, QStringLiteral("PHP17"));
    EXPECT_EQ(s.ID_UHR, 0);
    EXPECT_EQ(s.CelkTrzba, money(60));
    EXPECT_EQ(s.ZaklDan1, money(50));   // share 60 / 120
    EXPECT_EQ(s.Dan1, money(10));
    EXPECT_EQ(loaded[0], std::make_pair(QStringLiteral("OsPoh"), QStringLiteral("OsPohDPH")));

    // Cancelled, or confirmed with nothing to pay: nothing goes.
    expectDialog(nullptr, ModalResult::Cancel);
    handoff->VybavEET(QStringLiteral("PH"), Currency());
    expectDialog([](TUhradaSkForm& f) { f.PlatRec.total = Currency(); });
    handoff->VybavEET(QStringLiteral("PH"), Currency());
    EXPECT_EQ(eet().sent.size(), 1u);
}

TEST_F(EetHandoffTest, HeldSalesAreNotSentAgainUnlessConfirmed)
{
    eet().held.push_back({QStringLiteral("FVU5"), 11, 501});
    eet().held.push_back({QStringLiteral("FV2026001"), 11, 0});
    dialogs.expectExactMessage(MsgDlgType::Information, QStringLiteral("Tento doklad už je zaradený v module EET"),
                               ModalResult::OK);
    handoff->VybavEET(QStringLiteral("FV"), money(30));
    dialogs.expectExactMessage(MsgDlgType::Warning,
                               QStringLiteral("Tento doklad už je zaradený v module EET\n\n"
                                              "Znovu zaradiť doklad do modulu EET ?"),
                               ModalResult::No);
    handoff->VybavEET(QStringLiteral("FV"), Currency());
    EXPECT_TRUE(eet().sent.empty());
    dialogs.expectMessage(MsgDlgType::Warning, QStringLiteral("Znovu zaradiť"), ModalResult::Yes);
    expectDialog(nullptr);
    handoff->VybavEET(QStringLiteral("FV"), Currency());
    EXPECT_EQ(eet().sent.size(), 1u);
}

TEST_F(EetHandoffTest, NothingIsRegisteredWithoutTotalProfileOrModule)
{
    tables["FakVy"]->edit();
    (*tables["FakVy"])["Celkom"].setAsFloat(0);
    tables["FakVy"]->post();
    handoff->VybavEET(QStringLiteral("FV"), Currency());
    handoff->VybavEET(QStringLiteral("FV"), money(30));
    EXPECT_TRUE(eet().asked.size() == 2 && eet().sent.empty());

    module.profile.IDR = 0;
    handoff->VybavEET(QStringLiteral("PH"), money(30));
    EXPECT_TRUE(eet().sent.empty());

    haveModule = false;
    handoff->VybavEET(QStringLiteral("PH"), money(30));
    EXPECT_EQ(eet().asked.size(), 3u);
}

TEST_F(EetHandoffTest, SalePaidWhollyByCardIsSkippedWhenTheProfileSaysSo)
{
    module.profile.NEPEETKAR = true;
    expectDialog(nullptr);   // confirmed as preset: all by card
    handoff->VybavEET(QStringLiteral("FV"), Currency());
    EXPECT_TRUE(eet().sent.empty());
    expectDialog([](TUhradaSkForm& f) {
        f.PlatRec.card = money(20);
        f.PlatRec.cash = money(100);
    });
    handoff->VybavEET(QStringLiteral("FV"), Currency());
    EXPECT_EQ(eet().sent.size(), 1u);
    // The cash book ignores the setting.
    tables["Pokladna"]->appendRecord({77, 7, "P0012", 121.0, 121.0});
    tables["ZozPokl"]->appendRecord({7, 2});
    expectDialog([](TUhradaSkForm& f) { f.PlatRec.card = f.PlatRec.total; });
    handoff->VybavEET(QStringLiteral("PK"), Currency());
    EXPECT_EQ(eet().sent.size(), 2u);
}

TEST_F(EetHandoffTest, ResultsOfSendingAreShownOrRaised)
{
    eet().platce = false;
    eet().reportText = QStringLiteral("Tržba odeslána");
    const struct {
        int result;
        std::optional<MsgDlgType> shown;
    } cases[] = {{255, MsgDlgType::Information}, {1, MsgDlgType::Warning}, {0, std::nullopt}, {7, std::nullopt}};
    for (const auto& c : cases) {
        eet().result = c.result;
        if (c.shown)
            dialogs.expectMessage(*c.shown, QStringLiteral("Tržba odeslána"), ModalResult::OK);
        handoff->VybavEET(QStringLiteral("FV"), money(30));
    }
    EXPECT_TRUE(loaded.empty()) << "a non-payer sends no VAT";
    EXPECT_EQ(eet().sent.back().ZaklDan1, Currency());

    eet().result = 254;
    eet().reportText = QStringLiteral("Chybný certifikát");
    try {
        handoff->VybavEET(QStringLiteral("FV"), money(30));
        FAIL() << "a refused sale must interrupt the caller";
    } catch (const data::EComEET& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Chybný certifikát")));
    }
}

TEST_F(EetHandoffTest, CashBookRecordFollowsTheDeskSetting)
{
    tables["Pokladna"]->appendRecord({77, 7, "P0012", 121.0, 100.0});
    tables["ZozPokl"]->appendRecord({3, 2});
    tables["ZozPokl"]->appendRecord({7, 1});
    dialogs.expectExactMessage(MsgDlgType::Confirmation, QStringLiteral("Vytlačiť doklad cez EET?"), ModalResult::No);
    handoff->VybavEET(QStringLiteral("PK"), Currency());
    EXPECT_TRUE(eet().sent.empty());

    dialogs.expectExactMessage(MsgDlgType::Confirmation, QStringLiteral("Vytlačiť doklad cez EET?"), ModalResult::Yes);
    expectDialog([](TUhradaSkForm& f) {
        EXPECT_FALSE(f.cardOptionVisible);
        EXPECT_EQ(f.PlatRec.total, money(121));
        EXPECT_EQ(f.PlatRec.cash, money(121));
    });
    handoff->VybavEET(QStringLiteral("PK"), Currency());
    ASSERT_EQ(eet().sent.size(), 1u);
    const auto& s = eet().sent[0];
    EXPECT_EQ(s.PoradCis, QStringLiteral("PK007P0012"));
    EXPECT_EQ(s.ID_PP, 77);
    EXPECT_EQ(s.ID_FV, 0);
    EXPECT_TRUE(s.POVDOKLAD.isEmpty());
    EXPECT_EQ(s.CelkTrzba, money(100));
    EXPECT_EQ(s.ZaklDan1, money(100));   // the record's own breakdown at full value
    EXPECT_EQ(loaded[0], std::make_pair(QStringLiteral("Pokladna"), QStringLiteral("tPoklDPH")));

    // A desk that does not print through EET, and a record already held.
    tables["ZozPokl"]->first();
    tables["ZozPokl"]->edit();
    (*tables["ZozPokl"])["TLAC_F"].setAsInteger(0);
    tables["ZozPokl"]->post();
    tables["Pokladna"]->appendRecord({78, 3, "P0013", 5.0, 5.0});
    handoff->VybavEET(QStringLiteral("PK"), Currency());
    eet().held.push_back({QStringLiteral("PK003P0013"), 78, 0});
    dialogs.expectMessage(MsgDlgType::Information, QStringLiteral("už je zaradený"), ModalResult::OK);
    handoff->VybavEET(QStringLiteral("PK"), Currency());
    EXPECT_EQ(eet().sent.size(), 1u);
}

TEST_F(EetHandoffTest, StockIssueIsSentUnderASafeNumberAndMarked)
{
    deviceType = 60;
    stockBreakdown->appendRecord({"B1", 10.0, 1.5});
    auto& mov = *tables["SkPoh"];
    mov.appendRecord({31, "SV/2026:5", "V", 11.5, 10.0, 1.5, false, db::Value()});
    bool rulesWereOff = false;
    mov.events.beforePost = [&](db::Dataset&) { rulesWereOff = !validacia; };
    expectDialog([](TUhradaSkForm& f) { EXPECT_EQ(f.PlatRec.total, money(11.5)); });
    handoff->VybavEET(QStringLiteral("SV"), Currency());
    ASSERT_EQ(eet().sent.size(), 1u);
    const auto& s = eet().sent[0];
    EXPECT_EQ(s.PoradCis, QStringLiteral("SVSV_2026_5"));
    EXPECT_EQ(s.POVDOKLAD, QStringLiteral("SVSV/2026:5"));
    EXPECT_EQ(s.ID_SV, 31);
    EXPECT_EQ(s.CelkTrzba, money(11.5));
    EXPECT_EQ(s.ZaklDan2, money(10));
    EXPECT_EQ(s.Dan2, money(1.5));
    EXPECT_EQ(eet().asked.size(), 2u);   // the source number and the sale number
    EXPECT_TRUE(mov["ZAUC_FISK"].asBoolean());
    EXPECT_EQ(mov["ID_EKASA"].asInteger(), 4711);
    EXPECT_TRUE(rulesWereOff);
    EXPECT_TRUE(validacia);

    // Cancelled: nothing sent, still marked; no eKasa device, no eKasa row.
    deviceType = 3;
    mov.appendRecord({32, "SV7", "V", 5.0, 5.0, 0.0, false, db::Value()});
    expectDialog(nullptr, ModalResult::Cancel);
    handoff->VybavEET(QStringLiteral("SV"), Currency());
    EXPECT_EQ(eet().sent.size(), 1u);
    EXPECT_TRUE(mov["ZAUC_FISK"].asBoolean());
    EXPECT_TRUE(mov["ID_EKASA"].isNull());

    // Held under the source number; a movement without a kind; print setting "no".
    eet().held.push_back({QStringLiteral("SVSV7"), 32, 0});
    dialogs.expectMessage(MsgDlgType::Information, QStringLiteral("už je zaradený"), ModalResult::OK);
    handoff->VybavEET(QStringLiteral("SV"), Currency());
    mov.appendRecord({33, "SV8", "", 5.0, 5.0, 0.0, false, db::Value()});
    handoff->VybavEET(QStringLiteral("SV"), Currency());
    tlacFiskal = 0;
    mov.appendRecord({34, "SV9", "V", 5.0, 5.0, 0.0, false, db::Value()});
    handoff->VybavEET(QStringLiteral("SV"), Currency());
    EXPECT_FALSE(mov["ZAUC_FISK"].asBoolean());
    EXPECT_EQ(eet().sent.size(), 1u);
}

}  // namespace
