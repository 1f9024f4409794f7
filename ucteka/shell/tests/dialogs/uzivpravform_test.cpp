#include "ucteka/shell/dialogs/uzivpravform.h"

#include "ucteka/data/dm.h"
#include "ucteka/data/passwordcodec.h"
#include "ucteka/shell/tests/shellfixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

using ui::ModalResult;
using ui::MsgDlgType;

namespace {

class UzivPravFormTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        eva = addUser(QStringLiteral("Eva"));
        jan = addUser(QStringLiteral("Jan"));
        form = std::make_unique<shell::TUzivPravForm>();
        form->FormShow();
    }
    void TearDown() override
    {
        form.reset();
        ShellFixture::TearDown();
    }
    int addUser(const QString& login)
    {
        db::Table& u = dm().NastUziv;
        u.append();
        u[QStringLiteral("PRIHL_MENO")].setAsString(login);
        u.post();
        return int(u[QStringLiteral("ID_UZIV")].asInteger());
    }
    void select(int id)
    {
        dm().NastUziv.locate(QStringLiteral("ID_UZIV"), db::Value(qint64(id)));
        QCoreApplication::processEvents();
    }
    const TProperNode* node(const QString& code) { return form->rightsTree().RightsNodeByCode(code); }
    int storedRows(int user)
    {
        db::Table& r = dm().PravUziv;
        const bool filtered = r.filtered();
        r.setFiltered(false);
        int n = 0;
        for (r.first(); !r.eof(); r.next())
            n += r[QStringLiteral("ID_UZIV")].asInteger() == user;
        r.setFiltered(filtered);
        return n;
    }

    int eva = 0;
    int jan = 0;
    std::unique_ptr<shell::TUzivPravForm> form;
};

TEST_F(UzivPravFormTest, AdministratorRowEmptiesTheTreeAndLocksTheRightsButtons)
{
    select(eva);
    EXPECT_GT(form->rightsTree().count(), 0);
    select(1);
    EXPECT_EQ(form->rightsTree().count(), 0);
    for (const char* b : {"btnEditUziv", "btnEditPass", "btnDelUziv", "btnKopiaprav", "btnNastPrav", "btnAktualizuj"})
        EXPECT_FALSE(form->findChild<QPushButton*>(QString::fromLatin1(b))->isEnabled()) << b;
    EXPECT_TRUE(form->findChild<QPushButton*>(QStringLiteral("btnHeslo"))->isEnabled());
}

