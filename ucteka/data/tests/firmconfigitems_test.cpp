#include "db/database.h"
#include "db/query.h"
#include "db/schemacatalog.h"
#include "db/templatebuilder.h"
#include "tests/support/tempfolder.h"
#include "ucteka/core/programpaths.h"
#include "ucteka/data/firmconfigitems.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace data;
using Kind = FirmConfigItems::Kind;
using Storage = FirmConfigItems::Storage;

namespace {

constexpr qint32 kUser = 5;

// A firm folder with an empty settings table as the templates make it; the folder is
// also the installation whose key protects the secrets.
struct Firm {
    Firm()
    {
        core::ProgramPaths::process().setProgramFolder(dir.path());
        const db::SchemaCatalog catalog = db::SchemaCatalog::loadFolder(SCHEMA_DIR);
        const db::TableDef* nastav = catalog.find("NASTAV");
        if (!nastav)
            throw std::runtime_error("no NASTAV in the catalogue");
        db::TemplateBuilder::writeTable(*nastav, dir.path());
        database.setFolder(dir.path());
        database.open();
    }
    ~Firm() { core::ProgramPaths::process().setProgramFolder(QString()); }
    // "user|key|value" of every row, values of several parts joined in order.
    QStringList rows()
    {
        db::Query q(&database, "SELECT USERID, ITEMNAME, PARTNO, ITEMVALUE FROM NASTAV ORDER BY USERID, ITEMNAME, PARTNO");
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QString("%1|%2|%3").arg(q.field(0).asString(), q.field(1).asString().trimmed(), q.field(3).asString());
        return out;
    }
    QSet<QString> keysOf(qint32 user)
    {
        QSet<QString> keys;
        for (const QString& r : rows())
            if (r.section(u'|', 0, 0).toInt() == user)
                keys.insert(r.section(u'|', 1, 1).toLower());
        return keys;
    }
    testsupport::TempFolder dir;
    db::Database database;
};

// Writes "key=value" rows of one user as a plain store would, bypassing the items.
void storeRows(Firm& f, qint32 user, const QStringList& keyValues)
{
    core::TDbCfgStore s(&f.database, "NASTAV");
    s.setUserID(user);
    std::vector<common::TStringCfgItem*> items;
    for (const QString& kv : keyValues)
        items.push_back(new common::TStringCfgItem(s, kv.section(u'=', 0, 0), QString(), 0));
    s.LoadCfgFromDatabase();
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->setValue(keyValues[int(i)].section(u'=', 1));
}

// A text of exactly n characters (n 0: a long one) with letters of both languages and
// blanks at both ends, which the table's padding must not eat.
QString sampleText(int n)
{
    const QString pattern = QString::fromUtf8(" ľščťžýáíéúôäňŽluťoučký kůň ˙");
    const int len = n > 0 ? n : 150;
    QString s;
    while (s.size() < len)
        s += pattern;
    s.truncate(len);
    if (len >= 2)
        s[len - 1] = u' ';
    return s;
}

// The typed value of an item, written as one text so that one comparison serves every kind.
QString typedValue(common::TCfgItem* item, Kind kind)
{
    switch (kind) {
    case Kind::Integer:
        return QString::number(static_cast<common::TIntegerCfgItem*>(item)->Value());
    case Kind::Text:
        return static_cast<common::TStringCfgItem*>(item)->Value();
    case Kind::Secret:
        return static_cast<SecretCfgItem*>(item)->Value();
    case Kind::Boolean:
        return static_cast<common::TBooleanCfgItem*>(item)->Value() ? "true" : "false";
    case Kind::Date:
        return static_cast<common::TDateCfgItem*>(item)->Value().toString(Qt::ISODate);
    case Kind::DateTime:
        return static_cast<common::TDateTimeCfgItem*>(item)->Value().toString(Qt::ISODate);
    case Kind::Amount:
        return static_cast<common::TCurrencyCfgItem*>(item)->Value().toString(u'.');
    }
    return {};
}

// Sets a value other than the default, at the item's limits, and returns what must read back.
QString setSample(common::TCfgItem* item, const FirmConfigItems::ItemInfo& info)
{
    switch (info.kind) {
    case Kind::Integer: {
        qint32 v = 7;
        if (info.maxLength >= 2) {
            qint32 p = 1;
            for (int i = 1; i < info.maxLength; ++i)
                p *= 10;
            v = -(p - 1);   // the most digits the limit allows, with the sign
        }
        static_cast<common::TIntegerCfgItem*>(item)->setValue(v);
        return QString::number(v);
    }
    case Kind::Text: {
        const QString s = sampleText(info.maxLength);
        static_cast<common::TStringCfgItem*>(item)->setValue(info.maxLength > 0 ? s + "cut" : s);
        return s;
    }
    case Kind::Secret: {
        const QString s = sampleText(info.maxLength);
        static_cast<SecretCfgItem*>(item)->setValue(info.maxLength > 0 ? s + "cut" : s);
        return s;
    }
    case Kind::Boolean: {
        auto* b = static_cast<common::TBooleanCfgItem*>(item);
        b->setValue(!b->Value());
        return b->Value() ? "true" : "false";
    }
    case Kind::Date:
        static_cast<common::TDateCfgItem*>(item)->setValue(QDate(2024, 2, 29));
        return "2024-02-29";
    case Kind::DateTime:
        static_cast<common::TDateTimeCfgItem*>(item)->setValue(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58)));
        return "2025-12-31T23:59:58";
    case Kind::Amount: {
        // all the places the limit leaves: "99.12" for 5.2, "9.1234" for 6.4
        const QString t = QString(info.maxLength - info.decimals - 1, u'9') + "." + QString("1234").left(info.decimals);
        static_cast<common::TCurrencyCfgItem*>(item)->setValue(*common::Currency::fromString(t, u'.'));
        return t;
    }
    }
    return {};
}

}  // namespace

