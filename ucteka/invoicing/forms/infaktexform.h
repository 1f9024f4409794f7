#pragma once
// The supplementary texts dialog that outputs windows show before they print or e-mail a
// document. Print mode: the user picks and edits a numbered text, sees the note, sets who
// issued the document and whether items are sorted by name. E-mail mode: address, subject,
// signature picture, the message body (an e-mail text) and the files to attach. Mass e-mail
// mode: only the summary of a batch send, and whether to go on. The caller sets the public
// fields and the caption, shows the dialog and reads the results and the current text.

#include "db/datasource.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace data {
class TDM;
}
namespace invoicing {
class FakVyTexts;
}
namespace ui {
class DbEdit;
class DbGrid;
class DbMemo;
class IUserDialogs;
}

namespace invoicing {

class TInFakTexForm : public QDialog {
    Q_OBJECT
public:
    TInFakTexForm(data::TDM& dm, FakVyTexts& texts, ui::IUserDialogs& dialogs, QWidget* parent = nullptr);
    ~TInFakTexForm() override;

    int MaxLines = 10;
    int Akt_Text = 0;
    bool Email = false;
    bool HMail = false;
    bool TlacPoznamku = false;
    bool ZotriedPol = false;

    // The signature chosen last in this run (0 "Bez podpisu"); not stored.
    static int& signatureIndex();

    void PrepareFakVyTex();
    void ReadUserConfig();
    void WriteUserConfig();
    void FormShow();
    bool FormCloseQuery(bool ok);
    void FormClose();
    void DBMemo1Change();
    // The callers show the note tab with the document's note.
    void showNote(const QString& note);

    void done(int r) override;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetText = nullptr;
    QWidget* TabSheetPozn = nullptr;
    QWidget* TabSheetHrom = nullptr;
    ui::DbGrid* DBGrid1 = nullptr;
    QLabel* LabelVyber = nullptr;
    QLabel* LabelText = nullptr;
    QLabel* LabelPosl = nullptr;
    ui::DbMemo* DBMemo1 = nullptr;
    ui::DbEdit* DBEditDruh = nullptr;
    QPlainTextEdit* MemoPozn = nullptr;
    QLabel* HromValues[6] = {};
    QWidget* PanelEmail = nullptr;
    QLineEdit* EditEmail = nullptr;
    QLineEdit* EditVec = nullptr;
    QComboBox* ComboPodpis = nullptr;
    QWidget* PanelTlac = nullptr;
    ui::DbEdit* DBEditVystavil = nullptr;
    QCheckBox* CheckBoxZotried = nullptr;
    QCheckBox* CheckBoxZapis = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* StornoBtn = nullptr;
    QLabel* LabelPrilohy = nullptr;
    QCheckBox* CheckBoxXml = nullptr;
    QCheckBox* CheckBoxIsdoc = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void fillSignatures();
    void takeVystavil();
    QString storedVystavil() const;

    data::TDM& dm_;
    FakVyTexts& texts_;
    ui::IUserDialogs& dialogs_;
    db::DataSource textSource_;
    db::DataSource firPrPrSource_;
    bool trimming_ = false;
};

}  // namespace invoicing
