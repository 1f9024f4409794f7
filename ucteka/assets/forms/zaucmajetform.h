#pragma once
// "Zaúčtovanie majetku": what the journal's asset posting asks before it runs (the export
// file of the asset register, its code page, the posting mode, the pairing symbol, the month
// and year, the posting date). The posting itself belongs to the journal.

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace ui {
class IUserDialogs;
}

namespace assets {

class TZaucMajetForm : public QDialog {
    Q_OBJECT
public:
    explicit TZaucMajetForm(ui::IUserDialogs* dialogs = nullptr, QWidget* parent = nullptr);

    // The posting modes in the order of CmbBoxZauc.
    static QStringList postingModes();

    QString sourcePath() const;
    int codePageMode() const;       // -1 Windows, 0 without diacritics, 1 Kamenický, 2 Latin 2
    int postingMode() const;
    QString parsymb() const;
    int month() const;
    int year() const;
    QDate postingDate() const;
    // "EM" + the period "MM.YYYY", the pairing symbol offered while the user typed none.
    QString defaultParsymb() const;

    void setSourcePath(const QString& path);
    void setPeriod(int month, int year);

    QLineEdit* Edit1;
    QPushButton* BtnPrechadzat;
    QRadioButton* RBtnWin;
    QRadioButton* RBtnBez;
    QRadioButton* RBtnKam;
    QRadioButton* RBtnLat;
    QComboBox* CmbBoxZauc;
    QLineEdit* edtParsymb;
    QSpinBox* Pom_Mes;
    QSpinBox* Pom_Rok;
    QDateEdit* DateTimePicker1;
    QPushButton* OKBtn;
    QPushButton* StornoBtn;

    void BtnPrechadzatClick();

private:
    void periodChanged();

    ui::IUserDialogs* dialogs_;
    QString offeredParsymb_;
};

}  // namespace assets
