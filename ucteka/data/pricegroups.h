#pragma once
// The firm's price groups and their discount rows (CenSkup.dbf): one table holds, per group
// number, rows for the whole group, for a stock-card group or for one card, each with or
// without a validity period. Keeps the rows consistent and picks the discount of an order or
// invoice item that has no stock card. The main data module owns one of these.

#include "db/database.h"
#include "db/table.h"
#include "ui/iuserdialogs.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace data {

class PriceGroups {
public:
    // The group the price-group window shows while it filters the table to one group.
    struct ShownGroup {
        int cislo = 0;
        QString popis;
        QString kod;
    };

    struct Context {
        std::function<QDate()> workingDate;
        std::function<std::optional<ShownGroup>()> shownGroup;
        // CENSKUP of the current record of the address table (the caller positions it).
        std::function<int()> customerPriceGroup;
    };

    enum TypCeny { ByPercent = 0, ByAmount = 1, FixedPrice = 2 };

    PriceGroups(db::Database& database, ui::IUserDialogs& dialogs, bool& validacia, Context context = {});
    ~PriceGroups();
    PriceGroups(const PriceGroups&) = delete;
    PriceGroups& operator=(const PriceGroups&) = delete;

    void open();
    void close();

    db::Table CenSkup;   // CenSkup.dbf, index CISLO

    // Sets ZLAVA (or CENAMJ) of the current item of TabulkaPol, held in edit by the caller, from
    // the customer's price group at the date of the document TabulkaHlav; unchanged when the
    // group has no matching whole-group row.
    void VyberZlavyNoSkl(db::Table& TabulkaHlav, db::Dataset& TabulkaPol);

    static QStringList typCenyNames();

private:
    void CenSkupNewRecord(db::Dataset& ds);
    void CenSkupBeforePost(db::Dataset& ds);
    void CenSkupCISLOKARChange(db::Field& f);
    void CenSkupSKUPINAChange(db::Field& f);
    void CenSkupZLAVAChange(db::Field& f);
    void CenSkupCENAChange(db::Field& f);
    void CenSkupTYPCENYChange(db::Field& f);
    void CenSkupCISCENYGetText(db::Field& f, QString& text, bool display);
    void CenSkupCISCENYSetText(db::Field& f, const QString& text);
    void CenSkupTYPCENYGetText(db::Field& f, QString& text, bool display);
    void CenSkupTYPCENYSetText(db::Field& f, const QString& text);
    void CenSkupDateSetText(db::Field& f, const QString& text);

    // Runs a change of another field with the rules off, so its own rule stays quiet.
    template <class F>
    void quietly(F&& change);
    [[noreturn]] void refuse(const QString& text);
    QDate documentDate(db::Table& header) const;

    db::Database& database_;
    ui::IUserDialogs& dialogs_;
    bool& validacia_;
    Context context_;
};

}  // namespace data
