#pragma once
// The outputs window every agenda derives its own from: the agenda's outputs, the templates
// of the chosen output, the range and filter controls and the buttons that preview, print,
// edit, copy and delete templates. A descendant adds its outputs in FormCreate, sets
// PrefixPredlohy before FormShow and fills the run's data in PripravPriprav.
//
// A run lives from PripravZostavu / PripravZostavu_FR to UkonciZostavu / UkonciZostavu_FR:
// it reserves its work tables, lets the descendant prepare the datasets, parameters and
// variables, and ends by removing its work files whatever happened in between.

#include "ucteka/outputs/rawprintspool.h"
#include "ucteka/outputs/choicememory.h"
#include "ucteka/outputs/frparams.h"
#include "ucteka/outputs/outputsenvironment.h"
#include "ucteka/outputs/runworkfiles.h"
#include "ucteka/outputs/templatecontrols.h"
#include "ucteka/outputs/templatefolder.h"

#include "platform/report/functionregistry.h"
#include "platform/report/reportmodel.h"
#include "platform/ui/reportprinter.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace db {
class Dataset;
}
namespace mail {
class TSMTPInfoF;
}
namespace report {
class LayoutEngine;
class PageModel;
class PageStream;
}
namespace ui {
class IFormLauncher;
class IProgress;
class IUserDialogs;
class MaskEdit;
class ProgressWindow;
}

namespace outputs {

class TVystupyForm : public QDialog {
    Q_OBJECT
public:
    struct Services {
        ui::IUserDialogs* dialogs = nullptr;
        ui::IFormLauncher* launcher = nullptr;
        ui::IProgress* progress = nullptr;   // null: the window's own information window
        IRawPrintSpool* rawSpool = nullptr;  // null: the CUPS spooler
    };

    // Without services and environment the program's are taken (the shell context and the
    // open firm).
    explicit TVystupyForm(QWidget* parent = nullptr);
    TVystupyForm(const OutputsEnvironment& environment, const Services& services, QWidget* parent = nullptr);
    ~TVystupyForm() override;

    // Runs FormShow, shows the window modally, then the close handlers.
    int exec() override;

    // --- the eight operations descendants override, in this order ---------------------
    virtual void NastavPovoleniaEditZmaz();
    virtual void PripravPriprav() {}
    virtual void NastavRozsahy() {}
    virtual void NastavPovoleniaRozsahov() {}
    virtual void DoSuboruVCykle() {}
    virtual int VratCisloZostavy(int cislo) { return cislo; }
    virtual void SetEventRootType() {}
    virtual void UrobFilterStrediska() {}

    // --- handlers ------------------------------------------------------------------------
    // Runs once, at the first FormShow (the descendant's override adds its outputs).
    virtual void FormCreate();
    virtual void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void ListBox1Click();
    void ComboBoxPredloha1Change();
    void ComboBoxPredloha1NactiSeznam();
    void UkazkaBtnClick();
    void TlacBtnClick();
    void Button1Click();
    void DoSuboruBtnClick();
    void EmailBtnClick();
    void EditPredBtnClick();
    void CopyBtnClick();
    void ZmazatBtnClick();
    void sbtnVolZostClick();
    void sbtnStredisClick();
    void pmEventActonsPopup();
    void miManageEventsClick();
    void ComboBox2Change();
    void MaskEdit2Change();
    void RadioButtonDatum1Click();
    void RadioButtonCislo1Click();
    void RadioButtonZak1Click();

    // --- e-mail -----------------------------------------------------------------------------
    // Asks for the recipient, subject and text of a designer template's mail; a cancel sets
    // the abort flag.
    void EmailTextFr3(bool Ukazka, bool ShowFrm);
    // Sends the chosen designer template's report as a PDF attachment by the way the user's
    // settings choose; false when the run, the dialog or the sending did not get through.
    bool PosliEmailom();
    // The supplementary texts dialog in e-mail mode: shows the proposed texts when asked to,
    // and returns false when the user did not confirm. Unset: the texts stay as proposed.
    using MailTextsDialog = std::function<bool(MailDialogTexts& texts, bool show)>;
    void setMailTextsDialog(MailTextsDialog dialog) { mailTexts_ = std::move(dialog); }
    QString EmailS;
    QString SubjektS;
    QStringList slMailText;
    // The file name offered by "Do súboru" and given to a mail's attachment: made from the
    // date and the template at the first export, then kept for this window.
    QString DefaultSuborS;
    // The last sending's log lines (SMTP only), also shown in the log window that stays open
    // for reading until the next sending or the window's end.
    QStringList smtpLog;
    mail::TSMTPInfoF* smtpInfo() const { return smtpInfo_.get(); }

    // --- runs ----------------------------------------------------------------------------
    void SetAbortFlag(bool abort);
    bool AbortRequested();
    void CreateAndShowInfoForm();
    void HideAndFreeInfoForm();
    void PripravZostavu();
    void UkonciZostavu();
    void PripravZostavu_FR();
    void UkonciZostavu_FR();

