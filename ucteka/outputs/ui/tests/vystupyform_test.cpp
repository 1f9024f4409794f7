// The outputs window offscreen: its buttons and rights, the choice memory, previews and
// prints of both template kinds over generated data, copies and parts, aborted and failed
// runs, and that every run leaves the firm folder as it found it.

#include "ucteka/outputs/tests/fakerawprintspool.h"
#include "ucteka/outputs/ui/vystupyform.h"

#include "ucteka/outputs/choicememory.h"
#include "ucteka/outputs/eventmanager.h"
#include "ucteka/outputs/infltstrform.h"
#include "ucteka/outputs/invybczoform.h"

#include "platform/db/memdataset.h"
#include "platform/report/pagestream.h"
#include "platform/report/printplan.h"
#include "tests/support/fakeprogress.h"
#include "tests/support/fakesmtpserver.h"
#include "ucteka/outputs/mail/forms/smtpinfof.h"

#include <QPlainTextEdit>
#include "tests/support/scripteddialogs.h"
#include "tests/support/scriptedlauncher.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QRadioButton>
#include <QToolButton>
#include <QMenu>
#include <QAction>
#include "platform/ui/maskedit.h"

#include "platform/ui/uiapplication.h"

#include <gtest/gtest.h>

using namespace outputs;
using testsupport::ScriptedDialogs;
using ui::ModalResult;
using ui::MsgDlgType;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const char* const kFr3 = R"(<?xml version="1.0" encoding="utf-8" standalone="no"?>
<TfrxReport Version="1" ReportOptions.Name="Zoznam faktúr" ReportOptions.LastChange="">
<Variables><item Name=" zostavy"/><item Name="Nadpis" Value="'Faktúry'"/></Variables>
<Page PaperSize="9" PaperWidth="210" PaperHeight="297" LeftMargin="10" TopMargin="10" RightMargin="10" BottomMargin="10">
<PageHeader Height="20">
  <Memo Left="0" Top="0" Width="300" Height="18" Font.Style="bold">[Nadpis]</Memo>
</PageHeader>
<MasterData Dataset="Faktury" Height="18">
  <Memo Left="0" Top="0" Width="100" Height="18">[Faktury."CISLO"]</Memo>
  <Memo Left="100" Top="0" Width="200" Height="18">[Faktury."NAZOV"]</Memo>
</MasterData>
</Page></TfrxReport>
)";

const char* const kZur = "I,0,\"11 Zoznam faktúr\"\n"
                         "I,1,9,210,297,10,10,10,10,0\n"
                         "I,3,0,\"Faktury\"\n"
                         "H,1,0,0,0,300,18,Arial CE,10,1,0,0,0,238,\"Firma [<P3>]\"\n"
                         "D,1,0,0,0,100,18,Arial CE,10,0,0,0,0,238,\"[Faktury.\"\"CISLO\"\"]\"\n"
                         "D,1,0,100,0,200,18,Arial CE,10,0,0,0,0,238,\"[Faktury.\"\"NAZOV\"\"]\"\n";

QByteArray part(const char* title)
{
    return QByteArray("I,0,\"") + title + "\"\nI,3,0,\"Faktury\"\nD,1,0,0,0,100,18,Arial CE,10,0,0,0,0,238,\"" + title
        + "\"\n";
}

// An agenda's outputs window over generated invoices.
class TVTestForm : public TVystupyForm {
public:
    using TVystupyForm::TVystupyForm;
    using TVystupyForm::EmailText;

    void FormCreate() override
    {
        TVystupyForm::FormCreate();
        ListBox1->clear();
        const char* const names[] = {"Zoznam faktúr", "Súhrn", "Bez údajov"};
        for (int i = 0; i < 3; ++i) {
            auto* item = new QListWidgetItem(u(names[i]), ListBox1);
            item->setData(Qt::UserRole, i);
        }
    }
    void FormShow() override
    {
        PrefixPredlohy = QStringLiteral("DM");
        TVystupyForm::FormShow();
    }
    void PripravPriprav() override
    {
        ++prepared;
        menoDbf = MenoDbf;
        auto invoices = std::make_unique<db::MemDataset>();
        invoices->fieldDefs().add("CISLO", db::FieldType::String, 10);
        invoices->fieldDefs().add("NAZOV", db::FieldType::String, 40);
        invoices->createDataSet();
        for (int i = 0; i < rows; ++i)
            invoices->appendRecord({QStringLiteral("2024%1").arg(i + 1, 4, 10, QLatin1Char('0')),
                                    i % 2 ? u("Čistiareň Ľubovňa") : u("Agro Hont, s.r.o.")});
        invoices->first();
        SetDataset(QStringLiteral("Faktury"), std::move(invoices));
        VlozParametrePreVsetkyZostavy(0);
        VlozPrazdneParametre(Sestava1Params().size());
        // The descendant's own work table beside the run's.
        if (!environment().firmFolder.isEmpty()) {
            QFile sibling(QDir(environment().firmFolder).filePath(QStringLiteral("_D") + MenoDbf.mid(3, MenoDbf.size() - 8) + ".dbf"));
            sibling.open(QIODevice::WriteOnly);
        }
        if (abortInPreparation)
            SetAbortFlag(true);
        if (--roundsLeft > 0)
            TlacVCykle = true;
    }
    void UrobFilterStrediska() override { ++costCentreLists; }
    void SetEventRootType() override { TEventManagerForm::process().SetRootType({u("Zoznam faktúr"), u("Súhrn")}); }
    void ShowPreview(report::PageStream& stream, const QString& title) override
    {
        stream.waitForFinished();
        previewTitle = title;
        workFilesHere = QDir::current().entryList({QStringLiteral("_*")}, QDir::Files | QDir::Hidden);
        previewDump = stream.model().dump();
        ++previews;
    }
    bool EditTemplateText(const QString& path, bool) override
    {
        edited = path;
        return saveEdit;
    }

