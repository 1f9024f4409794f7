#pragma once
// The firm search: the search window over the firm list by name, year and number.

#include "hladanieform.h"

namespace shell {

class THFirmyForm : public THladanieForm {
    Q_OBJECT
public:
    THFirmyForm(db::Dataset& firmy, ui::IUserDialogs& dialogs, QWidget* parent = nullptr);
    void FormCreate();
};

}  // namespace shell
