#include "ucteka/shell/settings/pristupsettingspage.h"

#include "ucteka/data/dm.h"
#include "ucteka/data/passwordcodec.h"
#include "ucteka/data/passwordowners.h"
#include "ucteka/shell/dialogs/eduserform.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "db/datasource.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using testsupport::ScriptedDialogs;
using ui::ModalResult;
using ui::MsgDlgType;

namespace {

class PristupSettingsPageTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        users.setDataSet(&dm().NastUziv);
        sc.dm = &dm();
        sc.dialogs = &dialogs;
        sc.shell = &ctx();
        sc.NastUziv = &users;
        page = std::make_unique<shell::PristupSettingsPage>(sc);
    }
    void TearDown() override
    {
        page.reset();
        ShellFixture::TearDown();
    }

    int addUser(const QString& login, const QString& password, const QString& permissions)
    {
        db::Table& u = dm().NastUziv;
        u.append();
        u[QStringLiteral("PRIHL_MENO")].setAsString(login);
        u[QStringLiteral("HESLO")].setAsString(data::PasswordCodec::storePassword(password));
        u[QStringLiteral("POVOLENIA")].setAsString(permissions);
        u.post();
        return int(u[QStringLiteral("ID_UZIV")].asInteger());
    }
    void select(int id)
    {
        dm().NastUziv.locate(QStringLiteral("ID_UZIV"), db::Value(qint64(id)));
        QCoreApplication::processEvents();   // the queued notice of the users table
    }
    QPushButton* button(const char* name) { return page->findChild<QPushButton*>(QString::fromLatin1(name)); }
    QListWidget* list() { return page->findChild<QListWidget*>(QStringLiteral("lbPovolenia")); }

    db::DataSource users;
    shell::SettingsContext sc;
    std::unique_ptr<shell::PristupSettingsPage> page;
};

TEST_F(PristupSettingsPageTest, UserRowShowsItsPermissionsAndTheAdministratorRowNone)
{
    const int user = addUser(QStringLiteral("Eva"), QStringLiteral("eva"), QStringLiteral("  42 151"));
    page->enterPage();
    select(user);
    ASSERT_EQ(list()->count(), 2);
    EXPECT_TRUE(list()->item(0)->text().startsWith(QStringLiteral("Vydané faktúry")));
    EXPECT_TRUE(list()->item(0)->text().endsWith(QStringLiteral(" - úplný prístup")));
    EXPECT_TRUE(list()->item(1)->text().endsWith(QStringLiteral(" - iba čítanie")));
    EXPECT_TRUE(button("btnZmazUziv")->isEnabled());

    select(1);
    EXPECT_EQ(list()->count(), 0);
    EXPECT_TRUE(sc.permissionString.isEmpty());
    for (const char* b : {"btnZmenHeslo", "btnZmazUziv", "btnUlozZmeny"})
        EXPECT_FALSE(button(b)->isEnabled()) << b;
    // The administrator's row is never deleted.
    page->btnZmazUzivClick();
    EXPECT_TRUE(dm().NastUziv.locate(QStringLiteral("ID_UZIV"), db::Value(qint64(1))));
}

TEST_F(PristupSettingsPageTest, PermissionEditsReachTheRowOnOk)
{
    const int user = addUser(QStringLiteral("Eva"), QString(), QStringLiteral("  42"));
    page->enterPage();
    select(user);
    auto* agenda = page->findChild<QComboBox*>(QStringLiteral("cbAgenda"));
    auto* access = page->findChild<QComboBox*>(QStringLiteral("cbPristup"));
    agenda->setCurrentIndex(agenda->findData(int(agSK)));
    access->setCurrentIndex(1);
    page->cbAgendaChange();
    ASSERT_TRUE(button("btnPridaj")->isEnabled());
    page->btnPridajClick();
    EXPECT_TRUE(sc.rightsChanged);
    EXPECT_FALSE(button("btnPridaj")->isEnabled());
    // Adding again for the same agenda changes nothing.
    page->btnPridajClick();
    EXPECT_EQ(sc.permissionString, QStringLiteral("  42 151"));

    dm().NastUziv.post();   // the window's save of the tables
    page->afterClose(true);
    EXPECT_FALSE(sc.rightsChanged);
    select(user);
    EXPECT_EQ(dm().NastUziv[QStringLiteral("POVOLENIA")].asString(), QStringLiteral("  42 151"));
}