    int prepared = 0, previews = 0, costCentreLists = 0, rows = 3, roundsLeft = 0;
    bool abortInPreparation = false, saveEdit = false;
    QString menoDbf, previewTitle, previewDump, edited;
    QStringList workFilesHere;   // "_" files of the current folder while the preview showed
};

class OutputsWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QCoreApplication::instance())
            return;
        static int argc = 1;
        static char name[] = "ucteka_outputs_ui_tests";
        static char* argv[] = {name, nullptr};
        new ui::UiApplication(argc, argv);   // kept: widgets a test leaves need the platform
    }

    void SetUp() override
    {
        ChoiceMemory::process().clear();
        report::TlacNast() = {};
        QDir(t.path()).mkpath("PREDLOHY");
        QDir(t.path()).mkpath("DATA0001");
        write("dm01_101.fr3", kFr3);
        write("dm01_111.zur", kZur);
        env.templateFolder = t.file("PREDLOHY");
        env.firmFolder = t.file("DATA0001");
        env.workingDate = QDate(2024, 5, 15);
        env.installation = QStringLiteral("Test");
        env.hasRight = [this](const QString& op) { return !denied.contains(op); };
        env.driverCopies = [this] { return driverCopies; };
        env.readTemplateMemo = [this] { return memo; };
        env.writeTemplateMemo = [this](const QString& m) {
            memo = m;
            ++memoWrites;
        };
        env.lockFirm = [] { return true; };
        env.unlockFirm = [] {};
        env.firmParameters = [](int) {
            FirmParameters p;
            p.FIRMA = QStringLiteral("Ukážková firma, s.r.o.");
            return p;
        };
        t.write("DATA0001/FIRNAST.DBF", "firm table");
    }

    void write(const QString& name, const QByteArray& text) { t.write("PREDLOHY/" + name, text); }

    std::unique_ptr<TVTestForm> open(bool show = true)
    {
        auto w = std::make_unique<TVTestForm>(env, TVystupyForm::Services{&dialogs, &launcher, &progress});
        w->setPrinterFactory(
            [this](const QString& name, int job) {
                auto p = std::make_shared<QPrinter>(QPrinter::HighResolution);
                p->setOutputFormat(QPrinter::PdfFormat);
                p->setOutputFileName(t.file(QStringLiteral("job%1.pdf").arg(jobs.size())));
                Q_UNUSED(name);
                Q_UNUSED(job);
                jobs.push_back(p);
                return p;
            },
            [] { return QStringList{QStringLiteral("PDF")}; });
        if (show)
            w->FormShow();
        return w;
    }

    void choose(TVTestForm& w, int output, const QString& templateName)
    {
        w.ListBox1->setCurrentRow(output);
        const int i = w.ComboBoxPredloha1->findData(templateName);
        ASSERT_GE(i, 0) << qPrintable(templateName);
        w.ComboBoxPredloha1->setCurrentIndex(i);
    }

    QStringList firmFiles() const
    {
        return QDir(t.file("DATA0001")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    testsupport::TempFolder t;
    OutputsEnvironment env;
    ScriptedDialogs dialogs;
    testsupport::ScriptedLauncher launcher;
    testsupport::FakeProgress progress;
    QStringList denied;
    bool driverCopies = false;
    QString memo;
    int memoWrites = 0;
    std::vector<std::shared_ptr<QPrinter>> jobs;
};

const QString kNotAllowed = QString::fromUtf8("Na túto operáciu nie ste oprávnený!");

}  // namespace

TEST_F(OutputsWindow, OpensOnTheRememberedChoiceAndStoresItOnClose)
{
    {
        auto w = open();
        EXPECT_EQ(w->ListBox1->currentRow(), 0);
        EXPECT_TRUE(w->RadioButtonCislo1->isChecked());
        EXPECT_EQ(w->SpinEdit1->value(), 1);
        EXPECT_EQ(w->edFilter->text(), u("Všetky"));
        EXPECT_EQ(w->ComboBox2->currentIndex(), 1);
        EXPECT_EQ(w->MaskEdit1->text(), QStringLiteral("01.01.24"));
        EXPECT_EQ(w->MaskEdit2->text(), QStringLiteral("15.05.24"));
        EXPECT_TRUE(TRegisterEventList::process().contains(w->DoSuboruBtn));
        EXPECT_TRUE(TfrxQRCode::isRegistered());
        w->ListBox1->setCurrentRow(1);
        w->RadioButtonCislo2->setChecked(true);
        w->SpinEdit1->setValue(4);
        w->FormCloseQuery();
        w->FormClose();
        EXPECT_FALSE(TRegisterEventList::process().contains(w->DoSuboruBtn));
        EXPECT_FALSE(TfrxQRCode::isRegistered());
    }
    auto again = open();
    EXPECT_EQ(again->ListBox1->currentRow(), 1);
    EXPECT_TRUE(again->RadioButtonCislo2->isChecked());
    EXPECT_EQ(again->SpinEdit1->value(), 4);
    EXPECT_TRUE(again->MaskEdit3->isEnabled());

    // A payment-order window always starts on the first output and stores nothing.
    again->PrikUhrBoo = true;
    again->ListBox1->setCurrentRow(2);
    again->FormCloseQuery();
    EXPECT_EQ(ChoiceMemory::process().lookup("DM").index, 1);
}

