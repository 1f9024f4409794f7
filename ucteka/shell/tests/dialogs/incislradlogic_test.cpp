#include "ucteka/shell/dialogs/incislradform.h"
#include "ucteka/shell/dialogs/incislradlogic.h"
#include "ucteka/shell/dialogs/shelldialogs.h"

#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "db/dberror.h"
#include "ui/dbgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QToolButton>

using ui::ModalResult;
using ui::MsgDlgType;

namespace {

class InCislRadLogicTest : public shelltest::ShellFixture {
protected:
    data::NumberSeries& ns() { return dm().numberSeries; }
    db::Table& t() { return ns().CislRad; }

    // The caller's protocol: width, kind and filter, then the dialog shows.
    void open(const QString& kind, int width, const QString& specif = QString())
    {
        ns().MaxAktRad = width;
        ns().AgendaCisRad = kind;
        ns().AgendaCisRadSpecif = specif;
        ns().SetFilterCislRady(specif);
        QStringList regimes = shell::InCislRadLogic::regimesAtCreation(false);
        logic().show(regimes, false);
    }
    void add(const QString& prefix, const QString& number)
    {
        t().append();
        t()[QStringLiteral("PREFIX")].setAsString(prefix);
        t()[QStringLiteral("PORCISLO")].setAsString(number);
        t().post();
    }
    bool locate(const QString& prefix) { return t().locate(QStringLiteral("PREFIX"), db::Value(prefix)); }
    QStringList active()
    {
        QStringList list;
        for (t().first(); !t().eof(); t().next())
            if (t()[QStringLiteral("AKTIV")].asBoolean())
                list << t()[QStringLiteral("PREFIX")].asString();
        return list;
    }

    void SetUp() override
    {
        ShellFixture::SetUp();
        logicPtr = std::make_unique<shell::InCislRadLogic>(dm().numberSeries, dialogs);
    }
    void TearDown() override
    {
        logicPtr.reset();
        ShellFixture::TearDown();
    }