    // --- what descendants call while preparing ----------------------------------------------
    // A dataset the template's bands and expressions name; not owned unless handed over.
    void SetDataset(const QString& name, db::Dataset* dataset);
    void SetDataset(const QString& name, std::unique_ptr<db::Dataset> dataset);
    // The positional parameters of a line template.
    QStringList& Sestava1Params() { return sestavaParams_; }
    void VlozParametrePreVsetkyZostavy(int IdBanky);
    void VlozParametrePreVsetkyZostavy2(double ciastka, const QDate& datumEUR, const EuroParameters& euro);
    void VlozPrazdneParametre(int PocetParam) { outputs::VlozPrazdneParametre(sestavaParams_, PocetParam); }
    QString UpravParam(const QString& Param) const;
    // The answer of an older-pack "MYFUNC_" report function.
    QString VypocetMyFunc(const QString& Nazov, const QString& Hodnota) const
    {
        return outputs::VypocetMyFunc(Nazov, Hodnota, env_.euroRateAt, env_.developerMode);
    }
    bool TotoStrediskoNie(const QString& S, bool isNew = false) const;
    bool NieJeVoFiltr(const QString& S, const QString& Filter) const;
    bool TatoZakazkaNie(const QString& S) const;
    // Report variables of the loaded designer template.
    void ZrusAVytvorSkupinuPremennych(const QString& NazovSkupiny);
    void AddFrParam(const QString& category, const QString& name, const FrValue& value);
    void AddSestPar(const QString& category, const QString& name, const FrValue& value);
    bool HodnotaPremennejVPredlohe_FR(const QString& frNazovPremennej, QString& frHodnotaPremennej) const;
    int TestPlatnostiPredlohy_FR(bool zobraz_spravu, const QDate& datum_do, const QDate& datum_od);
    bool NajdiFunkciuVPredlohe(const QString& ANazovFunkcie, QString& ARiadok) const;
    bool HodnotaFunkcieVPredlohe(const QString& ANazovFunkcie, QString& AHodnotaFunkcie) const;
    int RiadkovNaStranuVPredlohe(int ADefaultValue, bool& doplnat) const;
    bool VratSkupVyraz(int Skupina, QString& Vyraz) const;
    QString PrvaPredlohaZFirPrPr(const QString& Maska) const;
    void PrvaPredlohaDoFirPrPr(const QString& Maska, const QString& Predloha);
    // The report functions templates may call; descendants register their own here.
    report::FunctionRegistry& functions() { return functions_; }
    report::Report& frxReport1() { return frxReport1_; }
    const OutputsEnvironment& environment() const { return env_; }

    // The chosen template's file name (lower case), empty when none.
    QString currentTemplate() const;
    // The output currently chosen in ListBox1 (its item's number).
    unsigned ListBox1Zostava = 0;

    // Prints go to printers this factory makes (tests: PDF files); the printer list says
    // which printers exist.
    void setPrinterFactory(ui::ReportPrinter::PrinterFactory factory, ui::ReportPrinter::PrinterList printers = {});

    // --- fields of the window's state ---------------------------------------------------------
    QString PrefixPredlohy;
    QString PriponaPredlohy = QStringLiteral(".*");
    bool JeFastReport = false;
    bool html = false;
    bool je_PDF_FDF = false;
    bool je_XML = false;
    TDefExp def_export = TDefExp::deNO;
    int def_exp_predloha = 0;
    bool MatrixPrinter = false;
    int CodePage = 0;
    std::optional<int> vyst_Typ_Obdobia, vyst_Typ_Dokladov;
    bool fBAbort = false;
    bool bEditMode = false;
    bool PrvyCyklus = false;
    bool TlacVCykle = false;
    bool VystupNaTlaciaren = false;
    bool AutoTlc = false;
    QString MenoDbf;
    double ZacDatum = 2, KonDatum = 1000000;
    QString FilterStredis, FilterZakazka;
    QStringList FilterStredisNew;
    bool WritingCopyright = true;
    bool PrikUhrBoo = false;
    bool WasDown1 = false;
    QStringList slMatrix;
    bool ucdexml = false, pendexml = false, ucdefdf = false, pendefdf = false, fakvytb = false, LiehXML = false;
    bool SimpleTextExport = false;
    // When set, "Do súboru" hands the file over to it and does nothing else.
    std::function<void(const QString& Subor)> OnDoSouboruExecute;
    // Master-detail table exports: the master's dataset into the file, its two detail
    // datasets into "_d1" and "_d2".
    void MDExportToCSV(const QString& CSVName, bool KonvDiakrit);
    void MDExportToDbf(const QString& DbfName);
    bool bZobrazitOknoEvidencieInventur = false;