TEST_F(OutputsWindow, EscapeClosesAndTheChoiceIsKept)
{
    auto w = open(false);
    QTimer::singleShot(0, w.get(), [&] {
        w->ListBox1->setCurrentRow(1);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w->ListBox1, &esc);
    });
    EXPECT_EQ(w->exec(), int(QDialog::Rejected));
    EXPECT_EQ(ChoiceMemory::process().lookup("DM").index, 1);
    EXPECT_FALSE(TRegisterEventList::process().contains(w->DoSuboruBtn));
}

TEST_F(OutputsWindow, ListsTheOutputsTemplatesAndPreselectsTheFirmsTemplate)
{
    write("dm01_a01.fr3", QByteArray(kFr3).replace("Zoznam faktúr", "Moja kópia"));
    write("dm02_101.fr3", kFr3);
    memo = QStringLiteral("VZDM01_A01.fr3\r\n");
    auto w = open();
    QStringList listed;
    for (int i = 0; i < w->ComboBoxPredloha1->count(); ++i)
        listed << w->ComboBoxPredloha1->itemText(i);
    EXPECT_EQ(listed, (QStringList{u("101 Zoznam faktúr"), u("11 Zoznam faktúr"), u("a01 Moja kópia")}));
    EXPECT_EQ(w->currentTemplate(), QStringLiteral("dm01_a01.fr3"));
    EXPECT_TRUE(w->JeFastReport);
    // A user's copy can be edited and deleted; a shipped template only in developer mode.
    EXPECT_TRUE(w->EditPredBtn->isEnabled());
    EXPECT_TRUE(w->ZmazatBtn->isEnabled());
    choose(*w, 0, "dm01_101.fr3");
    EXPECT_FALSE(w->EditPredBtn->isEnabled());
    EXPECT_FALSE(w->ZmazatBtn->isEnabled());
    EXPECT_TRUE(w->CopyBtn->isEnabled());
    env.developerMode = true;
    auto dev = open();
    choose(*dev, 0, "dm01_101.fr3");
    EXPECT_TRUE(dev->EditPredBtn->isEnabled());
    // An output without templates leaves the template buttons off.
    dev->ListBox1->setCurrentRow(2);
    EXPECT_EQ(dev->ComboBoxPredloha1->count(), 0);
    EXPECT_FALSE(dev->CopyBtn->isEnabled());
    EXPECT_FALSE(dev->DoSuboruBtn->isEnabled());
}

TEST_F(OutputsWindow, HtmlTemplateCannotBePrinted)
{
    write("dm01_112.zur", "<HTML>\nI,0,\"<HTML> Stránka\"\n");
    auto w = open();
    choose(*w, 0, "dm01_112.zur");
    EXPECT_TRUE(w->html);
    EXPECT_FALSE(w->TlacBtn->isEnabled());
    choose(*w, 0, "dm01_111.zur");
    EXPECT_TRUE(w->TlacBtn->isEnabled());
}

