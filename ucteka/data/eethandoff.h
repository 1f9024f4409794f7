#pragma once
// The one way a paid document becomes a sale of the Czech electronic sales records: an
// issued invoice or a payment of it (FV), another receivable or its payment (PH), a
// cash-book record (PK) or a stock issue (SV) is turned into the EET object's sale and sent.
// The main data module owns one and forwards VybavEET to it. The documents are the current
// records of the other data modules' tables, reached by their component names.

#include "ucteka/data/ieetmodule.h"
#include "ucteka/data/uhradaskform.h"

#include "common/currency.h"

#include "db/dataset.h"
#include "ui/iformlauncher.h"
#include "ui/iuserdialogs.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace data {

class EetHandoff {
public:
    struct Context {
        // The EET module; null (or unset) when there is none, and nothing is registered.
        std::function<IEetModule*()> eetModule;
        // A table of another data module by its component name: FakVy, FakVyUhr, FakVyDPH,
        // OsPoh, OsPohUhr, OsPohDPH, Pokladna, ZozPokl, tPoklDPH, SkPoh.
        std::function<db::Dataset*(const QString& name)> dataset;
        // Loads a document's VAT breakdown (TDM.NacitajRozpisDPH) into clDataSetCiastky.
        std::function<void(db::Dataset& document, db::Dataset& vatDetail)> NacitajRozpisDPH;
        std::function<db::Dataset*()> clDataSetCiastky;
        // The stock module's own breakdown of the current movement, and its print setting.
        std::function<db::Dataset*()> clDataSetCiastkySK;
        std::function<int()> TlacFiskal;
        // The fiscal device type of the user's cfgFTTyp, as the cash-register code maps it.
        std::function<int()> fiscalDeviceType;
        // ID of the current eKasa row.
        std::function<qint64()> currentEKasaId;
        // TDM.Validacia, switched off while the stock movement is marked.
        std::function<bool&()> validacia;
        std::function<QDateTime()> now;
    };

    EetHandoff(ui::IUserDialogs& dialogs, ui::IFormLauncher& launcher, Context context);
    EetHandoff(const EetHandoff&) = delete;
    EetHandoff& operator=(const EetHandoff&) = delete;

    // Agenda FV, PH, PK or SV; Ciastka 0 registers the current document, otherwise the
    // amount of its current payment row (FV, PH). A refused sale raises EComEET.
    void VybavEET(const QString& Agenda, common::Currency Ciastka);

    // The sale number of a stock issue: characters a file name cannot hold become "_".
    static QString SafeSaleNumber(const QString& text);

private:
    void registerDocument(const QString& agenda, common::Currency ciastka);
    void registerCashBook();
    void registerStockIssue();
    bool askPrint(int setting);
    void fillVat(TCustomEET& eet, db::Dataset& breakdown, double share);
    void send(TCustomEET& eet);
    db::Dataset& table(const QString& name) const;
    QDateTime now() const;

    ui::IUserDialogs& dialogs_;
    ui::IFormLauncher& launcher_;
    Context context_;
};

}  // namespace data
