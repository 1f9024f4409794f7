// The asset agenda windows, their record editor, the posting dialog and the asset-type
// codebook over a firm made from the templates.

#include "../assetsfixture.h"

#include "ucteka/assets/forms/assetrecordeditor.h"
#include "ucteka/assets/forms/ceninyform.h"
#include "ucteka/assets/forms/cmajtypform.h"
#include "ucteka/assets/forms/dhnimform.h"
#include "ucteka/assets/forms/hnimform.h"
#include "ucteka/assets/forms/zaucmajetform.h"

#include "testapplication.h"

#include "ui/controlerrors.h"
#include "ui/dbedit.h"
#include "ui/dbgrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using assetstest::AssetsFirm;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class AssetForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::application();
        ui::ControlErrors::setHandler([this](std::exception_ptr e) { errors << ui::ControlErrors::messageOf(e); });
    }
    void TearDown() override { ui::ControlErrors::setHandler({}); }

    void addCards()
    {
        db::Table m(f.database.get(), QStringLiteral("Majet.DBF"));
        m.open();
        m.appendRecord({db::Value("1"), db::Value(1), db::Value("0001"), db::Value("Nákladné auto")});
        m.appendRecord({db::Value("2"), db::Value(2), db::Value("0002"), db::Value("Sklad")});
        db::Table d(f.database.get(), QStringLiteral("MajDanOd.DBF"));
        d.open();
        d.appendRecord({db::Value("1"), db::Value(2024), db::Value(2500.0), db::Value(7500.0)});
        d.appendRecord({db::Value("1"), db::Value(2025), db::Value(2500.0), db::Value(5000.0)});
        d.appendRecord({db::Value("2"), db::Value(2025), db::Value(900.0), db::Value(100.0)});
    }

    AssetsFirm f;
    QStringList errors;
};

TEST_F(AssetForms, LongTermAssetsShowTheTaxDepreciationOfTheCurrentCard)
{
    addCards();
    {
        assets::THnimForm form(*f.dmm);
        EXPECT_EQ(form.objectName(), QStringLiteral("HnimForm"));
        EXPECT_TRUE(f.dmm->Majet.active());
        EXPECT_TRUE(f.dmm->Odpisy.active());
        ASSERT_TRUE(form.DBGrid2);
        f.dmm->Majet.first();
        EXPECT_EQ(form.MajDanOdKarty.recordCount(), 2);
        f.dmm->Majet.next();
        EXPECT_EQ(form.MajDanOdKarty.recordCount(), 1);
        EXPECT_DOUBLE_EQ(form.MajDanOdKarty[QStringLiteral("ODPIS")].asFloat(), 900);
    }
    // Closing the window closes the register.
    EXPECT_FALSE(f.dmm->Majet.active());
}

TEST_F(AssetForms, ValuablesShowTheirMovementsAndSmallAssetsTheirTotals)
{
    {
        db::Table c(f.database.get(), QStringLiteral("CENINY.DBF"));
        c.open();
        c.appendRecord({db::Value(1), db::Value("Známky"), db::Value(0.9), db::Value(10), db::Value(12)});
        db::Table p(f.database.get(), QStringLiteral("CENPOHYB.DBF"));
        p.open();
        p.appendRecord({db::Value(1), db::Value(QDate(2025, 1, 5)), db::Value(2), db::Value(1)});
    }
    assets::TCeninyForm ceniny(*f.dmm);
    ASSERT_TRUE(ceniny.DBGrid2);
    EXPECT_EQ(ceniny.DBGrid2->model()->rowCount(), 1);
    EXPECT_EQ(ceniny.DBGrid2->model()->index(0, 1).data().toString(), u("Príjem"));

    assets::TDHnimForm drobny(*f.dmm);
    EXPECT_TRUE(f.dmm->DMajet.active());
    EXPECT_EQ(drobny.DBGrid2, nullptr);
    EXPECT_GE(drobny.DBGrid1->gridColumnIndex(QStringLiteral("Celkom")), 0);
}

TEST_F(AssetForms, TheRecordEditorPostsOnOkAndStaysOpenOnARefusal)
{
    f.dmm->OtvorMajet(QStringLiteral("MD"));
    db::Table& t = f.dmm->DMajet;
    t.append();
    {
        assets::AssetRecordEditor editor(t, u("Drobný HNM"), {{"EVIDCISLO", "Evidenčné číslo"}, {"TEXT", "Názov"}});
        auto* text = editor.findChild<ui::DbEdit*>(QStringLiteral("TEXT"));
        ASSERT_TRUE(text);
        t[QStringLiteral("TEXT")].setAsString(u("Stolička"));
        editor.OKBtn->click();
        EXPECT_EQ(editor.result(), QDialog::Accepted);
    }
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t[QStringLiteral("TEXT")].asString(), u("Stolička"));

    t.edit();
    t[QStringLiteral("TEXT")].setAsString(u("Stôl"));
    {
        assets::AssetRecordEditor editor(t, u("Drobný HNM"), {{"TEXT", "Názov"}});
        editor.StornoBtn->click();
    }
    EXPECT_EQ(t[QStringLiteral("TEXT")].asString(), u("Stolička"));

    // A card whose group the rates do not know is refused and stays in the editor.
    f.dmm->OtvorMajet(QStringLiteral("MV"));
    db::Table& m = f.dmm->Majet;
    m.append();
    f.validacia = false;
    m[QStringLiteral("DRUHODPISU")].setAsString(QStringLiteral("Z"));
    m[QStringLiteral("ODPISSKUP")].setAsString(QStringLiteral("9"));
    f.validacia = true;
    assets::AssetRecordEditor editor(m, u("HNDM"), {{"ODPISSKUP", "Odpisová skupina"}});
    editor.OKBtn->click();
    EXPECT_NE(editor.result(), QDialog::Accepted);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(u("Odpisová skupina 9"))) << errors.front().toStdString();
    EXPECT_EQ(m.state(), db::DsState::Insert);
    editor.StornoBtn->click();
    EXPECT_EQ(m.recordCount(), 0);
}