TEST_F(OutputsWindow, RefusedRightsEndTheClick)
{
    write("dm01_a01.fr3", kFr3);
    struct Case {
        const char* right;
        QPushButton* TVystupyForm::*button;
    };
    const Case cases[] = {{"V_Edit", &TVystupyForm::EditPredBtn}, {"V_Ins", &TVystupyForm::CopyBtn},
                          {"V_Del", &TVystupyForm::ZmazatBtn}, {"V_DOSUB", &TVystupyForm::DoSuboruBtn},
                          {"V_VOLZOS", &TVystupyForm::sbtnVolZost}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        denied = QStringList{QString::fromLatin1(c.right)};
        auto w = open();
        choose(*w, 0, "dm01_a01.fr3");
        dialogs.expectExactMessage(MsgDlgType::Information, kNotAllowed, ModalResult::OK);
        ((*w).*(c.button))->click();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(w->prepared, 0);
        EXPECT_TRUE(w->edited.isEmpty());
        EXPECT_FALSE(w->sbtnVolZost->isChecked());
    }
    const QStringList left = QDir(t.file("PREDLOHY")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(left, (QStringList{"dm01_101.fr3", "dm01_111.zur", "dm01_a01.fr3"}));
}

TEST_F(OutputsWindow, CopyAndDeleteAskFirst)
{
    write("dm01_211.zur", part("11 Prvá"));
    write("dm012211.zur", part("11 Druhá"));
    auto w = open();
    choose(*w, 0, "dm01_211.zur");
    dialogs.expectMessage(MsgDlgType::Warning, u("Skopírovať aktuálnu predlohu výstupnej zostavy?"), ModalResult::No);
    w->CopyBtn->click();
    dialogs.expectMessage(MsgDlgType::Warning, u("Skopírovať aktuálnu predlohu výstupnej zostavy?"), ModalResult::Yes);
    w->CopyBtn->click();
    EXPECT_EQ(w->currentTemplate(), QStringLiteral("dm01_2a1.zur"));
    EXPECT_EQ(w->ComboBoxPredloha1->currentText(), u("A1 Prvá"));
    EXPECT_TRUE(QFileInfo::exists(t.file("PREDLOHY/DM0122A1.zur")));

    dialogs.expectMessage(MsgDlgType::Warning, u("Zmazať aktuálnu predlohu výstupnej zostavy?"), ModalResult::Yes);
    w->ZmazatBtn->click();
    EXPECT_FALSE(QFileInfo::exists(t.file("PREDLOHY/DM01_2A1.zur")));
    EXPECT_FALSE(QFileInfo::exists(t.file("PREDLOHY/DM0122A1.zur")));
    EXPECT_TRUE(QFileInfo::exists(t.file("PREDLOHY/dm01_211.zur")));
}

TEST_F(OutputsWindow, PreviewOfEachKindOverGeneratedData)
{
    auto w = open();
    choose(*w, 0, "dm01_101.fr3");
    w->UkazkaBtn->click();
    EXPECT_EQ(w->previews, 1);
    EXPECT_EQ(w->previewTitle, u("Zoznam faktúr"));
    EXPECT_EQ(w->previewDump.toStdString(), R"(page 1 793.7x1122.5
  text 37.8,37.8 300.0x18.0 Arial/10b @39.8,50.6: Faktúry
  text 37.8,57.8 100.0x18.0 Arial/10 @39.8,70.6: 20240001
  text 137.8,57.8 200.0x18.0 Arial/10 @139.8,70.6: Agro Hont, s.r.o.
  text 37.8,75.8 100.0x18.0 Arial/10 @39.8,88.6: 20240002
  text 137.8,75.8 200.0x18.0 Arial/10 @139.8,88.6: Čistiareň Ľubovňa
  text 37.8,93.8 100.0x18.0 Arial/10 @39.8,106.6: 20240003
  text 137.8,93.8 200.0x18.0 Arial/10 @139.8,106.6: Agro Hont, s.r.o.
)");

    choose(*w, 0, "dm01_111.zur");
    w->UkazkaBtn->click();
    EXPECT_EQ(w->previews, 2);
    EXPECT_TRUE(w->previewDump.contains(u("Firma Ukážková firma, s.r.o.")));
    EXPECT_TRUE(w->previewDump.contains(u("Čistiareň Ľubovňa")));
    // Header, three rows of two, and the maker line below the report-end band.
    EXPECT_EQ(w->previewDump.count(QStringLiteral("\n  text")), 8);
    EXPECT_TRUE(w->previewDump.contains(u("Test, Spracované programom Ucteka")));
    // The run removed every work file; the template keeps no maker line outside "P".
    EXPECT_EQ(firmFiles(), QStringList{"FIRNAST.DBF"});
    EXPECT_FALSE(t.read("PREDLOHY/dm01_111.zur").contains("Ucteka"));
    EXPECT_TRUE(w->menoDbf.startsWith(QStringLiteral("\"_T")));
    EXPECT_EQ(memo, QStringLiteral("VZdm01_111.zur\r\n"));
    EXPECT_EQ(progress.begins(), 2);
    EXPECT_EQ(progress.text(), u("Pripravujú sa dáta..."));
    EXPECT_FALSE(progress.running());
}

TEST_F(OutputsWindow, CopiesAsSeparateJobsOrOneCollatedJob)
{
    for (const bool driver : {false, true}) {
        SCOPED_TRACE(driver);
        jobs.clear();
        driverCopies = driver;
        auto w = open();
        choose(*w, 0, "dm01_101.fr3");
        w->SpinEdit1->setValue(3);
        w->TlacBtn->click();
        ASSERT_EQ(jobs.size(), driver ? 1u : 3u);
        for (const auto& p : jobs) {
            EXPECT_EQ(p->copyCount(), driver ? 3 : 1);
            EXPECT_TRUE(p->collateCopies());
            EXPECT_GT(QFileInfo(p->outputFileName()).size(), 0);
        }
        EXPECT_EQ(firmFiles(), QStringList{"FIRNAST.DBF"});
    }
}

TEST_F(OutputsWindow, TextTemplateGoesRawToTheDotMatrixPrinterWhenTheDriverMakesCopies)
{
    QByteArray text(kFr3);
    text.replace("<item Name=\"Nadpis\"", "<item Name=\"_format_predlohy\" Value=\"'TEXT'\"/>"
                                          "<item Name=\"_diakritika\" Value=\"'3'\"/><item Name=\"Nadpis\"");
    write("dm01_101.fr3", text);
    report::TlacNast().NazovTlaciarne = u("LX-300 on LPT1:");
    FakeRawPrintSpool spool;
    spool.printers << u("LX-300");
    for (const bool driver : {true, false}) {
        SCOPED_TRACE(driver);
        driverCopies = driver;
        spool.jobs.clear();
        jobs.clear();
        auto w = std::make_unique<TVTestForm>(env, TVystupyForm::Services{&dialogs, &launcher, &progress, &spool});
        w->setPrinterFactory(
            [this](const QString&, int) {
                auto p = std::make_shared<QPrinter>(QPrinter::HighResolution);
                p->setOutputFormat(QPrinter::PdfFormat);
                p->setOutputFileName(t.file(QStringLiteral("job%1.pdf").arg(jobs.size())));
                jobs.push_back(p);
                return p;
            },
            [] { return QStringList{QStringLiteral("LX-300 on LPT1:")}; });
        w->FormShow();
        choose(*w, 0, "dm01_101.fr3");
        w->SpinEdit1->setValue(2);
        w->TlacBtn->click();
        if (driver) {
            // Without a driver each copy is a raw job, the letters in plain ASCII as asked.
            ASSERT_EQ(spool.jobs.size(), 2u);
            EXPECT_TRUE(jobs.empty());
            EXPECT_EQ(spool.jobs[0].printer, u("LX-300"));
            EXPECT_EQ(spool.jobs[0].documentName, u("Print matrix printer"));
            const QByteArray& data = spool.jobs[0].data;
            EXPECT_TRUE(data.contains("Cistiaren Lubovna")) << data.constData();
            EXPECT_TRUE(data.contains("Faktury\r\n"));
            EXPECT_TRUE(data.endsWith('\f'));
        } else {
            // Separate copies print through the driver, as every template does.
            EXPECT_TRUE(spool.jobs.empty());
            EXPECT_EQ(jobs.size(), 2u);
        }
        EXPECT_EQ(firmFiles(), QStringList{"FIRNAST.DBF"});
    }
}

TEST_F(OutputsWindow, MultiPartTemplatePrintsItsPartsInOrder)
{
    write("dm01_311.zur", part("11 Prvá časť"));
    write("dm012311.zur", part("Druhá časť"));
    write("dm013311.zur", part("Tretia časť"));
    auto w = open();
    choose(*w, 0, "dm01_311.zur");
    w->TlacBtn->click();
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0]->docName(), u("11 Prvá časť"));
    EXPECT_EQ(jobs[1]->docName(), u("Druhá časť"));
    EXPECT_EQ(jobs[2]->docName(), u("Tretia časť"));
    EXPECT_EQ(w->prepared, 1);

    // The preview asks which part.
    launcher.expect<TInVybCZoForm>([](TInVybCZoForm& f) {
        f.ItemIndex = 1;
        return ModalResult::OK;
    });
    w->UkazkaBtn->click();
    EXPECT_EQ(w->previewTitle, u("Druhá časť"));
    EXPECT_EQ(memo, QStringLiteral("VZdm01_311.zur\r\n"));   // the template, not its part
    launcher.expect<TInVybCZoForm>([](TInVybCZoForm&) { return ModalResult::Cancel; });
    w->UkazkaBtn->click();
    EXPECT_EQ(w->previews, 1);
}

