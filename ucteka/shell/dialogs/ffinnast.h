#pragma once
// "Nastavenia pre finančné výkazy": which accounts belong to the second or the third part
// of the statement "Fin 1". Grid changes are kept until the window closes: OK writes them,
// Storno drops them.

#include <QDialog>

#include <memory>

class QComboBox;
class QPushButton;
class QTabWidget;

namespace db {
class DataSource;
class Table;
}
namespace ui {
class DbGrid;
}

namespace shell {

class TFFinNast : public QDialog {
    Q_OBJECT
public:
    explicit TFFinNast(QWidget* parent = nullptr);
    // Closing runs the window's close handlers first (OK or Storno as the result).
    void done(int result) override;
    ~TFFinNast() override;

    // Creates the window, shows it modally, frees it; the modal result.
    static int HandleForm();

    db::Table& table() { return *cdsFinNast_; }

    QTabWidget* PageControl1 = nullptr;
    QComboBox* cbFin01Cast = nullptr;
    ui::DbGrid* dbgFin1 = nullptr;
    QPushButton* btnMoveRecords = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnStorno = nullptr;

    void FormShow();
    void cbFin01CastChange();
    void btnMoveRecordsClick();
    void dbgFin1EditButtonClick() {}
    bool FormCloseQuery(int result);

protected:

private:
    std::unique_ptr<db::Table> cdsFinNast_;
    std::unique_ptr<db::DataSource> dsFinNast_;
};

}  // namespace shell
