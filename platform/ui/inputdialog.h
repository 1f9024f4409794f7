#pragma once
// The small input dialog of the program: a prompt, one edit, OK and Storno, laid out in
// dialog units as the program's other small dialogs. Serves masked text (the masked edit),
// money amounts (the numeric edit) and passwords.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class MaskEdit;
class TEditNum;

class InputDialog : public QDialog {
    Q_OBJECT
public:
    InputDialog(const QString& caption, const QString& prompt, QWidget* parent = nullptr);

    // A program edit mask; one without ";" gets ";0; " (literals not stored, blank is a
    // space); empty for none. maxLength 0: no limit.
    void setMaskedText(const QString& text, const QString& editMask, int maxLength);
    QString maskedText() const;

    void setCurrency(double value, int maxLength, int decimals);
    // The typed amount rounded to four decimals.
    double currencyValue() const;

    void setPassword(int maxLength);
    QString password() const;

    // The edit of the mode set last; null before one is set.
    QLineEdit* edit() const { return edit_; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void placeEdit(QLineEdit* edit);

    QLabel* label_;
    QLineEdit* edit_ = nullptr;
    MaskEdit* maskEdit_ = nullptr;
    TEditNum* numEdit_ = nullptr;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QRect editRect_;
};

}  // namespace ui
