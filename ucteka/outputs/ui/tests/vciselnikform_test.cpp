#include "ucteka/outputs/choicememory.h"
#include "ucteka/outputs/shippedtemplates.h"
#include "ucteka/outputs/ui/vciselnikform.h"
#include "ucteka/outputs/zozdokluzivform.h"
#include "ucteka/outputs/tests/documentfixtures.h"

#include "db/batchmove.h"
#include "db/memdataset.h"
#include "platform/report/pagestream.h"
#include "tests/support/fakeprogress.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/scriptedlauncher.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace outputs;

namespace {

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "vciselnikform_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// A program folder with the shipped templates and a firm whose number series are on disk.
class VCiselnikFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        env.templateFolder = program.file(QStringLiteral("Predlohy"));
        ASSERT_GT(ShippedTemplates::install(QStringLiteral(TEMPLATES_DIR), false, env.templateFolder), 0);
        env.firmFolder = program.file(QStringLiteral("DATA0001"));
        lists.sharedFolder = program.file(QStringLiteral("DATASPOL"));
        QDir().mkpath(env.firmFolder);
        QDir().mkpath(lists.sharedFolder);
        lists.firma = QStringLiteral("Obchod u Mesta, s.r.o.");
        lists.userId = 3;
        env.testMode = true;

        db::MemDataset rows;
        rows.fieldDefs().add("AGENDA", db::FieldType::String, 5);
        rows.fieldDefs().add("PREFIX", db::FieldType::String, 10);
        rows.fieldDefs().add("PORCISLO", db::FieldType::String, 10);
        rows.fieldDefs().add("AKTIV", db::FieldType::Boolean);
        rows.fieldDefs().add("POPIS", db::FieldType::String, 40);
        rows.createDataSet();
        rows.appendRecord({"SP", "S26", "0007", true, "Skladové pohyby"});
        rows.appendRecord({"FV", "F26", "0012", true, "Faktúry vydané"});
        rows.appendRecord({"PD", "P26", "0003", false, "Pokladničné doklady"});
        db::BatchMove::writeNewTable(rows, QDir(env.firmFolder).filePath("CISLRAD.DBF"), db::CodePage::Cp852);
    }

    std::vector<TVCS> members(bool czech, bool singleEntry)
    {
        env.czech = czech;
        lists.singleEntry = singleEntry;
        Form form(*this);
        return form.listedMembers();
    }

    static int count(const std::vector<TVCS>& list, TVCS m) { return int(std::count(list.begin(), list.end(), m)); }

    // The window with its preview caught: the laid-out pages instead of a preview window.
    class Form : public TVCiselnikForm {
    public:
        explicit Form(VCiselnikFormTest& t)
            : TVCiselnikForm(t.env, {&t.dialogs, &t.launcher, &t.progress}, t.lists)
        {
        }
        void choose(TVCS member, const QString& templateFile = {})
        {
            for (int i = 0; i < ListBox1->count(); ++i)
                if (TVCS(ListBox1->item(i)->data(Qt::UserRole).toInt()) == member)
                    ListBox1->setCurrentRow(i);
            ListBox1Click();
            if (!templateFile.isEmpty())
                ComboBoxPredloha1->setCurrentIndex(ComboBoxPredloha1->findData(templateFile));
        }
        QString preview;

    protected:
        // The program's run adds the firm's identity here (the common variables).
        void VlozPremennePreVsetkyZostavy_FR(double, double, int) override
        {
            if (!frxReport1().variables.contains(QStringLiteral("Firma")))
                AddFrParam(QStringLiteral("identifikácie firmy"), QStringLiteral("Firma"), QStringLiteral("Obchod u Mesta, s.r.o."));
        }
        void ShowPreview(report::PageStream& stream, const QString&) override
        {
            stream.waitForFinished();
            preview = stream.model().dump();
        }
    };

    testsupport::TempFolder program;
    OutputsEnvironment env;
    TVCiselnikForm::CodeLists lists;
    testsupport::ScriptedDialogs dialogs;
    testsupport::ScriptedLauncher launcher;
    testsupport::FakeProgress progress;
};

}  // namespace

