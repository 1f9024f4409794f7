#include "ucteka/data/firmconfigitems.h"

#include "db/database.h"

namespace data {

namespace {

const QString kTable = QStringLiteral("NASTAV");

// Written straight to the table, past the user's cache, so that neither depends on a later save.
void storeAtOnce(SecretCfgItem& item, const QString& held)
{
    static_cast<core::TDbCfgStore*>(item.CfgStore())->SaveItem(item.Ident(), held);
    item.loadStoredText(held);
}

}  // namespace

QDate FirmCfgDefaults::firNastDate(const QString& field) const
{
    const QDate d = firNast.value(field).toDate();
    return d.isValid() ? d : common::TDateCfgItem::zeroDate();
}

FirmConfigItems::FirmConfigItems() = default;
FirmConfigItems::~FirmConfigItems() = default;

#define CFG_MEMBER(field) [](const FirmConfigItems& h) -> common::TCfgItem* { return h.field; }

const std::vector<FirmConfigItems::ItemInfo>& FirmConfigItems::items()
{
    static const std::vector<ItemInfo> all = [] {
        std::vector<ItemInfo> v;
        Storage s = Storage::Firm;
#define CFG_INT(field, key, len, def) v.push_back({#field, key, Kind::Integer, s, len, 0, CFG_MEMBER(field)});
#define CFG_TEXT(field, key, len, def) v.push_back({#field, key, Kind::Text, s, len, 0, CFG_MEMBER(field)});
#define CFG_TEXT_SK(field, key, len, def) CFG_TEXT(field, key, len, def)
#define CFG_SECRET(field, key, len, def) v.push_back({#field, key, Kind::Secret, s, len, 0, CFG_MEMBER(field)});
#define CFG_BOOL(field, key, def) v.push_back({#field, key, Kind::Boolean, s, 0, 0, CFG_MEMBER(field)});
#define CFG_DATE(field, key, def) v.push_back({#field, key, Kind::Date, s, 0, 0, CFG_MEMBER(field)});
#define CFG_DATETIME(field, key, def) v.push_back({#field, key, Kind::DateTime, s, 0, 0, CFG_MEMBER(field)});
#define CFG_AMOUNT(field, key, len, dec, def) v.push_back({#field, key, Kind::Amount, s, len, dec, CFG_MEMBER(field)});
#include "ucteka/data/firmcfgitems.def"
        s = Storage::User;
#include "ucteka/data/usercfgitems.def"
#include "ucteka/data/cfgitemmacrosend.h"
        return v;
    }();
    return all;
}

void FirmConfigItems::forgetItems()
{
#define CFG_INT(field, key, len, def) field = nullptr;
#define CFG_TEXT(field, key, len, def) field = nullptr;
#define CFG_TEXT_SK(field, key, len, def) field = nullptr;
#define CFG_SECRET(field, key, len, def) field = nullptr;
#define CFG_BOOL(field, key, def) field = nullptr;
#define CFG_DATE(field, key, def) field = nullptr;
#define CFG_DATETIME(field, key, def) field = nullptr;
#define CFG_AMOUNT(field, key, len, dec, def) field = nullptr;
#include "ucteka/data/firmcfgitems.def"
#include "ucteka/data/usercfgitems.def"
#include "ucteka/data/cfgitemmacrosend.h"
}

void FirmConfigItems::createItems(const FirmCfgDefaults& d)
{
    core::TDbCfgStore* s = firmCfg_.get();
#define CFG_INT(field, key, len, def) field = new common::TIntegerCfgItem(*s, QStringLiteral(key), def, len);
#define CFG_TEXT(field, key, len, def) field = new common::TStringCfgItem(*s, QStringLiteral(key), def, len);
#define CFG_TEXT_SK(field, key, len, def) \
    if (!d.czech)                         \
        CFG_TEXT(field, key, len, def)
#define CFG_SECRET(field, key, len, def) field = new SecretCfgItem(*s, QStringLiteral(key), def, len);
#define CFG_BOOL(field, key, def) field = new common::TBooleanCfgItem(*s, QStringLiteral(key), def);
#define CFG_DATE(field, key, def) field = new common::TDateCfgItem(*s, QStringLiteral(key), def);
#define CFG_DATETIME(field, key, def) field = new common::TDateTimeCfgItem(*s, QStringLiteral(key), def);
#define CFG_AMOUNT(field, key, len, dec, def) field = new common::TCurrencyCfgItem(*s, QStringLiteral(key), def, len, dec);
#include "ucteka/data/firmcfgitems.def"
    s = firmUserCfg_.get();
#include "ucteka/data/usercfgitems.def"
#include "ucteka/data/cfgitemmacrosend.h"
    // The backup password was always kept coded; an older text of it is no password.
    cfgKodZalohyVUR->refusePlain();
    // The PDF passwords were kept scrambled before; such a text is no password.
    cfgPdfOPas->refusePlain();
    cfgPdfUPas->refusePlain();
}

void FirmConfigItems::takeOlderFiscalSettings(const OlderFiscalSettings& older)
{
    // -1 means the user never chose; a chosen value is kept.
    auto unset = [](common::TIntegerCfgItem* item) { return item->Value() == -1; };
    if (unset(cfgFTTyp))
        cfgFTTyp->setValue(older.module);
    switch (cfgFTTyp->Value()) {
    case 45: {
        const std::pair<common::TIntegerCfgItem*, common::TIntegerCfgItem*> pairs[] = {
            {cfgFTUsb, cfgEfoxUsb}, {cfgFTPort, cfgEfoxPort}, {cfgFTSpeed, cfgEfoxSpeed}, {cfgFTProfil, cfgEfoxProfil}};
        for (const auto& [user, firm] : pairs)
            if (unset(user))
                user->setValue(firm->Value());
        break;
    }
    case 30:
        if (cfgFTPath2->Value().trimmed().isEmpty())
            cfgFTPath2->setValue(cfgFM41CestaHDD->Value());
        break;
    case 32:
        if (cfgFTPath2->Value().trimmed().isEmpty())
            cfgFTPath2->setValue(cfgPathVaros->Value());
        break;
    default:
        if (unset(cfgFTPort))
            cfgFTPort->setValue(older.comPort);
        if (unset(cfgFTSpeed))
            cfgFTSpeed->setValue(older.rychlost);
        break;
    }
    cfgFTPath->setValue(older.installDirectory);
    if (unset(cfgFTDrawer))
        cfgFTDrawer->setValue(older.zasuvkaTyp);
    if (unset(cfgFTRound))
        cfgFTRound->setValue(older.zaokruhlenie);
}

void FirmConfigItems::InitNastCfg(db::Database& database, qint32 userId, const FirmCfgDefaults& defaults,
                                  const FirmOpeningFacts& facts)
{
    // The stores own the items: dropping them frees the previous opening's items and any
    // user changes left unsaved.
    forgetItems();
    firmUserCfg_.reset();
    firmCfg_.reset();
    firmCfg_ = std::make_unique<core::TDbCfgStore>(&database, kTable);
    firmCfg_->setUserID(0);
    firmUserCfg_ = std::make_unique<core::TDbCfgStore>(&database, kTable);
    firmUserCfg_->setCacheChanges(true);
    firmUserCfg_->setUserID(userId);

    createItems(defaults);

    firmCfg_->LoadCfgFromDatabase();
    firmUserCfg_->LoadCfgFromDatabase();

    protectPlainSecrets();
    takeOlderFiscalSettings(facts.fiscal);
    if (facts.zakEditPoh) {
        cfgEditPoh->setValue(0);
        cfgEditPohTlac->setValue(-1);
        cfgEditPohUct->setValue(-1);
    }
    rightsInForce_ = cfgPravo->Value() && facts.developerMode;
}

std::vector<SecretCfgItem*> FirmConfigItems::secretItems() const
{
    std::vector<SecretCfgItem*> out;
    for (const ItemInfo& info : items())
        if (info.kind == Kind::Secret)
            if (common::TCfgItem* item = info.item(*this))
                out.push_back(static_cast<SecretCfgItem*>(item));
    return out;
}

void FirmConfigItems::protectPlainSecrets()
{
    for (SecretCfgItem* item : secretItems()) {
        if (!item->heldPlain())
            continue;
        try {
            storeAtOnce(*item, SecretCfgItem::protect(item->Ident(), item->text()));
        } catch (const common::ECfgError&) {
            return;   // no key here: the value stays readable and the next write reports why
        }
    }
}

int FirmConfigItems::forgetUnreadableSecrets()
{
    int count = 0;
    for (SecretCfgItem* item : secretItems()) {
        if (item->unreadable()) {
            storeAtOnce(*item, QString());
            ++count;
        }
    }
    return count;
}

}  // namespace data