TEST_F(OutputsWindow, PrintRoundsWhileTheDescendantAsks)
{
    auto w = open();
    choose(*w, 0, "dm01_101.fr3");
    w->roundsLeft = 3;
    w->TlacBtn->click();
    EXPECT_EQ(w->prepared, 3);
    EXPECT_EQ(jobs.size(), 3u);
}

TEST_F(OutputsWindow, NoDataTemplateRunsWithoutPreparation)
{
    write("dm03_199.zur", "I,0,\"99 Prázdny formulár\"\nT,1,0,0,0,300,18,Arial CE,10,0,0,0,0,238,\"Formulár\"\n");
    auto w = open();
    choose(*w, 2, "dm03_199.zur");
    w->UkazkaBtn->click();
    w->TlacBtn->click();
    EXPECT_EQ(w->prepared, 0);
    EXPECT_EQ(w->previews, 1);
    EXPECT_TRUE(w->previewDump.contains(u("Formulár")));
    EXPECT_EQ(jobs.size(), 1u);
    EXPECT_EQ(firmFiles(), QStringList{"FIRNAST.DBF"});
}

TEST_F(OutputsWindow, WithoutAFirmFolderWorkTablesStayOutOfTheCurrentFolder)
{
    env.firmFolder.clear();
    const QString before = QDir::currentPath();
    QDir::setCurrent(t.path());
    auto w = open();
    choose(*w, 0, "dm01_101.fr3");
    w->UkazkaBtn->click();
    QDir::setCurrent(before);
    EXPECT_EQ(w->previews, 1);
    EXPECT_FALSE(w->menoDbf.isEmpty());
    EXPECT_TRUE(w->workFilesHere.isEmpty()) << qPrintable(w->workFilesHere.join(' '));
    EXPECT_TRUE(QDir(t.path()).entryList({"_*"}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(QDir::tempPath()).filePath(w->menoDbf.mid(1, w->menoDbf.size() - 6) + ".tmp")));
}

