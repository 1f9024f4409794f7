#pragma once
// The small window in which the firm list edits its current row: number, name, year and
// link number, and for a firm being created its home currency, its period and whether its
// books are single- or double-entry. The row is posted or discarded here; the choices come
// back in `fields` for the firm list to write into the new firm's settings.

#include "ucteka/data/firmeditfields.h"

#include "common/vatsettings.h"
#include "db/datasource.h"
#include "ui/iuserdialogs.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace core {
class ProgramPaths;
}
namespace db {
class Table;
}
namespace ui {
class DbEdit;
class MaskEdit;
class TDBEditNum;
}

namespace shell {

class TEdFirmyForm : public QDialog {
    Q_OBJECT
public:
    TEdFirmyForm(db::Table& firmy, const core::ProgramPaths& paths, ui::IUserDialogs& dialogs,
                 QWidget* parent = nullptr);
    ~TEdFirmyForm() override;

    data::FirmEditFields fields;
    common::CountryVariant country = common::CountryVariant::Slovak;
    data::ModuleSwitches modules;
    int currentYear = 0;   // 0: the computer's

    void FormShow();
    // Leaving the year field.
    void UcRokExit();
    void SetCurrencyByYear();
    // The closing rules; false keeps the window open.
    bool FormCloseQuery(bool ok);

    ui::DbEdit* EditCislo = nullptr;
    ui::DbEdit* EditNazov = nullptr;
    ui::TDBEditNum* EditUcRok = nullptr;
    ui::TDBEditNum* EditSpojCisFir = nullptr;
    QComboBox* ComboMena = nullptr;
    QLineEdit* EditMena = nullptr;
    ui::MaskEdit* EditOd = nullptr;
    ui::MaskEdit* EditDo = nullptr;
    QGroupBox* GroupUcto = nullptr;
    QRadioButton* RadioJednoduche = nullptr;
    QRadioButton* RadioPodvojne = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* StornoBtn = nullptr;

public slots:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showCurrency(bool readOnlyText);
    void showPeriod();
    void setPeriodReadOnly();
    bool readPeriod();
    int thisYear() const;

    db::Table& firmy_;
    const core::ProgramPaths& paths_;
    ui::IUserDialogs& dialogs_;
    db::DataSource source_;
    bool shown_ = false;
};

}  // namespace shell