TEST(FirmConfigItemsTest, EveryItemRoundTripsThroughTheTable)
{
    Firm f;
    std::map<QString, QString> expected;
    {
        FirmConfigItems cfg;
        cfg.InitNastCfg(f.database, kUser, FirmCfgDefaults{});
        for (const auto& info : FirmConfigItems::items()) {
            common::TCfgItem* item = info.item(cfg);
            ASSERT_NE(item, nullptr) << info.field;
            const QString want = setSample(item, info);
            ASSERT_EQ(typedValue(item, info.kind), want) << info.field;
            expected[info.field] = want;
        }
        // the user's changes wait in the cache; the firm's are in the table already
        EXPECT_TRUE(f.keysOf(kUser).isEmpty());
        cfg.FirmUserCfg()->SaveCachedChanges();
    }
    db::Database fresh;
    fresh.setFolder(f.dir.path());
    fresh.open();
    FirmConfigItems cfg;
    FirmOpeningFacts facts;   // the device program folder is taken anew at every opening
    facts.fiscal.installDirectory = expected["cfgFTPath"];
    cfg.InitNastCfg(fresh, kUser, FirmCfgDefaults{}, facts);
    QSet<QString> firmKeys, userKeys;
    for (const auto& info : FirmConfigItems::items()) {
        EXPECT_EQ(typedValue(info.item(cfg), info.kind), expected[info.field]) << info.field << " " << info.key;
        (info.storage == Storage::Firm ? firmKeys : userKeys).insert(QString(info.key).toLower());
    }
    EXPECT_EQ(f.keysOf(0), firmKeys);
    EXPECT_EQ(f.keysOf(kUser), userKeys);
}

