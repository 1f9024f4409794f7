#pragma once
// The one-line password prompt that every password question of the shell uses. The edit is
// emptied at every show and the prompt text reset at every close, so neither a typed
// password nor a caller's own prompt survives into the next use.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

class THesloForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int DefaultMaxLength = 10;

    explicit THesloForm(QWidget* parent = nullptr);
    // Closing runs the window's close handlers first (OK or Storno as the result).
    void done(int result) override;

    // Asks modally; true on OK with the typed text in `typed` (untouched otherwise).
    // An empty caption keeps "Heslo"; maxLength 0 or below keeps the default of ten.
    static bool ask(const QString& caption, int maxLength, QString& typed, QWidget* parent = nullptr,
                    const QString& prompt = QString());

    QLabel* Label1 = nullptr;
    QLineEdit* Heslo = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* StornoBtn = nullptr;

    void FormShow();
    void FormClose();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace shell