TEST_F(OutputsWindow, AbortedRunPrintsNothingAndCleansUp)
{
    auto w = open();
    choose(*w, 0, "dm01_101.fr3");
    w->abortInPreparation = true;
    w->TlacBtn->click();
    w->UkazkaBtn->click();
    EXPECT_EQ(w->prepared, 2);
    EXPECT_TRUE(jobs.empty());
    EXPECT_EQ(w->previews, 0);
    EXPECT_EQ(firmFiles(), QStringList{"FIRNAST.DBF"});

    // The information window's button stops a long print while it is laid out.
    w->abortInPreparation = false;
    w->rows = 400;
    progress.interruptAt(2);
    w->TlacBtn->click();
    EXPECT_TRUE(jobs.empty());
    EXPECT_EQ(progress.position(), 2);
    EXPECT_EQ(firmFiles(), QStringList{"FIRNAST.DBF"});
    progress.interruptAt(-1);
    w->rows = 3;

    // The information window's button aborts the preparation as well.
    w->abortInPreparation = false;
    progress.setInterrupted(true);
    choose(*w, 0, "dm01_111.zur");
    w->TlacBtn->click();
    EXPECT_TRUE(jobs.empty());
    EXPECT_EQ(firmFiles(), QStringList{"FIRNAST.DBF"});
}

