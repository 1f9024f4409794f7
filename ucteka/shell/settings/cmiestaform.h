#pragma once
// The places of one cost centre ("Miesta"), where assets stand: a codebook over the places
// table filtered to the cost centre the opener gives; in edit mode another cost centre can
// be chosen, and the list follows it at once.

#include "ucteka/shell/forms/ciselnikform.h"

#include <functional>

class QLineEdit;

namespace ui {
class PickerField;
}

namespace shell {

class TCMiestaForm : public TCiselnikForm {
    Q_OBJECT
public:
    // `miesta` is the places table (MIESTO, NAZOV, STREDISKO), `stredis` the cost centres.
    TCMiestaForm(db::Dataset& miesta, db::Dataset& stredis, QWidget* parent = nullptr);

    // The cost centre, given by the opener before showing.
    QString Stredisko;
    // The cost-centre chooser; returns the chosen code, empty when cancelled. By default the
    // codebook "Strediská" opened as a chooser.
    std::function<QString()> VyberStredisko;

    void FormShow() override;
    void sbtnEditClick() override;
    void StrediskoPick();

    QLineEdit* edStredisko;
    ui::PickerField* pkStredisko;

private:
    void applyFilter();
    db::Dataset& stredis_;
};

}  // namespace shell