    std::unique_ptr<shell::InCislRadLogic> logicPtr;
    shell::InCislRadLogic& logic() { return *logicPtr; }
};

TEST_F(InCislRadLogicTest, EveryRejectedRowNamesItsFaultAndStaysForCorrection)
{
    open(QStringLiteral("OP"), 9);
    add(QStringLiteral("OBJ"), QStringLiteral("0001"));
    struct Case {
        const char* prefix;
        const char* number;
        const char* message;
    };
    const Case cases[] = {
        {"OB", "12a", "Nesprávny formát poradového čísla !"},
        {"   ", "0001", "Zadajte prefix !"},
        {"OB", "12", "Minimálna dĺžka poradového čísla musí byť 3 znaky !"},
        {"ABCDEF", "0001", "Dĺžka prefixu a poradového čísla musí byť max. 9 znakov !"},
        {"obj", "0001", "Prefix obj už existuje !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        dialogs.expectExactMessage(MsgDlgType::Error, QString::fromUtf8(c.message), ModalResult::OK);
        EXPECT_THROW(add(QString::fromUtf8(c.prefix), QString::fromUtf8(c.number)), db::Abort);
        EXPECT_EQ(t().state(), db::DsState::Insert);
        t().cancel();
    }
    EXPECT_EQ(t().recordCount(), 1);
}

TEST_F(InCislRadLogicTest, ValidNewSeriesIsStoredWithoutSpaces)
{
    open(QStringLiteral("OP"), 10);
    add(QStringLiteral(" O B "), QStringLiteral("0001"));
    add(QStringLiteral("ABCDEF"), QStringLiteral("0001"));   // exactly the width
    EXPECT_TRUE(locate(QStringLiteral("OB")));
    EXPECT_TRUE(locate(QStringLiteral("ABCDEF")));
    // The same prefix under another kind is another series.
    open(QStringLiteral("OV"), 10);
    add(QStringLiteral("ob"), QStringLiteral("0001"));
    EXPECT_EQ(t().recordCount(), 1);
    EXPECT_EQ(t()[QStringLiteral("AGENDA")].asString(), QStringLiteral("OV"));
    logic().closed();
    EXPECT_FALSE(ns().CisRadValid);
}

TEST_F(InCislRadLogicTest, ActivationLeavesOneActiveSeriesOfTheKindAndShowGoesToIt)
{
    open(QStringLiteral("ZK"), 10);
    add(QStringLiteral("ZA"), QStringLiteral("0001"));
    add(QStringLiteral("ZB"), QStringLiteral("0001"));
    open(QStringLiteral("OV"), 10);
    add(QStringLiteral("ZA"), QStringLiteral("0001"));
    ASSERT_TRUE(logic().activate());

    open(QStringLiteral("ZK"), 10);
    ASSERT_TRUE(locate(QStringLiteral("ZA")));
    ASSERT_TRUE(logic().activate());
    ASSERT_TRUE(locate(QStringLiteral("ZB")));
    ASSERT_TRUE(logic().activate());
    EXPECT_EQ(active(), QStringList{QStringLiteral("ZB")});
    t().first();
    open(QStringLiteral("ZK"), 10);
    EXPECT_EQ(t()[QStringLiteral("PREFIX")].asString(), QStringLiteral("ZB"));
    // Another kind keeps its own active series.
    open(QStringLiteral("OV"), 10);
    EXPECT_EQ(active(), QStringList{QStringLiteral("ZA")});
}

TEST_F(InCislRadLogicTest, CloseQueryTellsTheCallerWhatChanged)
{
    open(QStringLiteral("FP"), 10);
    add(QStringLiteral("FA"), QStringLiteral("0005"));
    add(QStringLiteral("FB"), QStringLiteral("0001"));
    ns().AktPrefixCisRad = QStringLiteral("FA");
    ns().AktCisloCisRad = QStringLiteral("0005");
    open(QStringLiteral("FP"), 10);

    ASSERT_TRUE(locate(QStringLiteral("FA")));
    ASSERT_TRUE(logic().closeQuery(true));
    EXPECT_FALSE(logic().ZmenaRadu);
    EXPECT_FALSE(logic().ZmenaCisla);

    ASSERT_TRUE(locate(QStringLiteral("FB")));
    ASSERT_TRUE(logic().closeQuery(true));
    EXPECT_TRUE(logic().ZmenaRadu);
    EXPECT_TRUE(logic().ZmenaCisla);

    // Only the number of the caller's series changed, still in the editor: posted on OK.
    ASSERT_TRUE(locate(QStringLiteral("FA")));
    t().edit();
    t()[QStringLiteral("PORCISLO")].setAsString(QStringLiteral("0009"));
    ASSERT_TRUE(logic().closeQuery(true));
    EXPECT_FALSE(logic().ZmenaRadu);
    EXPECT_TRUE(logic().ZmenaCisla);
    EXPECT_EQ(t().state(), db::DsState::Browse);

    // Storno cancels a pending edit and reports nothing.
    t().edit();
    t()[QStringLiteral("PORCISLO")].setAsString(QStringLiteral("0100"));
    ASSERT_TRUE(logic().closeQuery(false));
    EXPECT_FALSE(logic().ZmenaRadu || logic().ZmenaCisla);
    EXPECT_EQ(t()[QStringLiteral("PORCISLO")].asString(), QStringLiteral("0009"));
}

TEST_F(InCislRadLogicTest, OkWithoutSeriesKeepsTheDialogOpenAndARefusedRowToo)
{
    open(QStringLiteral("MD"), 10);
    dialogs.expectExactMessage(MsgDlgType::Error, QStringLiteral("Zadajte číselný rad!"), ModalResult::OK);
    EXPECT_FALSE(logic().closeQuery(true));
    EXPECT_TRUE(logic().closeQuery(false));

    t().append();
    t()[QStringLiteral("PREFIX")].setAsString(QStringLiteral("M"));
    t()[QStringLiteral("PORCISLO")].setAsString(QStringLiteral("1"));
    dialogs.expectExactMessage(MsgDlgType::Error, QStringLiteral("Minimálna dĺžka poradového čísla musí byť 3 znaky !"),
                               ModalResult::OK);
    EXPECT_FALSE(logic().closeQuery(true));
    EXPECT_EQ(t().state(), db::DsState::Insert);
}

TEST_F(InCislRadLogicTest, VatRegimeOfIssuedInvoices)
{
    using L = shell::InCislRadLogic;
    EXPECT_EQ(L::regimesAtCreation(false), QStringList{QStringLiteral("tuzemský")});
    EXPECT_EQ(L::specifikOf(QStringLiteral("v inom štáte EU")), QStringLiteral("rDPH=1"));
    EXPECT_EQ(L::specifikOf(QStringLiteral("systém OSS / MOSS")), QStringLiteral("rDPH=2"));
    EXPECT_EQ(L::specifikOf(QStringLiteral("tuzemský")), QString());

    // Neither registered in another state nor in OSS: no list and no specifik.
    ns().MaxAktRad = 10;
    ns().AgendaCisRad = QStringLiteral("FV");
    ns().AgendaCisRadSpecif = QStringLiteral("rDPH=1");
    QStringList regimes = L::regimesAtCreation(false);
    EXPECT_FALSE(logic().show(regimes, false));
    EXPECT_TRUE(ns().AgendaCisRadSpecif.isEmpty());

    // An OSS firm gets the third regime; choosing it filters by its specifik.
    regimes = L::regimesAtCreation(true);
    EXPECT_TRUE(logic().show(regimes, true));
    EXPECT_EQ(regimes.size(), 3);
    logic().changeRegime(regimes.last());
    add(QStringLiteral("OSS"), QStringLiteral("0001"));
    EXPECT_EQ(t()[QStringLiteral("SPECIFIK")].asString(), QStringLiteral("rDPH=2"));
    logic().changeRegime(regimes.first());
    EXPECT_EQ(t().recordCount(), 0);

    // Received invoices keep the caller's specifik, other kinds lose it.
    ns().AgendaCisRad = QStringLiteral("FP");
    ns().AgendaCisRadSpecif = QStringLiteral("rDPH=1");
    logic().show(regimes, false);
    EXPECT_EQ(ns().AgendaCisRadSpecif, QStringLiteral("rDPH=1"));
    ns().AgendaCisRad = QStringLiteral("ZV");
    logic().show(regimes, false);
    EXPECT_TRUE(ns().AgendaCisRadSpecif.isEmpty());
}

TEST_F(InCislRadLogicTest, CaptionAndAccountPanelByKind)
{
    using L = shell::InCislRadLogic;
    EXPECT_EQ(L::captionSuffix(QStringLiteral("UDPV")), QStringLiteral(" - výdajové pokladničné doklady"));
    EXPECT_EQ(L::captionSuffix(QStringLiteral("PDI")), QStringLiteral(" - interné doklady"));
    EXPECT_EQ(L::captionSuffix(QStringLiteral("MD")), QStringLiteral(" - evidenčné čislo karty drobného majetku"));
    EXPECT_EQ(L::captionSuffix(QStringLiteral("FMU")), QString());
    EXPECT_TRUE(L::accountPanelShown(QStringLiteral("UDPP"), true, false));
    EXPECT_FALSE(L::accountPanelShown(QStringLiteral("UDPP"), false, false));
    EXPECT_FALSE(L::accountPanelShown(QStringLiteral("PDPP"), true, false));
    EXPECT_TRUE(L::accountPanelShown(QStringLiteral("PDPV"), true, true));
    EXPECT_FALSE(L::accountPanelShown(QStringLiteral("FV"), true, true));
}

TEST_F(InCislRadLogicTest, DialogEditsInPlaceAndChoosesByDoubleClickOnlyWhenBrowsing)
{
    ns().MaxAktRad = 10;
    ns().AgendaCisRad = QStringLiteral("FV");
    ns().SetFilterCislRady(QString());
    shell::TInCislRadForm form(dm(), dialogs);
    form.FormShow();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Číselné rady - faktúry vydané"));
    EXPECT_TRUE(ns().CisRadValid);
    EXPECT_TRUE(form.DBGrid1->readOnly());

    form.sbtnEditaciaClick();   // by code: the button goes down
    EXPECT_TRUE(form.sbtnEditacia->isChecked());
    EXPECT_FALSE(form.DBGrid1->readOnly());
    add(QStringLiteral("F"), QStringLiteral("0001"));
    form.DBGrid1DblClick();     // editing: no choice
    EXPECT_EQ(form.result(), 0);
    form.sbtnEditaciaClick();
    EXPECT_TRUE(form.DBGrid1->readOnly());

    form.Button3Click();
    EXPECT_TRUE(t()[QStringLiteral("AKTIV")].asBoolean());
    form.DBGrid1DblClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(ns().CisRadValid);
    EXPECT_TRUE(form.ZmenaRadu);
}

TEST_F(InCislRadLogicTest, SettingsWindowOpensTheDialogByName)
{
    shell::registerShellDialogs();
    ASSERT_TRUE(shell::FormRegistry::instance().hasModal(QStringLiteral("TInCislRadForm")));
    QString title;
    bool warehouseShown = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<shell::TInCislRadForm*>(QApplication::activeModalWidget());
        if (!form)
            return;
        title = form->windowTitle();
        warehouseShown = form->Panel2->isVisibleTo(form);
        form->reject();
    });
    QVariantMap args{{QStringLiteral("agenda"), QStringLiteral("SP")},
                     {QStringLiteral("maxWidth"), 10},
                     {QStringLiteral("warehouseVisible"), true},
                     {QStringLiteral("warehouse"), QStringLiteral("1")}};
    EXPECT_EQ(shell::FormRegistry::instance().showModal(QStringLiteral("TInCislRadForm"), dialogs, args),
              ModalResult::Cancel);
    EXPECT_EQ(title, QStringLiteral("Číselné rady - skladové príjemky"));
    EXPECT_TRUE(warehouseShown);
    EXPECT_EQ(ns().MaxAktRad, 10);
    EXPECT_FALSE(args.value(QStringLiteral("ZmenaRadu")).toBool());
    EXPECT_FALSE(ns().CisRadValid);
    shell::FormRegistry::instance().remove(QStringLiteral("TInCislRadForm"));
    shell::FormRegistry::instance().remove(QStringLiteral("TCKurzCelForm"));
}

}  // namespace