TEST_F(OutputsWindow, BadTemplatesAreReportedByNameAndLineAndTouchNothing)
{
    write("dm01_102.fr3", "<?xml version=\"1.0\" standalone=\"no\"?>\n<TfrxReport ReportOptions.Name=\"Zlá\" "
                          "ReportOptions.LastChange=\"\">\n<Page>\n<MasterData Dataset=\"Faktury\" Height=\"18\">\n"
                          "</Page>\n");
    write("dm01_103.fr3", QByteArray(kFr3).replace("[Faktury.\"NAZOV\"]", "[Faktury.\"CHYBA\"]"));
    write("dm01_a11.zur", kZur);   // a letter where the part count belongs
    write("dm01_113.zur", QByteArray(kZur) + "D,1,0,0,20,100,18,Arial CE,10,0,0,0,0,238,\"[1 + ]\"\n");
    memo = QStringLiteral("VZDM02_101.fr3\r\n");
    auto w = open();
    memoWrites = 0;

    struct Case {
        const char* name;
        const char* message;
        bool print;
    };
    const Case cases[] = {
        {"dm01_102.fr3", "dm01_102.fr3, riadok", false},
        {"dm01_103.fr3", "dm01_103.fr3, riadok 10", false},
        {"dm01_113.zur", "dm01_113.zur, riadok 7", false},
        {"dm01_a11.zur", "Nesprávny názov výstupnej zostavy!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose(*w, 0, QString::fromLatin1(c.name));
        dialogs.expectMessage(MsgDlgType::Error, u(c.message), ModalResult::OK);
        c.print ? w->TlacBtn->click() : w->UkazkaBtn->click();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(w->previews, 0);
        EXPECT_TRUE(jobs.empty());
        EXPECT_EQ(firmFiles(), QStringList{"FIRNAST.DBF"});
    }
    EXPECT_EQ(memoWrites, 0);
    EXPECT_EQ(memo, QStringLiteral("VZDM02_101.fr3\r\n"));
    EXPECT_EQ(t.read("DATA0001/FIRNAST.DBF"), "firm table");
}

TEST_F(OutputsWindow, PrinterThatNoLongerExistsIsNamed)
{
    report::TlacNast().NazovTlaciarne = u("Zmiznutá");
    auto w = open();
    choose(*w, 0, "dm01_101.fr3");
    dialogs.expectMessage(MsgDlgType::Error, u("Tlačiareň \"Zmiznutá\" už v systéme nie je"), ModalResult::OK);
    w->TlacBtn->click();
    EXPECT_TRUE(jobs.empty());
    EXPECT_EQ(firmFiles(), QStringList{"FIRNAST.DBF"});
}

TEST_F(OutputsWindow, EditRunsThePreparationAndStripsRunTimeCategoriesInDeveloperMode)
{
    env.developerMode = true;
    write("dm01_a01.fr3", QByteArray(kFr3).replace("<item Name=\" zostavy\"/>",
                                                    "<item Name=\" zostavy\"/><item Name=\"X\" Value=\"1\"/>"
                                                    "<item Name=\" moje\"/><item Name=\"M\" Value=\"2\"/>"));
    auto w = open();
    choose(*w, 0, "dm01_a01.fr3");
    w->saveEdit = true;
    w->EditPredBtn->click();
    EXPECT_EQ(w->prepared, 1);
    EXPECT_EQ(QFileInfo(w->edited).fileName(), QStringLiteral("dm01_a01.fr3"));
    const QByteArray saved = t.read("PREDLOHY/dm01_a01.fr3");
    EXPECT_FALSE(saved.contains("\" zostavy\""));
    EXPECT_TRUE(saved.contains("\" moje\""));
    EXPECT_FALSE(w->bEditMode);
    EXPECT_EQ(firmFiles(), QStringList{"FIRNAST.DBF"});
}

TEST_F(OutputsWindow, CostCentreFilterAndEventActions)
{
    auto w = open();
    launcher.expect<TInFltStrForm>([](TInFltStrForm& f) {
        EXPECT_EQ(f.FilterText, u("Všetky"));
        f.FilterText = u("10,žiadne");
        return ModalResult::OK;
    });
    w->sbtnStredis->click();
    EXPECT_EQ(w->costCentreLists, 1);
    EXPECT_EQ(w->edFilter->text(), u("10,žiadne"));
    EXPECT_EQ(w->FilterStredis, u(",10,ŽIADNE,"));
    EXPECT_FALSE(w->TotoStrediskoNie(""));
    EXPECT_TRUE(w->TotoStrediskoNie("20"));
    // F4 in the field does what the button does; a cancel keeps the filter.
    launcher.expect(QStringLiteral("TInFltStrForm"), ModalResult::Cancel);
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(w->edFilter, &f4);
    EXPECT_EQ(w->costCentreLists, 2);
    EXPECT_EQ(w->edFilter->text(), u("10,žiadne"));

    w->pmEventActonsPopup();
    EXPECT_TRUE(w->miManageEvents->isVisible());
    int shown = 0;
    TEventManagerForm::process().showHook = [&](TEventHook) { ++shown; };
    w->miManageEvents->trigger();
    EXPECT_EQ(shown, 1);
    TEventManagerForm::process().showHook = {};
    TEventManagerForm::process().SetRootType({});
    w->pmEventActonsPopup();
    EXPECT_FALSE(w->miManageEvents->isVisible());
}

TEST_F(OutputsWindow, ValidityWarningAndTemplateReaders)
{
    write("dm01_a02.fr3", QByteArray(kFr3).replace("<item Name=\" zostavy\"/>",
                                                    "<item Name=\"_platnost_Od\" Value=\"'01.06.2024'\"/>"
                                                    "<item Name=\"RiadkovNaStranu\" Value=\"25\"/>"));
    auto w = open();
    choose(*w, 0, "dm01_a02.fr3");
    dialogs.expectMessage(MsgDlgType::Warning, u("NIE JE platná pre dané obdobie !"), ModalResult::OK);
    EXPECT_EQ(w->TestPlatnostiPredlohy_FR(true, QDate(2024, 12, 31), QDate(2024, 1, 1)), 3);
    bool fill = false;
    EXPECT_EQ(w->RiadkovNaStranuVPredlohe(40, fill), 25);
    EXPECT_TRUE(fill);
    QString value;
    EXPECT_TRUE(w->HodnotaPremennejVPredlohe_FR("_platnost_Od", value));
    EXPECT_EQ(value, QStringLiteral("01.06.2024"));
}

namespace {

// The texts the mail dialog answers (or a cancel), and what it was offered.
struct MailRun {
    MailDialogTexts answer;
    bool confirm = true;
    QString proposed;
    int asked = 0;

    void attach(TVystupyForm& w)
    {
        w.setMailTextsDialog([this](MailDialogTexts& texts, bool show) {
            ++asked;
            EXPECT_TRUE(show);
            proposed = texts.EmailS;
            texts = answer;
            return confirm;
        });
    }
};

void smtpSettings(OutputsEnvironment& env, const testsupport::FakeSmtpServer& fake)
{
    env.mailSettings = [port = fake.port()] {
        MailSettings s;
        s.EmailSposob = int(TEmailSposob::Smtp);
        s.SmtpHost = QStringLiteral("127.0.0.1");
        s.SmtpPort = port;
        s.SmtpIdent = u("Ukážková firma <firma@a.sk>");
        return s;
    };
    env.smtpLimits.caFile = QString::fromStdString(testsupport::FakeSmtpServer::caFile());
    env.smtpLimits.timeoutMs = 20000;
}

}  // namespace

TEST_F(OutputsWindow, EmailButtonSendsTheReportAsPdfAttachment)
{
    testsupport::FakeSmtpServer fake;
    smtpSettings(env, fake);
    MailRun run;
    run.answer = {QStringLiteral("odberatel@b.sk"), u("Zoznam faktúr"), 0, QString(), u("Dobrý deň,\nv prílohe")};
    auto w = open();
    run.attach(*w);
    choose(*w, 0, "dm01_101.fr3");
    w->EmailBtn->show();
    w->EmailBtn->click();

    EXPECT_EQ(run.proposed, PlaceholderEmail());
    EXPECT_EQ(w->slMailText.mid(0, 4), (QStringList{QStringLiteral("odberatel@b.sk"), u("Zoznam faktúr"), QString(), u("Dobrý deň,")}));
    const auto sessions = fake.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].rcptTo, std::vector<std::string>{"odberatel@b.sk"});
    ASSERT_EQ(sessions[0].messages.size(), 1u);
    const auto mime = testsupport::parseMime(sessions[0].messages[0]);
    ASSERT_EQ(mime.parts.size(), 2u);
    EXPECT_NE(mime.parts[0].body.find("v prílohe"), std::string::npos);
    EXPECT_EQ(mime.parts[1].body.rfind("%PDF-1.5", 0), 0u);
    EXPECT_NE(mime.parts[1].body.find("%%EOF"), std::string::npos);
    EXPECT_NE(mime.parts[1].headers.at("content-disposition").find("-101dm01.pdf"), std::string::npos);
    EXPECT_TRUE(w->smtpLog.contains(u("OK - príjemca: odberatel@b.sk, príloha: ") + w->DefaultSuborS + ".pdf"));
    ASSERT_NE(w->smtpInfo(), nullptr);
    EXPECT_EQ(w->smtpInfo()->Memo1->toPlainText(), w->smtpLog.join(QLatin1Char('\n')));
    EXPECT_EQ(w->prepared, 1);
    EXPECT_EQ(firmFiles(), QStringList{"FIRNAST.DBF"});

    // The next mail from the same window proposes the address just used.
    w->EmailBtn->click();
    EXPECT_EQ(run.proposed, QStringLiteral("odberatel@b.sk"));
    EXPECT_EQ(fake.sessions().size(), 2u);
}

