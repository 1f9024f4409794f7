#pragma once
// Finishing the edit of one or more datasets when an editor closes: post what was changed,
// asking "Uložiť zmeny?" unless the caller wants it saved, or cancel it. The main data module
// owns one of these and forwards its UlozZrusZmenyDat operations here.

#include "db/dataset.h"
#include "ui/iuserdialogs.h"

#include <functional>
#include <vector>

namespace data {

class SaveOrCancel {
public:
    // validacia: the data modules' rules flag, switched off while a refused change is
    // cancelled; changeWasSaved: set when the last operation posted.
    SaveOrCancel(ui::IUserDialogs& dialogs, bool& validacia, bool& changeWasSaved);

    // Called with the dataset about to be posted by UlozZrusZmenyDat (one dataset, no Posted
    // flag): the stock module recalculates the movement when the dataset is its movement
    // table, no movement is being worked on and the warehouse uses average prices.
    std::function<void(db::Dataset&)> PrepocetPoh;

    // False when the user chose Cancel; the dataset is then left as it was.
    bool UlozZrusZmenyDat(db::Dataset& Dataset, bool ChceUlozit);
    bool UlozZrusZmenyDatEx(db::Dataset& Dataset, bool ChceUlozit, bool& Posted);
    // The question is asked at most once and its answer holds for every dataset that follows.
    bool UlozZrusZmenyDat(const std::vector<db::Dataset*>& Datasets, bool ChceUlozit);
    bool UlozZrusZmenyDatEx(const std::vector<db::Dataset*>& Datasets, bool ChceUlozit, bool& Posted);

    static bool isEditing(const db::Dataset& ds);

private:
    enum class Answer { None, Save, Discard, Stop };

    // One dataset; answer is asked for (unless saving is wanted) when still None.
    bool finish(db::Dataset& ds, bool chceUlozit, Answer& answer, bool recalc, bool& posted);
    Answer ask();
    void discard(db::Dataset& ds);

    ui::IUserDialogs& dialogs_;
    bool& validacia_;
    bool& changeWasSaved_;
};

}  // namespace data