TEST(FirmConfigItemsTest, EmptyTableGivesTheDefaultsAndWritesNothing)
{
    Firm f;
    FirmCfgDefaults d;
    d.today = QDate(2026, 5, 17);
    d.dataFolder = "/data/DATA07";
    d.budgetOrganisation = true;
    d.firNast = {{"ULICA", "Hlavná"}, {"D_OKEC1", 62010}, {"D_Z_DATNAR", QDate(1970, 3, 4)}};
    d.firPrPr = {{"SK_FAK1", 2}, {"SK_FAK3", 1}, {"SK_FAK2NR", true}};
    FirmConfigItems cfg;
    cfg.InitNastCfg(f.database, kUser, d);

    EXPECT_EQ(cfg.cfgSKDesMiest->Value(), 6);
    EXPECT_EQ(cfg.cfgEditPohUct->Value(), -1);
    EXPECT_EQ(cfg.cfgFTTyp->Value(), 0);   // no older module type read
    EXPECT_EQ(cfg.cfgSmtpPort->Value(), 587);
    EXPECT_EQ(cfg.cfgSmtpTLS->Value(), 1);
    EXPECT_EQ(cfg.cfgEKasaPort->Value(), 80);
    EXPECT_EQ(cfg.cfgEKasaTimeOut->Value(), 1999);
    EXPECT_EQ(cfg.cfgEkasaLimitValue->Value(), 400);
    EXPECT_EQ(cfg.cfgFdphKoef->Value(), common::Currency::FromInteger(1));
    EXPECT_EQ(cfg.cfgSadzbaDPHvol->Value(), common::Currency::FromInteger(20));
    EXPECT_EQ(cfg.cfgNastDATREG->Value(), QDate(1900, 1, 1));
    EXPECT_EQ(cfg.cfgFPOtokendate->Value(), common::TDateTimeCfgItem::zeroDateTime());
    EXPECT_EQ(cfg.cfgFltFvCisDo->Value(), QString::fromUtf8("˙"));
    EXPECT_EQ(cfg.cfgFltZpCisDo->Value(), QString::fromUtf8("˙"));
    EXPECT_EQ(cfg.cfgFltFvDat1Od->Value(), QDate(2026, 1, 1));
    EXPECT_EQ(cfg.cfgFltFvDat1Do->Value(), QDate(2026, 5, 17));
    EXPECT_EQ(cfg.cfgUD_POCZUzav_DatumVykaz->Value(), QDate(2026, 5, 17));
    EXPECT_EQ(cfg.cfgLanguage4->Value(), QString::fromUtf8("Alternatívny 1"));
    EXPECT_EQ(cfg.cfgEdiExtension->Value(), "INH");
    EXPECT_EQ(cfg.cfgIORootPath->Value(), "/data/DATA07");
    EXPECT_TRUE(cfg.cfgUcDeFVVExtend->Value());
    // firm-record defaults, an empty field giving empty, zero or false
    EXPECT_EQ(cfg.cfgFdphUlica->Value(), QString::fromUtf8("Hlavná"));
    EXPECT_EQ(cfg.cfgFdphAdrCislo->Value(), "");
    EXPECT_EQ(cfg.cfgFdphOkec->Value(), 62010);
    EXPECT_EQ(cfg.cfgFdphZastDatNar->Value(), QDate(1970, 3, 4));
    EXPECT_EQ(cfg.cfgSK2OpFv1->Value(), 2);
    EXPECT_EQ(cfg.cfgSK2OvFp1->Value(), 2);
    EXPECT_EQ(cfg.cfgSK2OpFv2->Value(), 0);
    EXPECT_EQ(cfg.cfgSK2OvFp3->Value(), 1);
    EXPECT_TRUE(cfg.cfgSK2OpFvNR1->Value());
    EXPECT_FALSE(cfg.cfgSK2OvFpNR2->Value());
    EXPECT_TRUE(cfg.cfgProxyHeslo->Value().isEmpty());

    EXPECT_TRUE(f.rows().isEmpty());   // a default is never written by itself
}

TEST(FirmConfigItemsTest, VariantDefaults)
{
    struct Case {
        bool czech;
        bool crpDph, prds, apiAdresy, dsDphIban;
        qint32 fpDatZauct;
        bool scanSyncExists;
    };
    for (const Case& c : {Case{true, true, false, false, false, 1, false}, Case{false, false, true, true, true, 0, true}}) {
        SCOPED_TRACE(c.czech ? "CZ" : "SK");
        Firm f;
        FirmCfgDefaults d;
        d.czech = c.czech;
        FirmConfigItems cfg;
        cfg.InitNastCfg(f.database, kUser, d);
        EXPECT_EQ(cfg.cfgNastCRPDPH->Value(), c.crpDph);
        EXPECT_EQ(cfg.cfgNastPRDS->Value(), c.prds);
        EXPECT_EQ(cfg.cfgNastApiAdresy->Value(), c.apiAdresy);
        EXPECT_EQ(cfg.cfgNastDsDphIban->Value(), c.dsDphIban);
        EXPECT_EQ(cfg.cfgFPDatZauct->Value(), c.fpDatZauct);
        EXPECT_EQ(cfg.cfgNastBlocekScanSync != nullptr, c.scanSyncExists);
        EXPECT_EQ(cfg.FirmUserCfg()->find("NastUseBloScanSync") != nullptr, c.scanSyncExists);
    }
}