TEST_F(OutputsWindow, EmailCancelledOrRefusedSendsNothing)
{
    testsupport::FakeSmtpServer::Options o;
    o.mailFromReply = "550 5.7.1 Sender rejected";
    testsupport::FakeSmtpServer fake(o);
    smtpSettings(env, fake);
    MailRun run;
    run.answer = {QStringLiteral("odberatel@b.sk"), QStringLiteral("S"), 0, QString(), QString()};
    auto w = open();
    run.attach(*w);
    choose(*w, 0, "dm01_101.fr3");

    run.confirm = false;
    EXPECT_FALSE(w->PosliEmailom());
    EXPECT_EQ(w->prepared, 0);

    run.confirm = true;
    dialogs.expectMessage(MsgDlgType::Error, QStringLiteral("550 : "), ModalResult::OK);
    EXPECT_FALSE(w->PosliEmailom());
    const auto sessions = fake.sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_TRUE(sessions[0].messages.empty());
    EXPECT_EQ(firmFiles(), QStringList{"FIRNAST.DBF"});
}

TEST_F(OutputsWindow, HtmlMailLinesGoIntoTheTemplatesParametersAfterItsMarker)
{
    auto w = open();
    MailRun run;
    run.attach(*w);
    run.answer = {QStringLiteral("a@b.sk"), QStringLiteral("Ponuka"), 1, QStringLiteral("podpis.jpg"), u("Dobrý deň")};

    w->html = false;   // only HTML templates carry mail lines
    w->EmailText(true, true);
    EXPECT_EQ(run.asked, 0);

    w->html = true;
    w->Sestava1Params() = QStringList{QStringLiteral("x"), QStringLiteral("@#@"), QString(), QString(), QString()};
    w->EmailText(true, true);
    EXPECT_EQ(w->slMailText, (QStringList{QStringLiteral("a@b.sk"), QStringLiteral("Ponuka"),
                                          QStringLiteral("../predlohy/podpis.jpg"), u("Dobrý deň")}));
    ASSERT_EQ(w->Sestava1Params().size(), 5);
    EXPECT_EQ(w->Sestava1Params()[0], QStringLiteral("x"));
    EXPECT_EQ(w->Sestava1Params()[1], w->UpravParam(QStringLiteral("a@b.sk")));
    EXPECT_EQ(w->Sestava1Params()[4], w->UpravParam(u("Dobrý deň")));

    run.confirm = false;
    w->EmailText(false, true);
    EXPECT_TRUE(w->AbortRequested());
}

TEST_F(OutputsWindow, WritesTheReportAsPdfAndItsDataAsCsv)
{
    int defaultType = 4;   // the user's default type, a list position from 0: PDF
    QString storedFolder;
    env.defaultExportType = [&] { return defaultType; };
    env.exportFolder = [&] { return t.path(); };
    env.storeExportFolder = [&](const QString& f) { storedFolder = f; };
    QDir(t.path()).mkpath("vystupy");
    const QString out = t.file("vystupy");
    auto w = open();
    choose(*w, 0, "dm01_101.fr3");

    // The typed extension gives way to the chosen type's.
    dialogs.expectSaveFile(out + "/faktury.txt");
    ASSERT_TRUE(w->DoSuboruBtn->isEnabled());
    w->DoSuboruBtn->click();
    const QString offered = QDate::currentDate().toString("yyyy_MM_dd") + "-101dm01";
    ASSERT_FALSE(dialogs.shown().empty()) << qPrintable(dialogs.messages().join("|"));
    EXPECT_EQ(dialogs.shown().back().text, offered);
    ASSERT_TRUE(QFileInfo::exists(out + "/faktury.pdf"));
    QProcess text;
    text.start("pdftotext", {out + "/faktury.pdf", "-"});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains(u("Čistiareň Ľubovňa"))) << qPrintable(words);
    EXPECT_TRUE(words.contains("20240003"));
    EXPECT_EQ(storedFolder, out + "/");

    // The table export writes the master's rows; diacritics go unless the user keeps them.
    defaultType = 6;   // "Textové súbory - dáta"
    dialogs.expectSaveFile(out + "/faktury.csv");
    w->DoSuboruBtn->click();
    EXPECT_EQ(t.read("vystupy/faktury.csv"), QByteArray("20240001;Agro Hont, s.r.o.\r\n"
                                                        "20240002;Cistiaren Lubovna\r\n"
                                                        "20240003;Agro Hont, s.r.o.\r\n"));
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name), (QStringList{"faktury.csv", "faktury.pdf"}));
    EXPECT_EQ(firmFiles(), QStringList{"FIRNAST.DBF"});

    // A cancelled dialog writes nothing.
    dialogs.expectSaveFile(QString());
    w->DoSuboruBtn->click();
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2);
}
