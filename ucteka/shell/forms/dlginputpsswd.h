#pragma once
// The password dialog: one masked entry limited to the characters the stored-password coder
// knows, with a "show the password" box whose state is kept for the rest of the run. It asks
// for one password or changes a password the caller holds (the backup passwords).

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

class TdlgInputPsswd : public QDialog {
    Q_OBJECT
public:
    explicit TdlgInputPsswd(QWidget* parent = nullptr);
    ~TdlgInputPsswd() override;

    // The allowed characters, as the edit's hint names them.
    static constexpr const char* AllowedHint = "0..9 A..Z a..z +-*/<=>_()";
    static bool isAllowed(QChar c);
    static QString reduceToAlphabet(const QString& text);

    // Shows the dialog with the prompt; true and the typed text on OK, else false and "".
    bool InputQryPassword(const QString& InfoText, QString& Password);

    static bool InputPassword(const QString& Caption, QString& Password, QWidget* parent = nullptr);
    static bool InputNewPassword(const QString& Caption, QString& Password, QWidget* parent = nullptr);

    // The state of "Zobraziť heslo" shared by every use during the run.
    static bool zobrazHeslo();
    static void setZobrazHeslo(bool on);

    // --- handlers --------------------------------------------------------------------
    void FormShow();
    void FormClose();
    void edPasswordChange();
    void chbZobrazPasswordClick();

    QLabel* lbPassword;
    QLineEdit* edPassword;
    QCheckBox* chbZobrazPassword;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QLabel* lPovolZnaky;
    QLabel* lPovoleneZnaky;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;
};

}  // namespace shell
