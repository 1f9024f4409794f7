#pragma once
// "EDI komunikácia": the EDIFACT exchange settings and the fixed notes of issued EDI
// invoices. The controls are loaded when shown and written back on OK.

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace db {
class DataSource;
}
namespace ui {
class DbEdit;
}

namespace shell {

class TEdiSettingForm : public QDialog {
    Q_OBJECT
public:
    explicit TEdiSettingForm(QWidget* parent = nullptr);
    // Closing runs the window's close handlers first (OK or Storno as the result).
    void done(int result) override;
    ~TEdiSettingForm() override;

    QTabWidget* PageControl1 = nullptr;
    ui::DbEdit* dbedEAN = nullptr;
    ui::DbEdit* dbedEdipath = nullptr;
    QToolButton* sbtnEdipath = nullptr;
    QLineEdit* edExtension = nullptr;
    QCheckBox* chbMonitoring = nullptr;
    QCheckBox* chbDLAlfaCharDel = nullptr;
    QCheckBox* chbDuplicitaAhold = nullptr;
    QCheckBox* chbExpDesadv = nullptr;
    std::array<QLineEdit*, 10> edPoznamka{};
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // Loads the controls; a blank EDI folder becomes the program's EDIFACT folder. False
    // when the folder could not be made (reported).
    bool FormShow();
    void sbtnEdipathClick();
    // With OK writes the controls back; always lets the window close.
    bool FormCloseQuery(int result);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<db::DataSource> dsFirNast_;
    std::unique_ptr<db::DataSource> dsNastCest_;
    bool editedFirNast_ = false;   // the firm record was put into edit here, not by the caller
    bool shown_ = false;
};

}  // namespace shell