TEST(FirmConfigItemsTest, PasswordsNeverReachTheTableInTheClear)
{
    Firm f;
    const QString password = QString::fromUtf8("tajné heslo 123");
    {
        FirmConfigItems cfg;
        cfg.InitNastCfg(f.database, kUser, FirmCfgDefaults{});
        for (const auto& info : FirmConfigItems::items())
            if (info.kind == Kind::Secret)
                static_cast<SecretCfgItem*>(info.item(cfg))->setValue(password);
        cfg.FirmUserCfg()->SaveCachedChanges();
    }
    const QStringList rows = f.rows();
    EXPECT_EQ(rows.size() > 0, true);
    for (const QString& r : rows)
        EXPECT_FALSE(r.contains("tajn") || r.contains("heslo")) << qPrintable(r);

    // Values written before protection are encrypted at the opening and read as before.
    db::Query(&f.database, "DELETE FROM NASTAV").execSql();
    db::Query ins(&f.database, "INSERT INTO NASTAV (USERID, ITEMNAME, PARTNO, ITEMVALUE) VALUES (:u, :n, 0, :v)");
    for (const auto& [user, name] : {std::pair{0, "ProxyHeslo"}, std::pair{int(kUser), "SmtpPassword"}}) {
        ins.setParam("u", user);
        ins.setParam("n", QString::fromLatin1(name));
        ins.setParam("v", QStringLiteral("\"old plain\""));
        ins.execSql();
    }
    FirmConfigItems cfg;
    cfg.InitNastCfg(f.database, kUser, FirmCfgDefaults{});
    EXPECT_FALSE(f.rows().join(' ').contains("old plain"));
    EXPECT_EQ(cfg.cfgProxyHeslo->Value(), "old plain");
    EXPECT_EQ(cfg.cfgSmtpPassword->Value(), "old plain");
    cfg.cfgProxyHeslo->setValue("new one");
    EXPECT_FALSE(f.rows().join(' ').contains("new one"));
    EXPECT_TRUE(SecretCfgItem::isProtected(cfg.cfgProxyHeslo->text()));
    EXPECT_EQ(cfg.cfgProxyHeslo->Value(), "new one");
}

TEST(FirmConfigItemsTest, ProtectedFormReadsOnlyUnderItsOwnKey)
{
    Firm installation;
    const QString p = SecretCfgItem::protect("SmtpPassword", "abc");
    EXPECT_NE(SecretCfgItem::protect("SmtpPassword", "abc"), p);   // salted
    EXPECT_EQ(SecretCfgItem::unprotect("smtppassword", p), "abc");  // keys compare without case
    EXPECT_NE(SecretCfgItem::unprotect("VimtaraHeslo", p), "abc");
    QString damaged = p;
    damaged[10] = damaged[10] == u'A' ? u'B' : u'A';   // inside: the last characters may be padding
    EXPECT_NE(SecretCfgItem::unprotect("SmtpPassword", damaged), "abc");
}

TEST(FirmConfigItemsTest, RebuildDropsUnsavedUserChangesAndTakesFreshDefaults)
{
    Firm f;
    FirmConfigItems cfg;
    FirmCfgDefaults d;
    d.today = QDate(2025, 6, 1);
    cfg.InitNastCfg(f.database, kUser, d);
    cfg.cfgFltFvOn->setValue(true);   // cached, never saved
    cfg.cfgPravo->setValue(true);     // written at once
    d.today = QDate(2026, 2, 3);
    cfg.InitNastCfg(f.database, kUser, d);
    EXPECT_FALSE(cfg.cfgFltFvOn->Value());
    EXPECT_TRUE(cfg.cfgPravo->Value());
    EXPECT_EQ(cfg.cfgFltFvDat1Od->Value(), QDate(2026, 1, 1));

    // another user of the firm sees his own rows, the firm's items the same
    cfg.cfgFltFvOn->setValue(true);
    cfg.FirmUserCfg()->SaveCachedChanges();
    cfg.InitNastCfg(f.database, kUser + 1, d);
    EXPECT_FALSE(cfg.cfgFltFvOn->Value());
    EXPECT_TRUE(cfg.cfgPravo->Value());
}