TEST_F(PristupSettingsPageTest, DeletedUserTakesHisStoredRightsAlong)
{
    const int user = addUser(QStringLiteral("Eva"), QString(), QString());
    dm().PravUziv.setFiltered(false);
    dm().PravUziv.appendRecord({db::Value(qint64(user)), db::Value(QStringLiteral("FV_DEL")), db::Value(qint64(1))});
    page->enterPage();
    select(user);
    page->btnZmazUzivClick();
    EXPECT_FALSE(dm().NastUziv.locate(QStringLiteral("ID_UZIV"), db::Value(qint64(user))));
    dm().PravUziv.setFiltered(false);
    EXPECT_FALSE(dm().PravUziv.locate(QStringLiteral("ID_UZIV"), db::Value(qint64(user))));
}

TEST_F(PristupSettingsPageTest, MainPasswordIsStoredForFirmAndAdministratorNeverInClear)
{
    const int user = addUser(QStringLiteral("Eva"), QString(), QString());
    select(user);
    dialogs.expectPassword(QStringLiteral("Zadajte nové heslo:"), QStringLiteral("Tajne12345"))
        .expectPassword(QStringLiteral("Potvrďte heslo:"), QStringLiteral("Tajne12345"));
    page->btnHlHesloClick();
    // Moving back to Eva's row posted the administrator's row; the firm's record is saved on close.
    EXPECT_EQ(dm().NastUziv[QStringLiteral("ID_UZIV")].asInteger(), user);
    dm().FirNast.post();
    const QString firm = dm().FirNast[QStringLiteral("HLHESLO")].asString();
    EXPECT_TRUE(data::PasswordCodec::isDigest(firm));
    EXPECT_TRUE(data::PasswordCodec::matches(firm, QStringLiteral("Tajne12345")));
    ASSERT_TRUE(dm().NastUziv.locate(QStringLiteral("ID_UZIV"), db::Value(qint64(1))));
    const QString admin = dm().NastUziv[QStringLiteral("HESLO")].asString();
    EXPECT_FALSE(admin.contains(QStringLiteral("Tajne")));
    EXPECT_TRUE(data::PasswordCodec::matches(admin, QStringLiteral("Tajne12345")));

    // A wrong old password changes nothing.
    dialogs.expectPassword(QStringLiteral("Zadajte staré heslo:"), QStringLiteral("ine"))
        .expectMessage(MsgDlgType::Error, QStringLiteral("Zle zadané heslo!"), ModalResult::OK);
    page->btnHlHesloClick();
    EXPECT_EQ(dm().FirNast[QStringLiteral("HLHESLO")].asString(), firm);
}

TEST_F(PristupSettingsPageTest, UserPasswordNeedsTheOldOneOrTheMainOne)
{
    const int user = addUser(QStringLiteral("Eva"), QStringLiteral("stare"), QString());
    select(user);
    const QString before = dm().NastUziv[QStringLiteral("HESLO")].asString();
    dialogs.expectPassword(QStringLiteral("Zadajte staré heslo:"), QStringLiteral("zle"))
        .expectMessage(MsgDlgType::Error, QStringLiteral("Zle zadané heslo!"), ModalResult::OK);
    page->btnZmenHesloClick();
    EXPECT_EQ(dm().NastUziv[QStringLiteral("HESLO")].asString(), before);

    dialogs.expectPassword(QStringLiteral("Zadajte staré heslo:"), QStringLiteral("stare"))
        .expectPassword(QStringLiteral("Zadajte nové heslo:"), QStringLiteral("nove"))
        .expectPassword(QStringLiteral("Potvrďte heslo:"), QStringLiteral("nove"));
    page->btnZmenHesloClick();
    EXPECT_EQ(dm().NastUziv.state(), db::DsState::Browse);   // posted at once
    EXPECT_TRUE(data::PasswordCodec::matches(dm().NastUziv[QStringLiteral("HESLO")].asString(), QStringLiteral("nove")));
}