TEST_F(AssetForms, PostingDialogGivesItsValues)
{
    assets::TZaucMajetForm form;
    EXPECT_EQ(form.windowTitle(), u("Zaúčtovanie majetku"));
    for (const char* name : {"Edit1", "RBtnWin", "RBtnBez", "RBtnKam", "RBtnLat", "CmbBoxZauc", "edtParsymb", "Pom_Mes",
                             "Pom_Rok", "DateTimePicker1"})
        EXPECT_TRUE(form.findChild<QWidget*>(QLatin1String(name))) << name;
    EXPECT_EQ(form.CmbBoxZauc->count(), 5);
    EXPECT_EQ(form.CmbBoxZauc->itemText(3), u("rozúčtovať na strediská, sumovať podľa účtov "));
    EXPECT_TRUE(form.Edit1->isReadOnly());

    form.setPeriod(5, 2023);
    EXPECT_EQ(form.parsymb(), QStringLiteral("EM05.2023"));
    form.Pom_Mes->setValue(6);
    EXPECT_EQ(form.parsymb(), QStringLiteral("EM06.2023"));
    form.edtParsymb->setText(QStringLiteral("VLASTNY"));
    form.Pom_Mes->setValue(7);
    EXPECT_EQ(form.parsymb(), QStringLiteral("VLASTNY"));   // the user's own stays

    const struct {
        QRadioButton* button;
        int mode;
    } pages[] = {{form.RBtnWin, -1}, {form.RBtnBez, 0}, {form.RBtnKam, 1}, {form.RBtnLat, 2}};
    for (const auto& p : pages) {
        p.button->setChecked(true);
        EXPECT_EQ(form.codePageMode(), p.mode);
    }
}

TEST_F(AssetForms, AssetTypeCodebook)
{
    f.dmm->OtvorMajet(QStringLiteral("MV"));
    assets::TCMajTypForm form(f.dmm->MajetTyp);
    EXPECT_EQ(form.windowTitle(), u("Typ majetku / Trieda zaúčtovania"));
    for (const char* field : {"TYP", "POPIS", "MADATS", "MADATA", "DALS", "DALA"})
        EXPECT_GE(form.DBGrid1->gridColumnIndex(QLatin1String(field)), 0) << field;
}

// With UCTEKA_ASSET_SHOTS naming a folder, each window is shown on the display and the
// screen is saved there (run under a real X server to look at the windows).
TEST_F(AssetForms, ScreenshotsOnRequest)
{
    const QString folder = qEnvironmentVariable("UCTEKA_ASSET_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "UCTEKA_ASSET_SHOTS not set";
    addCards();
    // The agenda windows get the main window's work panel: here about as much of the screen.
    const QSize panel = QGuiApplication::primaryScreen()->availableSize() * 0.85;
    auto shoot = [&](QWidget& w, const QString& name) {
        w.show();
        w.raise();
        w.activateWindow();
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(25);
        }
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name + QStringLiteral(".png")));
        w.hide();
    };
    {
        assets::THnimForm w(*f.dmm);
        w.resize(panel);
        shoot(w, QStringLiteral("hnimform"));
        f.dmm->Majet.first();
        f.dmm->Majet.edit();
        assets::AssetRecordEditor e(f.dmm->Majet, u("HNDM"),
                                    {{"EVIDCISLO", "Evidenčné číslo"}, {"TEXT", "Názov"}, {"DATZARA", "Dátum zaradenia"},
                                     {"CENAZARA", "Vstupná cena"}, {"ODPISSKUP", "Odpisová skupina"},
                                     {"DRUHODPISU", "Druh odpisu (R/Z/N)"}, {"PRERUSODP", "Prerušené odpisovanie"}});
        shoot(e, QStringLiteral("editor"));
        f.dmm->Majet.cancel();
    }
    {
        assets::TDHnimForm w(*f.dmm);
        w.resize(panel);
        shoot(w, QStringLiteral("dhnimform"));
    }
    {
        assets::TCeninyForm w(*f.dmm);
        w.resize(panel);
        shoot(w, QStringLiteral("ceninyform"));
    }
    {
        assets::TZaucMajetForm w;
        shoot(w, QStringLiteral("zaucmajetform"));
    }
    {
        f.dmm->OtvorMajet(QStringLiteral("MV"));
        assets::TCMajTypForm w(f.dmm->MajetTyp);
        shoot(w, QStringLiteral("cmajtypform"));
    }
}

}  // namespace
