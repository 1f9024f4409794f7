#pragma once
// The firm's and the signed-in user's configuration items over the firm's table NASTAV.
// The main data module owns one holder; InitNastCfg frees and recreates every item at each
// opening of a firm's tables, so callers reach an item through its field each time.
// The items are declared once, in firmcfgitems.def and usercfgitems.def.

#include "common/booleancfgitem.h"
#include "common/currencycfgitem.h"
#include "common/datecfgitem.h"
#include "common/datetimecfgitem.h"
#include "common/integercfgitem.h"
#include "common/stringcfgitem.h"
#include "ucteka/core/dbcfgstore.h"
#include "ucteka/data/secretcfgitem.h"

#include <QDate>
#include <QHash>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {
class Database;
}

namespace data {

// What the defaults of the items are taken from when they are created.
struct FirmCfgDefaults {
    bool czech = false;                   // Czech variant; Slovak otherwise
    QDate today = QDate::currentDate();   // the computer's date, not the working date
    QString dataFolder;                   // data folder of the open firm
    bool budgetOrganisation = false;
    QHash<QString, QVariant> firNast;     // field -> value of the firm's FirNast record
    QHash<QString, QVariant> firPrPr;     // field -> value of the firm's FirPrPr record

    QDate jan1() const { return QDate(today.year(), 1, 1); }
    // An empty or missing field gives the empty text, zero, false or the zero date.
    QString firNastText(const QString& field) const { return firNast.value(field).toString(); }
    qint32 firNastInt(const QString& field) const { return firNast.value(field).toInt(); }
    QDate firNastDate(const QString& field) const;
    qint32 firPrPrInt(const QString& field) const { return firPrPr.value(field).toInt(); }
    bool firPrPrBool(const QString& field) const { return firPrPr.value(field).toBool(); }
};

// The older cash-register settings that start-up read (zero or empty where it read none).
struct OlderFiscalSettings {
    qint32 module = 0;         // "Module"
    qint32 comPort = 0;        // "COM Port"
    qint32 rychlost = 0;       // "Rychlost"
    qint32 zaokruhlenie = 0;   // "Zaokruhlenie"
    qint32 zasuvkaTyp = 0;     // "Zasuvka_typ"
    QString installDirectory;  // "Install Directory"
};

// What an opening of the firm adds after the stored values are loaded.
struct FirmOpeningFacts {
    OlderFiscalSettings fiscal;
    bool zakEditPoh = false;      // the warehouse settings forbid editing stock movements
    bool developerMode = false;   // started with LA or LAH
};

class FirmConfigItems {
public:
    enum class Kind { Integer, Text, Secret, Boolean, Date, DateTime, Amount };
    enum class Storage { Firm, User };

    // One declared item, for code that walks all of them.
    struct ItemInfo {
        const char* field;
        const char* key;
        Kind kind;
        Storage storage;
        int maxLength;   // 0 for boolean, date and date-time items
        int decimals;    // amount items only
        // The item of a holder; null before InitNastCfg and for an item the variant lacks.
        common::TCfgItem* (*item)(const FirmConfigItems& holder);
    };
    static const std::vector<ItemInfo>& items();

    FirmConfigItems();
    ~FirmConfigItems();
    FirmConfigItems(const FirmConfigItems&) = delete;
    FirmConfigItems& operator=(const FirmConfigItems&) = delete;

    // Frees every item, recreates all with the given defaults over the firm's NASTAV and
    // loads the stored values: the firm's (user 0) first, then the user's; secrets found in
    // the clear are encrypted in the table. Unsaved user
    // changes of the previous opening are dropped. Then the user's fiscal-device items
    // still unset take the older settings (into the user's cache), a warehouse ban on
    // editing stock movements overrides the firm's editing items, and the rights flag is set.
    void InitNastCfg(db::Database& database, qint32 userId, const FirmCfgDefaults& defaults,
                     const FirmOpeningFacts& facts = {});

    // Empties the secret items of the firm and the user that this installation cannot read
    // (encrypted by another installation or an older version), at once in the table, so
    // that the settings say only once that they must be entered again. The number emptied.
    int forgetUnreadableSecrets();

    // The rights module is in force: cfgPravo on and developer mode, as of the last
    // InitNastCfg; the rights button of the main window changes it with cfgPravo.
    bool rightsInForce() const { return rightsInForce_; }
    void setRightsInForce(bool on) { rightsInForce_ = on; }

    // The firm's store writes every change at once; the user's caches them until
    // SaveCachedChanges. Null before the first InitNastCfg.
    core::TDbCfgStore* FirmCfg() const { return firmCfg_.get(); }
    core::TDbCfgStore* FirmUserCfg() const { return firmUserCfg_.get(); }

#define CFG_INT(field, key, len, def) common::TIntegerCfgItem* field = nullptr;
#define CFG_TEXT(field, key, len, def) common::TStringCfgItem* field = nullptr;
#define CFG_TEXT_SK(field, key, len, def) common::TStringCfgItem* field = nullptr;
#define CFG_SECRET(field, key, len, def) SecretCfgItem* field = nullptr;
#define CFG_BOOL(field, key, def) common::TBooleanCfgItem* field = nullptr;
#define CFG_DATE(field, key, def) common::TDateCfgItem* field = nullptr;
#define CFG_DATETIME(field, key, def) common::TDateTimeCfgItem* field = nullptr;
#define CFG_AMOUNT(field, key, len, dec, def) common::TCurrencyCfgItem* field = nullptr;
#include "ucteka/data/firmcfgitems.def"
#include "ucteka/data/usercfgitems.def"
#include "ucteka/data/cfgitemmacrosend.h"

private:
    void createItems(const FirmCfgDefaults& d);
    void forgetItems();
    void takeOlderFiscalSettings(const OlderFiscalSettings& older);
    std::vector<SecretCfgItem*> secretItems() const;
    // Secrets still stored in the clear are encrypted at the opening.
    void protectPlainSecrets();

    std::unique_ptr<core::TDbCfgStore> firmCfg_;
    std::unique_ptr<core::TDbCfgStore> firmUserCfg_;
    bool rightsInForce_ = false;
};

}  // namespace data