// The login finds the user by the password: one user's password cannot be another's.
TEST_F(PristupSettingsPageTest, APasswordOfAnotherUserIsRefused)
{
    const QString taken = QString::fromUtf8(data::PasswordOwners::TakenMessage);
    const int eva = addUser(QStringLiteral("Eva"), QStringLiteral("eva1"), QString());
    addUser(QStringLiteral("Jan"), QStringLiteral("jan1"), QString());
    dm().FirNast.edit();
    dm().FirNast[QStringLiteral("HLHESLO")].setText(QStringLiteral("hlavne"));
    dm().FirNast.post();

    select(eva);
    const QString before = dm().NastUziv[QStringLiteral("HESLO")].asString();
    for (const char* other : {"jan1", "hlavne"}) {
        SCOPED_TRACE(other);
        dialogs.expectPassword(QStringLiteral("Zadajte staré heslo:"), QStringLiteral("eva1"))
            .expectPassword(QStringLiteral("Zadajte nové heslo:"), QString::fromLatin1(other))
            .expectPassword(QStringLiteral("Potvrďte heslo:"), QString::fromLatin1(other))
            .expectExactMessage(MsgDlgType::Error, taken, ModalResult::OK);
        page->btnZmenHesloClick();
        EXPECT_EQ(dm().NastUziv[QStringLiteral("HESLO")].asString(), before);
    }
    // Her own password again is no one else's.
    dialogs.expectPassword(QStringLiteral("Zadajte staré heslo:"), QStringLiteral("eva1"))
        .expectPassword(QStringLiteral("Zadajte nové heslo:"), QStringLiteral("eva1"))
        .expectPassword(QStringLiteral("Potvrďte heslo:"), QStringLiteral("eva1"));
    page->btnZmenHesloClick();
    EXPECT_NE(dm().NastUziv[QStringLiteral("HESLO")].asString(), before);

    const QString main = dm().FirNast[QStringLiteral("HLHESLO")].asString();
    dialogs.expectPassword(QStringLiteral("Zadajte staré heslo:"), QStringLiteral("hlavne"))
        .expectPassword(QStringLiteral("Zadajte nové heslo:"), QStringLiteral("jan1"))
        .expectPassword(QStringLiteral("Potvrďte heslo:"), QStringLiteral("jan1"))
        .expectExactMessage(MsgDlgType::Error, taken, ModalResult::OK);
    page->btnHlHesloClick();
    EXPECT_EQ(dm().FirNast[QStringLiteral("HLHESLO")].asString(), main);

    const int count = dm().NastUziv.recordCount();
    page->editorRunner = [&](shell::TEdUserForm& ed) {
        ed.findChild<QLineEdit*>(QStringLiteral("HESLO"))->setText(QStringLiteral("jan1"));
        ed.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("jan1"));
        dialogs.expectExactMessage(MsgDlgType::Error, taken, ModalResult::OK);
        ed.OkBtnClick();
        ed.reject();
        return ed.result();
    };
    page->btnNovyUzivClick();
    EXPECT_EQ(dm().NastUziv.recordCount(), count);
}

TEST_F(PristupSettingsPageTest, NewUserPasswordMustBeConfirmedAndIsStoredCoded)
{
    const int before = dm().NastUziv.recordCount();
    page->editorRunner = [&](shell::TEdUserForm& ed) {
        ed.findChild<QLineEdit*>(QStringLiteral("HESLO"))->setText(QStringLiteral("abc"));
        ed.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("abd"));
        dialogs.expectMessage(MsgDlgType::Error, QStringLiteral("Zadané heslo nebolo potvrdené !"), ModalResult::OK);
        ed.OkBtnClick();
        EXPECT_TRUE(ed.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text().isEmpty());
        ed.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("abc"));
        dm().NastUziv[QStringLiteral("PRIHL_MENO")].setAsString(QStringLiteral("Novy"));
        ed.OkBtnClick();
        return ed.result();
    };
    page->btnNovyUzivClick();
    EXPECT_EQ(dm().NastUziv.recordCount(), before + 1);
    ASSERT_TRUE(dm().NastUziv.locate(QStringLiteral("PRIHL_MENO"), db::Value(QStringLiteral("Novy"))));
    const QString stored = dm().NastUziv[QStringLiteral("HESLO")].asString();
    EXPECT_NE(stored, QStringLiteral("abc"));
    EXPECT_TRUE(data::PasswordCodec::matches(stored, QStringLiteral("abc")));
}

}  // namespace