TEST_F(VCiselnikFormTest, ListFollowsBookkeepingAndCountry)
{
    const auto doubleSk = members(false, false);
    EXPECT_EQ(count(doubleSk, vcsPolUcde), 1);
    EXPECT_EQ(count(doubleSk, vcsPredkont), 1);
    EXPECT_EQ(count(doubleSk, vcsPolPende) + count(doubleSk, vcsAnalyt), 0);
    EXPECT_EQ(count(doubleSk, vcsDanUrady), 1);
    EXPECT_EQ(count(doubleSk, vcsZvlPoh), 0);
    EXPECT_EQ(int(doubleSk.size()), TVCSCount - 5 - 1);   // no single-entry lists, no Czech list

    const auto singleCz = members(true, true);
    EXPECT_EQ(count(singleCz, vcsPolPende), 1);
    EXPECT_EQ(count(singleCz, vcsPolUcde) + count(singleCz, vcsPredkont) + count(singleCz, vcsParsymb), 0);
    EXPECT_EQ(count(singleCz, vcsDanUrady), 0);
    EXPECT_EQ(count(singleCz, vcsZvlPoh), 1);

    env.czech = lists.singleEntry = false;
    Form form(*this);
    QStringList texts;
    for (int i = 0; i < form.ListBox1->count(); ++i)
        texts << form.ListBox1->item(i)->text();
    EXPECT_EQ(texts.count(QStringLiteral("Predkontácie")), 1);
    // Sorted the Slovak way: "Č" after "C", "Š" after "S".
    EXPECT_LT(texts.indexOf(QStringLiteral("Cenové skupiny")), texts.indexOf(QStringLiteral("Číselné rady")));
    EXPECT_LT(texts.indexOf(QStringLiteral("Stravné")), texts.indexOf(QStringLiteral("Štáty")));
    EXPECT_EQ(texts.first(), QStringLiteral("Banky"));
    EXPECT_EQ(CodeListCatalog::memberNames().size(), TVCSCount);
}

