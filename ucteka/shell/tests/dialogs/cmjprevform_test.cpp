#include "ucteka/shell/dialogs/cmjprevform.h"
#include "ucteka/shell/dialogs/ctransakform.h"

#include "ucteka/core/dmspol.h"
#include "ucteka/core/programpaths.h"
#include "ucteka/data/dm.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "ucteka/shell/dialogs/shelldialogs.h"
#include "ucteka/shell/formregistry.h"

#include "db/dberror.h"
#include "ui/dbgrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

using ui::ModalResult;
using ui::MsgDlgType;

namespace {

class CodebookDialogsTest : public shelltest::ShellFixture {
protected:
    std::unique_ptr<TDMSpol> makeSpol(bool czech)
    {
        return std::make_unique<TDMSpol>(dm().session(), dm().paths().DataFolderPath(-2), dialogs, czech,
                                         [] { return true; });
    }
    void addConversion(TDMSpol& spol, const char* from, double n1, const char* to, double n2)
    {
        db::Table& t = spol.MJKonver;
        t.append();
        t[QStringLiteral("POCMJ1")].setAsFloat(n1);
        t[QStringLiteral("MJ1")].setAsString(QString::fromLatin1(from));
        t[QStringLiteral("POCJEDNMJ")].setAsFloat(n2);
        t[QStringLiteral("JEDNMJ")].setAsString(QString::fromLatin1(to));
        t.post();
    }
};

TEST_F(CodebookDialogsTest, UnitConversionsOpenInBrowseModeWhereDeleteDoesNothing)
{
    auto spol = makeSpol(false);
    shell::TCMJPrevForm form(*spol);
    form.FormShow();
    db::Table& t = spol->MJKonver;
    ASSERT_TRUE(t.active());
    EXPECT_FALSE(form.editing());
    EXPECT_FALSE(form.btnInstDbf->isVisibleTo(&form));
    while (!t.isEmpty()) {
        t.first();
        t.remove();
    }
    addConversion(*spol, "KG", 1, "G", 1000);

    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    QCoreApplication::sendEvent(form.DBGrid1, &del);
    EXPECT_EQ(t.recordCount(), 1);

    // The reverse pair is the same conversion.
    dialogs.expectExactMessage(MsgDlgType::Error, QStringLiteral("Prevodný zápis už v tabuľke existuje!"),
                               ModalResult::OK);
    EXPECT_ANY_THROW(addConversion(*spol, "G", 1000, "KG", 1));
    t.cancel();
    EXPECT_EQ(t.recordCount(), 1);

    form.sbtnEditClick();
    EXPECT_TRUE(form.editing());
    EXPECT_TRUE(form.btnInstDbf->isVisibleTo(&form));
    form.sbtnEditClick();
    form.DBGrid1DblClick();   // browsing: the window chooses
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(CodebookDialogsTest, TransactionKindsFilterOnlyInTheCzechVariant)
{
    auto sk = makeSpol(false);
    {
        shell::TCTransakForm form(*sk, false);
        EXPECT_TRUE(form.sbtnAktivne->isHidden());
        EXPECT_FALSE(form.btnInstDbf->isVisibleTo(&form));
    }
    auto cz = makeSpol(true);
    shell::TCTransakForm form(*cz, true);
    EXPECT_TRUE(form.sbtnAktivne->isChecked());
    EXPECT_TRUE(cz->Transakce.filtered());
    form.sbtnAktivneClick();   // by code: released, every kind listed
    EXPECT_FALSE(form.sbtnAktivne->isChecked());
    EXPECT_FALSE(cz->Transakce.filtered());
    form.sbtnAktivneClick();
    EXPECT_TRUE(cz->Transakce.filtered());
    form.sbtnEditClick();
    EXPECT_FALSE(form.btnInstDbf->isVisibleTo(&form));
}

TEST_F(CodebookDialogsTest, StockPageOpensTheTransactionKindsAsAChooser)
{
    auto spol = makeSpol(false);
    shell::registerSharedCodebookDialogs(*spol, false);
    db::Table& t = spol->Transakce;
    if (!t.active())
        t.open();
    t.appendRecord({db::Value(QStringLiteral("11")), db::Value(QStringLiteral("Kúpa")), db::Value(QString())});
    QTimer::singleShot(0, [] {
        if (auto* form = qobject_cast<shell::TCTransakForm*>(QApplication::activeModalWidget())) {
            form->dataSet().locate(QStringLiteral("KOD"), db::Value(QStringLiteral("11")));
            form->accept();
        }
    });
    QVariantMap args;
    EXPECT_EQ(shell::FormRegistry::instance().showModal(QStringLiteral("TCTransakForm"), dialogs, args), ModalResult::OK);
    EXPECT_EQ(args.value(QStringLiteral("KOD")).toString(), QStringLiteral("11"));
    shell::FormRegistry::instance().remove(QStringLiteral("TCTransakForm"));
    shell::FormRegistry::instance().remove(QStringLiteral("TCMJPrevForm"));
}

}  // namespace
