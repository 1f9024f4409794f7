#pragma once
// The base of every agenda's search window ("Hľadanie"): the text with its history, the
// criterion, the direction, whole words, the index search and the first / next / last
// buttons, with an interrupt button while a long scan runs. An agenda declares its criteria
// in FFindList and implements Finding; HladajVZaznamoch does the usual scheme (type check,
// index search or a scan of the dataset that returns to the start when nothing is found).
// One instance per agenda lives for the run, so the history survives between searches.

#include "ucteka/shell/forms/findlist.h"

#include "db/dataset.h"

#include <QDialog>
#include <QString>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace db {
class Field;
}
namespace ui {
class IUserDialogs;
}

namespace shell {

class THladanieForm : public QDialog {
    Q_OBJECT
public:
    explicit THladanieForm(QWidget* parent = nullptr);
    // A search over one dataset: the base's Finding scans it by the chosen criterion.
    THladanieForm(db::Dataset& dataset, ui::IUserDialogs& dialogs, QWidget* parent = nullptr);
    ~THladanieForm() override;

    static constexpr int MaxHistoria = 20;

    bool OdPozicie = false;   // continue from the current position (F3 in the agenda)

    // --- the search -----------------------------------------------------------------
    // The base keeps the history (and scans a dataset given to the constructor).
    virtual void Finding(TFindType type);
    // The usual scheme over the chosen criterion; true when a record was found.
    bool HladajVZaznamoch(TFindType type);

    // --- matching helpers -----------------------------------------------------------
    static bool StringIsInString(const QString& S, const QString& T, bool CeleSlovo);
    static bool StringIsInField(const QString& S, const db::Field& field, bool CeleSlovo);
    static bool StringIsInRecord(const QString& S, const db::Dataset& table, bool CeleSlovo);
    bool TestNaCeleSlovo(const QString& podRetazec, const QString& Retazec) const;
    static QString FillRecordBuff(const db::Dataset& table);
    static QString NormalABuff(const QString& P);
    void MessNenajdeny();
    // The typed text checked and put into its plain form by the criterion's kind; false
    // (after the message) when it is not a value of that kind.
    bool NormalizujText(TFindField::Kind kind, QString& text);

    void StartAnimation();
    void StopAnimation();

    // The private message 0x401: 0 find the first, 1 close, 2 continue in the direction.
    void postHladanie(int wParam);
    void WMHladanie(int wParam);

    // --- handlers --------------------------------------------------------------------
    virtual void FormCreate();
    virtual void FormShow();
    void FormActivate();
    virtual void ComboBox2Change();
    virtual void SpeedButton1Click();
    void CheckBox1Click();
    void FirstBtnClick();
    void NextBtnClick();
    void LastBtnClick();
    void PrerusitBtnClick();
    void StornoBtnClick();
    bool FormKeyDown(int key);
    bool ComboBox1KeyDown(int key);

    // The history of search texts, newest first.
    QStringList historia() const;
    QString hladanyText() const;
    bool celeSlovo() const;

    // --- designed parts ---------------------------------------------------------------
    QGroupBox* rgFind;
    QRadioButton* rbNadol;
    QRadioButton* rbNahor;
    QLabel* Label2;
    QComboBox* ComboBox1;
    QToolButton* SpeedButton1;
    QLabel* Label1;
    QComboBox* ComboBox2;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox1;
    QPushButton* FirstBtn;
    QPushButton* NextBtn;
    QPushButton* LastBtn;
    QPushButton* StornoBtn;
    QPushButton* PrerusitBtn;
    QProgressBar* Animate1;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    ui::IUserDialogs& dialogs() const;

    bool Prerusit = false;
    bool Najdene = false;
    int AdresCoPreniest = 0;   // 2: the firm name, else the company number
    QString AdresShowIco;
    TFindList FFindList;
    // Adds a criterion over the constructor's dataset.
    void addCriterion(const QString& caption, const QString& fieldName, TFindField::Kind kind);
    // Shows the criteria of FFindList in the chooser, the first one chosen.
    void showCriteria();

private:
    void build();

    db::Dataset* dataset_ = nullptr;
    ui::IUserDialogs* dialogs_ = nullptr;
};

}  // namespace shell
