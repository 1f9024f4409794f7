#pragma once
// "Uložiť kam ...": the folder for copies of the automatic backups.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace shell {

class TSelDirPathForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelDirPathForm(QWidget* parent = nullptr);
    // Closing runs the window's close handlers first (OK or Storno as the result).
    void done(int result) override;

    QLineEdit* edtPath = nullptr;
    QPushButton* btnBrowse = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void FormShow();
    void btnBrowseClick();
    // Stores the folder when the window closes with OK.
    void FormClose(int result);

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace shell
