#include "settingsclosing.h"

#include "ucteka/data/dm.h"

#include "common/datecfgitem.h"
#include "db/dataset.h"
#include "ui/iuserdialogs.h"

#include <vector>

namespace shell {

namespace {

QDate fieldDate(db::Dataset& ds, const char* name)
{
    db::Field* f = ds.active() ? ds.findField(QLatin1String(name)) : nullptr;
    return f && !f->isNull() ? f->asDate() : QDate();
}

bool changed(const db::Dataset& ds)
{
    return ds.active() && (data::SaveOrCancel::isEditing(ds) || ds.modified());
}

bool yes(ui::IUserDialogs& dialogs, const char* text)
{
    return dialogs.MessageDlgEx(QString::fromUtf8(text), ui::MsgDlgType::Warning,
                                {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No})
        == ui::ModalResult::Yes;
}

}  // namespace

SettingsClosing::SettingsClosing(data::TDM& dm, ui::IUserDialogs& dialogs) : dm_(dm), dialogs_(dialogs) {}

bool SettingsClosing::dateChecks(const QDate& date)
{
    // Both ends count as inside; an empty limit does not limit.
    const auto outside = [&date](const QDate& from, const QDate& to) {
        return (from.isValid() && date < from) || (to.isValid() && date > to);
    };
    if (outside(fieldDate(dm_.FirNast, "KONTDATUM"), fieldDate(dm_.FirNast, "KONTDATUM2"))
        && !yes(dialogs_, OutsideCheckDates))
        return false;
    if (outside(fieldDate(dm_.FirNast, "UCT_OBD_1"), fieldDate(dm_.FirNast, "UCT_OBD_2"))
        && !yes(dialogs_, OutsidePeriod))
        return false;
    return true;
}

SettingsClosing::Result SettingsClosing::FormCloseQuery(bool ok, const QDate& pickerDate)
{
    posted_ = false;
    const QDate date = pickerDate.isValid() ? pickerDate : dm_.UctovnyDatum;

    if (ok && hooks.pagesCloseCheck && !hooks.pagesCloseCheck())
        return Result::Stay;

    // 1. The working date and the items read by the window.
    if (ok) {
        if (date != dm_.UctovnyDatum) {
            dm_.UctovnyDatum = date;
            if (hooks.workingDateChanged)
                hooks.workingDateChanged(date);
        }
        if (hooks.updateCaption)
            hooks.updateCaption();
        if (hooks.storeItems)
            hooks.storeItems();
    }

    // Whether the per-user program record is saved without a question is judged before the
    // tables are saved.
    const bool firPrPrWithoutQuestion =
        ok || changed(dm_.FirNast) || (dm_.NastUziv.active() && dm_.NastUziv.modified())
        || (dm_.NastPrg.active() && dm_.NastPrg.modified());

    // 2. The settings tables together, one question for all.
    std::vector<db::Dataset*> tables;
    for (db::Dataset* t : {static_cast<db::Dataset*>(&dm_.FirNast), NastSklad,
                           static_cast<db::Dataset*>(&dm_.HBcfg), static_cast<db::Dataset*>(&dm_.NastUziv), NastKnJ,
                           static_cast<db::Dataset*>(&dm_.NastPrg)})
        if (t && t->active())
            tables.push_back(t);
    bool posted = false;
    if (!dm_.saveOrCancel.UlozZrusZmenyDatEx(tables, ok, posted))
        return Result::Stay;
    posted_ = posted;

    // 3. Checks that send the user back.
    if (ok) {
        if (rightsChanged && hooks.writeRights)
            hooks.writeRights();
        if (!czech && administrator) {
            const QDate validFrom = fieldDate(dm_.NastPrg, "PLATNOSTOD");
            const bool infoEuro = dm_.FirNast.active() && dm_.FirNast[QStringLiteral("INFOEURO")].asBoolean();
            if (validFrom.isValid() && date <= validFrom.addDays(365) && !infoEuro
                && dialogs_.MessageDlgEx(QString::fromUtf8(DualDisplayOff), ui::MsgDlgType::Warning,
                                         {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No})
                       != ui::ModalResult::No)
                return Result::Stay;
        }
        if (!developerMode && !dateChecks(date))
            return Result::BackToWorkingDate;
        const QDate periodEnd = fieldDate(dm_.FirNast, "UCT_OBD_2");
        dm_.jeHospRok = periodEnd.isValid() && !(periodEnd.month() == 12 && periodEnd.day() == 31);
    }

    // 4. The euro information rate of the working date.
    dm_.AktInfoKurzEUR = dm_.currencies.VratInfoKurzKoefEURA(
        dm_.UctovnyDatum.toString(common::TDateCfgItem::shortDateFormat()));

    // 5. The restaurant-system link's series was checked with the pages, before the save.

    // 6. The fiscal device reads its settings again after a save.
    if (posted_ && hooks.tablesPosted)
        hooks.tablesPosted();

    // 7. The per-user program record; a cancelled question keeps the window, but what
    //    follows is still done.
    Result result = Result::Close;
    if (dm_.FirPrPr.active() && !dm_.UlozZrusZmenyDat(dm_.FirPrPr, firPrPrWithoutQuestion))
        result = Result::Stay;
    else if (hooks.restoreFirPrPr)
        hooks.restoreFirPrPr();

    // 8 to 10. The pages' own work (stock choices, restaurant record ...).
    if (hooks.afterClose)
        hooks.afterClose(ok);
    // 11. The main window takes the new settings.
    if (hooks.mainRefresh)
        hooks.mainRefresh();
    return result;
}

}  // namespace shell