TEST(FirmConfigItemsTest, FiscalDeviceItemsTakeTheOlderSettingsWhereUnset)
{
    struct Case {
        const char* name;
        QStringList stored;   // user item key=value
        QStringList firmStored;
        // expected: FTTyp, FTUsb, FTPort, FTSpeed, FTProfil, FTDrawer, FTRounding, FTPath2
        qint32 typ, usb, port, speed, profil, drawer, round;
        QString path2;
    };
    const Case cases[] = {
        {"nothing stored", {}, {}, 12, -1, 4, 19200, -1, 2, 3, ""},
        {"efox keeps a chosen port", {"FTTyp=45", "FTPort=3"}, {"EfoxUsb=1", "EfoxSpeed=115200"}, 45, 1, 3, 115200, 2, 2, 3, ""},
        {"FM41 blank path", {"FTTyp=30", "FTPath2=   ", "FTDrawer=0"}, {"FM41CestaHDD=/mnt/fm"}, 30, -1, -1, -1, -1, 0, 3, "/mnt/fm"},
        {"FM41 path kept", {"FTTyp=30", "FTPath2=x"}, {"FM41CestaHDD=/mnt/fm"}, 30, -1, -1, -1, -1, 2, 3, "x"},
        {"Varos blank path", {"FTTyp=32"}, {"PathVaros=/v"}, 32, -1, -1, -1, -1, 2, 3, "/v"},
        {"other type keeps chosen values", {"FTTyp=7", "FTSpeed=2400", "FTRounding=1"}, {}, 7, -1, 4, 2400, -1, 2, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Firm f;
        storeRows(f, 0, c.firmStored);
        storeRows(f, kUser, c.stored);
        FirmOpeningFacts facts;
        facts.fiscal = {12, 4, 19200, 3, 2, "/opt/fiskal"};
        FirmConfigItems cfg;
        cfg.InitNastCfg(f.database, kUser, FirmCfgDefaults{}, facts);
        EXPECT_EQ(cfg.cfgFTTyp->Value(), c.typ);
        EXPECT_EQ(cfg.cfgFTUsb->Value(), c.usb);
        EXPECT_EQ(cfg.cfgFTPort->Value(), c.port);
        EXPECT_EQ(cfg.cfgFTSpeed->Value(), c.speed);
        EXPECT_EQ(cfg.cfgFTProfil->Value(), c.profil);
        EXPECT_EQ(cfg.cfgFTDrawer->Value(), c.drawer);
        EXPECT_EQ(cfg.cfgFTRound->Value(), c.round);
        EXPECT_EQ(cfg.cfgFTPath2->Value().trimmed(), c.path2);
        EXPECT_EQ(cfg.cfgFTPath->Value(), "/opt/fiskal");
        EXPECT_TRUE(cfg.FirmUserCfg()->hasCachedChanges());   // written with the user's next save
    }
}

TEST(FirmConfigItemsTest, WarehouseBanAndRightsFlag)
{
    struct Case {
        bool zakEditPoh, pravo, developerMode;
        qint32 editPoh, editPohTlac, editPohUct;
        bool rights;
    };
    for (const Case& c : {Case{false, true, false, 5, 6, 7, false}, Case{true, true, true, 0, -1, -1, true},
                          Case{true, false, true, 0, -1, -1, false}}) {
        SCOPED_TRACE(testing::Message() << c.zakEditPoh << c.pravo << c.developerMode);
        Firm f;
        {
            FirmConfigItems cfg;
            cfg.InitNastCfg(f.database, kUser, FirmCfgDefaults{});
            cfg.cfgEditPoh->setValue(5);
            cfg.cfgEditPohTlac->setValue(6);
            cfg.cfgEditPohUct->setValue(7);
            cfg.cfgPravo->setValue(c.pravo);
        }
        FirmOpeningFacts facts;
        facts.zakEditPoh = c.zakEditPoh;
        facts.developerMode = c.developerMode;
        for (int opening = 0; opening < 2; ++opening) {
            FirmConfigItems cfg;
            cfg.InitNastCfg(f.database, kUser, FirmCfgDefaults{}, facts);
            EXPECT_EQ(cfg.cfgEditPoh->Value(), c.editPoh);
            EXPECT_EQ(cfg.cfgEditPohTlac->Value(), c.editPohTlac);
            EXPECT_EQ(cfg.cfgEditPohUct->Value(), c.editPohUct);
            EXPECT_EQ(cfg.rightsInForce(), c.rights);
        }
    }
}