TEST_F(VCiselnikFormTest, PreviewPrintsTheCodeListWithTheFirm)
{
    ChoiceMemory::process().userLayoutMode = true;
    Form form(*this);
    form.FormShow();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Číselníky"));
    EXPECT_FALSE(ChoiceMemory::process().userLayoutMode);   // off while the window is open
    form.choose(vcsCislRad);
    ASSERT_EQ(form.currentTemplate(), QStringLiteral("cs26_001.fr3"));
    EXPECT_FALSE(form.RadioButtonDatum1->isEnabled());
    EXPECT_FALSE(form.edFilter->isEnabled());
    form.UkazkaBtn->click();
    const QString& p = form.preview;
    EXPECT_TRUE(p.contains(QStringLiteral(": Číselné rady\n"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral(": Obchod u Mesta, s.r.o.\n")));
    // Number series by agenda; the inactive one has no mark.
    const qsizetype fv = p.indexOf(QStringLiteral(": FV\n")), pd = p.indexOf(QStringLiteral(": PD\n")),
                    sp = p.indexOf(QStringLiteral(": SP\n"));
    EXPECT_TRUE(fv > 0 && fv < pd && pd < sp);
    EXPECT_EQ(p.count(QStringLiteral(": áno\n")), 2);
    EXPECT_EQ(form.frxReport1().variables.value(QStringLiteral("ID_UZIV")), QStringLiteral("'3'"));
    EXPECT_EQ(form.frxReport1().variables.categoryOf(QStringLiteral("Firma")), QStringLiteral("zostavy"));
    form.FormClose();
}

TEST_F(VCiselnikFormTest, UsersListOffersDatesOnlyForDocumentsByUser)
{
    Form form(*this);
    form.FormShow();
    form.choose(vcsNastUziv, QStringLiteral("cs53_001.fr3"));
    EXPECT_EQ(form.TypPredlohy(), 1);
    EXPECT_FALSE(form.RadioButtonDatum1->isEnabled());
    form.choose(vcsNastUziv, QStringLiteral("cs53_002.fr3"));
    EXPECT_EQ(form.TypPredlohy(), 2);
    EXPECT_TRUE(form.RadioButtonDatum1->isEnabled());
    EXPECT_TRUE(form.RadioButtonDatum2->isEnabled());
    form.choose(vcsMeny);
    EXPECT_FALSE(form.RadioButtonDatum2->isEnabled());
    form.FormClose();
}

TEST_F(VCiselnikFormTest, MissingTableIsReportedByItsName)
{
    Form form(*this);
    form.FormShow();
    form.choose(vcsMeny);
    dialogs.expectMessage(ui::MsgDlgType::Error, QStringLiteral("Číselník „Meny“ nie je možné otvoriť"), ui::ModalResult::OK);
    form.UkazkaBtn->click();
    EXPECT_TRUE(form.preview.isEmpty());
    // The run left no work files behind in the firm's folder.
    EXPECT_EQ(QDir(env.firmFolder).entryList({QStringLiteral("_*")}, QDir::Files), QStringList());
    form.FormClose();
}

TEST_F(VCiselnikFormTest, DocumentsByUserAskForTheAgendas)
{
    // The firm's users and its issued invoices; no other agenda keeps a table in this firm.
    db::MemDataset users;
    outputstest::defineUsers(users);
    users.appendRecord({1, "spravca", "Ján", "Novák"});
    db::BatchMove::writeNewTable(users, QDir(env.firmFolder).filePath("NastUziv.DBF"), db::CodePage::Cp852);
    db::MemDataset fakVy;
    outputstest::defineInvoices(fakVy);
    fakVy.appendRecord({"2026001", "F", QDate(2026, 5, 4), QDate(2026, 5, 4), db::Value(), 1, 0, 1000.0, 0.0, 0.0, 0.0, 200.0, 0.0});
    db::BatchMove::writeNewTable(fakVy, QDir(env.firmFolder).filePath("FakVy.DBF"), db::CodePage::Cp852);

    Form form(*this);
    form.FormShow();
    form.choose(vcsNastUziv, QStringLiteral("cs53_002.fr3"));
    launcher.expect(QStringLiteral("TZozDoklUzivForm"), [](ui::FormLogic&) { return ui::ModalResult::Cancel; });
    form.UkazkaBtn->click();
    EXPECT_TRUE(form.preview.isEmpty());

    launcher.expect(QStringLiteral("TZozDoklUzivForm"), [](ui::FormLogic&) { return ui::ModalResult::OK; });
    dialogs.expectExactMessage(ui::MsgDlgType::Information, QStringLiteral("Nebola vybratá žiadna agenda pre vytvorenie výstupu."),
                               ui::ModalResult::OK);
    form.UkazkaBtn->click();
    EXPECT_TRUE(form.preview.isEmpty());

    launcher.expect(QStringLiteral("TZozDoklUzivForm"), [](ui::FormLogic& f) {
        auto& d = static_cast<TZozDoklUzivForm&>(f);
        EXPECT_EQ(TZozDoklUzivForm::caption(TZozDoklUzivForm::cboxDE, d.singleEntry), QStringLiteral("Účtovný denník"));
        d.OznacOdznacVsetky();   // every agenda, also those this firm has no table of
        d.cboxFltFv = 1;
        return ui::ModalResult::OK;
    });
    form.UkazkaBtn->click();
    const QString& p = form.preview;
    EXPECT_TRUE(p.contains(QStringLiteral(": Zoznam dokladov na užívateľa\n"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral(": Ján Novák (spravca)\n")));
    EXPECT_TRUE(p.contains(QStringLiteral(": 1 000,00\n")));
    EXPECT_EQ(form.frxReport1().variables.value(QStringLiteral("filter_fv")), QStringLiteral("1"));
    form.FormClose();
}

TEST(TZozDoklUzivForm, MarkAllAndInvoiceFilters)
{
    TZozDoklUzivForm form;
    EXPECT_FALSE(form.anyChecked());
    EXPECT_FALSE(form.filterFvEnabled());
    form.checked[TZozDoklUzivForm::cboxFP] = true;
    EXPECT_TRUE(form.filterFpEnabled());
    form.OznacOdznacVsetky();   // not all were on: all on
    EXPECT_TRUE(form.filterFvEnabled());
    form.OznacOdznacVsetky();   // all were on: all off
    EXPECT_FALSE(form.anyChecked());
    EXPECT_EQ(TZozDoklUzivForm::caption(TZozDoklUzivForm::cboxDE, true), QStringLiteral("Peňažný denník"));
}