TEST_F(UzivPravFormTest, RightsTreeStates)
{
    select(eva);
    const TProperNode* root = node(QStringLiteral("SK/SP"));
    const TProperNode* child = node(QStringLiteral("SKL_NUL"));
    ASSERT_TRUE(root && child);
    // A user without rows: tops denied and changeable, everything under them inactive.
    EXPECT_EQ(root->StateIcon, 1);
    EXPECT_EQ(child->StateIcon, 3);

    // An inactive node cannot be allowed by key or menu.
    form->selectNode(child->AbsoluteIndex);
    form->trvPravoKeyDown(Qt::Key_1, Qt::NoModifier);
    EXPECT_EQ(child->StateIcon, 3);
    // Keypad digits do nothing.
    form->selectNode(root->AbsoluteIndex);
    form->trvPravoKeyDown(Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(root->StateIcon, 1);
    // Allowing a node allows all under it; denying makes them inactive again.
    form->trvPravoKeyDown(Qt::Key_1, Qt::NoModifier);
    EXPECT_EQ(root->StateIcon, 2);
    EXPECT_EQ(child->StateIcon, 2);
    form->sbtnZakazClick();
    EXPECT_EQ(root->StateIcon, 1);
    EXPECT_EQ(child->StateIcon, 3);
    // A click on the state image cycles; a click beside it changes nothing.
    form->trvPravoClick(false);
    EXPECT_EQ(root->StateIcon, 1);
    form->trvPravoClick(true);
    EXPECT_EQ(root->StateIcon, root->Prezeranie ? 4 : 2);

    // View only is never set on a right that does not offer it, neither by key nor by profile.
    form->pmiPovolAllClick();
    for (int i = 0; i < form->rightsTree().count(); ++i) {
        const TProperNode* n = form->rightsTree().RightsNodeByIndex(i);
        if (n->Prezeranie)
            continue;
        form->selectNode(i);
        form->trvPravoKeyDown(Qt::Key_2, Qt::NoModifier);
        EXPECT_EQ(n->StateIcon, 2) << n->TypPrava.toStdString();
    }
    auto* profiles = form->findChild<QComboBox*>(QStringLiteral("cbxTypPrav"));
    ASSERT_TRUE(profiles);
    ASSERT_EQ(profiles->count(), 5);
    profiles->setCurrentIndex(2);
    form->btnAktualizujClick();
    for (int i = 0; i < form->rightsTree().count(); ++i) {
        const TProperNode* n = form->rightsTree().RightsNodeByIndex(i);
        EXPECT_TRUE(n->Prezeranie || n->StateIcon != 4) << n->TypPrava.toStdString();
    }
}

TEST_F(UzivPravFormTest, ChangedRightsAreAskedForOnUserChangeAndOnOk)
{
    select(eva);
    form->selectNode(node(QStringLiteral("SK/SP"))->AbsoluteIndex);
    form->trvPravoKeyDown(Qt::Key_1, Qt::NoModifier);
    ASSERT_TRUE(form->rightsTree().rightsChanged());
    dialogs.expectMessage(MsgDlgType::Warning, QStringLiteral("Nastavenie práv užívateľa bolo zmenené!"), ModalResult::Yes);
    select(jan);
    EXPECT_GT(storedRows(eva), 0);
    EXPECT_EQ(storedRows(jan), 0);
    EXPECT_EQ(form->Akt_Uziv(), jan);

    form->selectNode(node(QStringLiteral("SK/SP"))->AbsoluteIndex);
    form->trvPravoKeyDown(Qt::Key_1, Qt::NoModifier);
    dialogs.expectMessage(MsgDlgType::Warning, QStringLiteral("Chcete zmeny uložiť?"), ModalResult::No);
    form->done(QDialog::Accepted);
    EXPECT_EQ(storedRows(jan), 0);
    // The rights table follows the logged-in user again.
    EXPECT_EQ(dm().PravUziv.filter(), QStringLiteral("ID_UZIV ='1' "));
}

TEST_F(UzivPravFormTest, CopyingRights)
{
    select(eva);
    dialogs.expectMessage(MsgDlgType::Warning, QStringLiteral("Neboli skopírované žiadne práva užívateľa!"), ModalResult::OK);
    form->btnNastPravClick();
    form->btnKopiapravClick();
    dialogs.expectMessage(MsgDlgType::Warning, QStringLiteral("Nie je možné kopírovať práva na toho istého uživateľa!"),
                          ModalResult::OK);
    form->btnNastPravClick();
    EXPECT_FALSE(form->rightsTree().rightsChanged());

    form->pmiPovolAllClick();
    form->btnUlozPravaClick();
    const int evaRows = storedRows(eva);
    ASSERT_GT(evaRows, 0);
    select(jan);
    form->btnNastPravClick();
    EXPECT_TRUE(form->rightsTree().rightsChanged());
    EXPECT_EQ(node(QStringLiteral("SK/SP"))->StateIcon, 2);
    EXPECT_EQ(storedRows(jan), 0);   // only a save makes them Jan's
    form->btnUlozPravaClick();
    EXPECT_EQ(storedRows(jan), evaRows);
    EXPECT_EQ(dm().PravUziv.filter(), QStringLiteral("ID_UZIV ='%1' ").arg(jan));
}

TEST_F(UzivPravFormTest, DeletedUsersRightsRowsAreGone)
{
    select(eva);
    form->pmiPovolAllClick();
    form->btnUlozPravaClick();
    ASSERT_GT(storedRows(eva), 0);
    form->pmiZakazAllClick();   // unsaved changes of the user who goes are not asked for
    form->btnDelUzivClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(storedRows(eva), 0);
    EXPECT_FALSE(dm().NastUziv.locate(QStringLiteral("ID_UZIV"), db::Value(qint64(eva))));
}

TEST_F(UzivPravFormTest, UserWithoutPasswordIsAskedOnlyForTheNewOne)
{
    select(eva);
    dialogs.expectPassword(QStringLiteral("Zadajte nové heslo:"), QStringLiteral("heslo"))
        .expectPassword(QStringLiteral("Potvrďte heslo:"), QStringLiteral("heslo"));
    form->btnEditPassClick();
    const QString stored = dm().NastUziv[QStringLiteral("HESLO")].asString();
    EXPECT_NE(stored, QStringLiteral("heslo"));
    EXPECT_TRUE(data::PasswordCodec::matches(stored, QStringLiteral("heslo")));

    // The main password: both records saved, the list back on the logged-in user.
    dialogs.expectPassword(QStringLiteral("Zadajte nové heslo:"), QStringLiteral("hlavne"))
        .expectPassword(QStringLiteral("Potvrďte heslo:"), QStringLiteral("hlavne"));
    form->btnHesloClick();
    EXPECT_EQ(dm().FirNast.state(), db::DsState::Browse);
    EXPECT_EQ(dm().NastUziv[QStringLiteral("ID_UZIV")].asInteger(), dm().Aktual_Id_Uziv);
    EXPECT_TRUE(data::PasswordCodec::matches(dm().NastUziv[QStringLiteral("HESLO")].asString(), QStringLiteral("hlavne")));
    // The old main password may be typed with up to 12 characters: a longer answer is cut.
    dialogs.expectPassword(QStringLiteral("Zadajte staré heslo:"), QStringLiteral("hlavne"))
        .expectPassword(QStringLiteral("Zadajte nové heslo:"), QStringLiteral("x"))
        .expectPassword(QStringLiteral("Potvrďte heslo:"), QStringLiteral("y"))
        .expectMessage(MsgDlgType::Error, QStringLiteral("Zle zadané heslo!"), ModalResult::OK);
    form->btnHesloClick();
    EXPECT_TRUE(data::PasswordCodec::matches(dm().FirNast[QStringLiteral("HLHESLO")].asString(), QStringLiteral("hlavne")));
}

}  // namespace