    // --- controls (objectName as named here) ----------------------------------------------------
    QLabel* Label3;
    QListWidget* ListBox1;
    QListWidget* lbVolZost;
    QLabel* Label4;
    QComboBox* ComboBoxPredloha1;
    QGroupBox* GroupBox2;
    QRadioButton* RadioButtonDatum1;
    QRadioButton* RadioButtonDatum2;
    ui::MaskEdit* MaskEdit1;
    ui::MaskEdit* MaskEdit2;
    QComboBox* ComboBox2;
    QLabel* LabelOd;
    QLabel* LabelDo;
    QLabel* LabelObdobie;
    QGroupBox* GroupBox1;
    QRadioButton* RadioButtonCislo1;
    QRadioButton* RadioButtonCislo2;
    QLineEdit* MaskEdit3;
    QLineEdit* MaskEdit4;
    QLabel* LabelCisloOd;
    QLabel* LabelCisloDo;
    QGroupBox* GroupBoxZak;
    QRadioButton* RadioButtonZak1;
    QRadioButton* RadioButtonZak2;
    QLineEdit* Edit1;
    QToolButton* SpeedButton10;
    QGroupBox* gbStredisk;
    QLineEdit* edFilter;
    QToolButton* sbtnStredis;
    QPushButton* ZavrietBtn;
    QPushButton* UkazkaBtn;
    QPushButton* TlacBtn;
    QPushButton* Button1;
    QPushButton* DoSuboruBtn;
    QMenu* pmEventActons;
    QAction* miManageEvents;
    QPushButton* EmailBtn;
    QPushButton* EditPredBtn;
    QPushButton* CopyBtn;
    QPushButton* ZmazatBtn;
    QSpinBox* SpinEdit1;
    QLabel* Label10;
    QPushButton* sbtnVolZost;

protected:
    // "Do súboru" (Subor empty) writes the chosen output to a file of the type the user picks.
    virtual void UlozDoSuboru(const QString& Subor);
    // The mail lines of an older-pack HTML template, put into its parameters.
    virtual void EmailText(bool Ukazka, bool ShowFrm);
    // The report variables every designer template may read (the firm, program settings, euro
    // information, the output's filter). A descendant calls it once per run in its
    // preparation, before its own variables, with the euro date, the amount and the bank.
    virtual void VlozPremennePreVsetkyZostavy_FR(double datumEUR, double ciastka, int IdBanky);
    // User layouts: the switch is offered with its right; the layouts arrive with their own
    // feature, until then the window stays in standard mode.
    virtual void PrepniVolitelneZostavy(bool on) { Q_UNUSED(on); }
    // Chart outputs without a template show their chart here.
    virtual void UkazGraf() {}
    // The job picker of the jobs book.
    virtual QString VyberZakazku() { return {}; }

    // Shows the laid-out run; returns when the user closed the preview.
    virtual void ShowPreview(report::PageStream& stream, const QString& title);
    // The template editor; true when the user saved the text into the file.
    virtual bool EditTemplateText(const QString& path, bool designer);

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void wire();
    bool rightOrRefuse(const QString& operation);
    // The chosen template once the right is granted and the question answered Yes; else empty.
    QString confirmedTemplate(const QString& right, const QString& question);
    void selectTemplate(const QString& fileName);
    void loadChosenTemplate();
    QString templatePath(const QString& name) const;
    void beginRun();
    void endRun();
    report::Report loadRunTemplate(const QString& name);
    void readRanges();
    QString workFolder() const;
    bool printModel(const report::PageModel& model, int copies, bool driverCopies, const QString& title);
    void printMatrix(const report::PageModel& model, int copies);
    void showRunError(const QString& text);
    // Runs a step of a run; an error is shown naming the template and marks the run failed.
    bool guarded(const QString& name, const std::function<void()>& step);
    std::unique_ptr<report::LayoutEngine> engineFor(const report::Report& tpl) const;
    report::PageModel layOutForPrint(const report::Report& tpl);
    void printLine(const QString& name, int copies, bool driverCopies);
    void printFastReport(int copies, bool driverCopies);
    void applyFilterText(const QString& text);
    // Runs the mail dialog on the window's address and subject and keeps what it gives back;
    // a cancel sets the abort flag.
    bool askMailTexts(bool ShowFrm, MailDialogTexts& texts);
    std::vector<db::Dataset*> exportDatasets() const;
    void exportLaidOut(const QString& file, const QString& ext, bool dataCsv);
    int copies() const;

    OutputsEnvironment env_;
    Services services_;
    MailTextsDialog mailTexts_;
    std::unique_ptr<mail::TSMTPInfoF> smtpInfo_;
    std::unique_ptr<ui::ProgressWindow> ownProgress_;
    std::unique_ptr<ui::IUserDialogs> ownDialogs_;
    std::unique_ptr<ui::IFormLauncher> ownLauncher_;
    bool progressShown_ = false;
    report::FunctionRegistry functions_;
    report::Report frxReport1_;
    QString sestavaName_;                    // the line template of the run (its part)
    QStringList sestavaParams_;
    RunWorkFiles work_;
    bool noDataRun_ = false;
    bool runFailed_ = false;
    std::map<QString, db::Dataset*> datasets_;
    std::vector<std::unique_ptr<db::Dataset>> ownedDatasets_;
    std::vector<TemplateRow> rows_;
    ui::ReportPrinter::PrinterFactory printerFactory_;
    ui::ReportPrinter::PrinterList printerList_;
    bool created_ = false;
    bool closed_ = false;
    bool listing_ = false;
};

}  // namespace outputs
