#include "ucteka/data/saveorcancel.h"

namespace data {

SaveOrCancel::SaveOrCancel(ui::IUserDialogs& dialogs, bool& validacia, bool& changeWasSaved)
    : dialogs_(dialogs), validacia_(validacia), changeWasSaved_(changeWasSaved)
{
}

bool SaveOrCancel::isEditing(const db::Dataset& ds)
{
    const db::DsState s = ds.state();
    return s == db::DsState::Edit || s == db::DsState::Insert || s == db::DsState::SetKey;
}

SaveOrCancel::Answer SaveOrCancel::ask()
{
    switch (dialogs_.MessageDlgEx(QStringLiteral("Uložiť zmeny?"), ui::MsgDlgType::Confirmation,
                                  {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No, ui::MsgDlgBtn::Cancel})) {
    case ui::ModalResult::Yes: return Answer::Save;
    case ui::ModalResult::No: return Answer::Discard;
    default: return Answer::Stop;
    }
}

void SaveOrCancel::discard(db::Dataset& ds)
{
    if (!isEditing(ds))
        ds.edit();
    // The rules of a cancel (confirmations, cascades) are not for a change the user dropped.
    const bool saved = validacia_;
    validacia_ = false;
    try {
        ds.cancel();
    } catch (...) {
        validacia_ = saved;
        throw;
    }
    validacia_ = saved;
}

bool SaveOrCancel::finish(db::Dataset& ds, bool chceUlozit, Answer& answer, bool recalc, bool& posted)
{
    if (ds.state() == db::DsState::Edit || ds.modified()) {
        Answer a = chceUlozit ? Answer::Save : answer;
        if (a == Answer::None)
            a = answer = ask();
        switch (a) {
        case Answer::Stop: return false;
        case Answer::Discard: discard(ds); return true;
        default: break;
        }
        if (!isEditing(ds))
            ds.edit();
        if (recalc && PrepocetPoh)
            PrepocetPoh(ds);
        ds.post();
        changeWasSaved_ = true;
        posted = true;
        return true;
    }
    // An untouched new record or a key search: nothing to keep.
    if (isEditing(ds))
        ds.cancel();
    return true;
}

bool SaveOrCancel::UlozZrusZmenyDat(db::Dataset& Dataset, bool ChceUlozit)
{
    changeWasSaved_ = false;
    Answer answer = Answer::None;
    bool posted = false;
    return finish(Dataset, ChceUlozit, answer, true, posted);
}

bool SaveOrCancel::UlozZrusZmenyDatEx(db::Dataset& Dataset, bool ChceUlozit, bool& Posted)
{
    changeWasSaved_ = false;
    Posted = false;
    Answer answer = Answer::None;
    return finish(Dataset, ChceUlozit, answer, false, Posted);
}

bool SaveOrCancel::UlozZrusZmenyDat(const std::vector<db::Dataset*>& Datasets, bool ChceUlozit)
{
    bool posted = false;
    return UlozZrusZmenyDatEx(Datasets, ChceUlozit, posted);
}

bool SaveOrCancel::UlozZrusZmenyDatEx(const std::vector<db::Dataset*>& Datasets, bool ChceUlozit, bool& Posted)
{
    changeWasSaved_ = false;
    Posted = false;
    Answer answer = Answer::None;
    for (db::Dataset* ds : Datasets) {
        if (ds && !finish(*ds, ChceUlozit, answer, false, Posted))
            return false;
    }
    return true;
}

}  // namespace data
