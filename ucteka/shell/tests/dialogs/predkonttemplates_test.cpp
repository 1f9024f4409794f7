#include "ucteka/shell/dialogs/pendepredkontform.h"
#include "ucteka/shell/dialogs/predkontform.h"
#include "ucteka/shell/dialogs/predkonttemplates.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "ucteka/core/programpaths.h"
#include "ucteka/data/dm.h"

#include "db/database.h"
#include "db/field.h"
#include "db/table.h"

#include <QPushButton>
#include <gtest/gtest.h>

using shell::PredkontTemplates;
using Kind = PredkontTemplates::Kind;

class PredkontTemplatesTest : public shelltest::ShellFixture {
protected:
    // Rows (user, number, text, valid) appended to a templates table of a folder.
    static void addRows(const QString& folder, Kind kind, const std::vector<std::tuple<int, QString, QString, bool>>& rows)
    {
        db::Database database(nullptr, folder);
        db::Table t(&database, PredkontTemplates::tableName(kind));
        t.open();
        for (const auto& [user, poradie, text, valid] : rows) {
            t.append();
            t[QStringLiteral("USERID")].setAsInteger(user);
            t[QStringLiteral("PORADIE")].setAsString(poradie);
            t[QStringLiteral("TEXT")].setAsString(text);
            t[QStringLiteral("PLATNOST")].setAsBoolean(valid);
            t.post();
        }
    }
    static QStringList texts(db::Table& t)
    {
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t[QStringLiteral("TEXT")].asString().trimmed();
        return out;
    }
    QString data00() { return ctx().paths->DataFolderPath(core::ProgramPaths::Data00); }
    QString firm() { return ctx().paths->DataFolderPath(core::ProgramPaths::CurrentFirm); }
};

TEST_F(PredkontTemplatesTest, InstallReplacesOnlyTheUsersOwnTemplates)
{
    addRows(data00(), Kind::DoubleEntry, {{0, QStringLiteral("001"), QStringLiteral("Tržba"), true},
                                          {0, QStringLiteral("002"), QStringLiteral("Nákup"), false}});
    addRows(firm(), Kind::DoubleEntry, {{1, QStringLiteral("001"), QStringLiteral("upravená"), true},
                                        {1, QStringLiteral("007"), QStringLiteral("vlastná"), true},
                                        {2, QStringLiteral("001"), QStringLiteral("iného"), true}});
    shell::TPredkontForm form;
    EXPECT_EQ(texts(form.table()), (QStringList{QStringLiteral("upravená"), QStringLiteral("vlastná")}));
    dialogs.expectMessage(ui::MsgDlgType::Confirmation, QStringLiteral("prepísaniu predkontácií"), ui::ModalResult::Yes);
    form.btnNainstalovatClick();
    EXPECT_EQ(texts(form.table()), (QStringList{QStringLiteral("Tržba"), QStringLiteral("Nákup")}));
    form.done(QDialog::Rejected);

    form.table().setFilter(QStringLiteral("USERID = 2"));
    form.table().setFiltered(true);
    EXPECT_EQ(texts(form.table()), QStringList{QStringLiteral("iného")});
}

TEST_F(PredkontTemplatesTest, CashJournalListsValidOnlyAndActivateFlips)
{
    reopen(common::CountryVariant::Slovak, QStringLiteral("J"));
    addRows(data00(), Kind::CashJournal, {{0, QStringLiteral("001"), QStringLiteral("platná"), true},
                                          {0, QStringLiteral("002"), QStringLiteral("stará"), false}});
    shell::TPenDePredKontForm form;
    dialogs.expectMessage(ui::MsgDlgType::Confirmation, QStringLiteral("prepísaniu predkontácií"), ui::ModalResult::Yes);
    form.btnNainstalovatClick();
    EXPECT_EQ(texts(form.table()), QStringList{QStringLiteral("platná")});

    form.table().first();
    const bool before = form.table()[QStringLiteral("AKTIVNE")].asBoolean();
    form.btnAktivClick();
    EXPECT_NE(form.table()[QStringLiteral("AKTIVNE")].asBoolean(), before);
    form.btnAktivClick();
    EXPECT_EQ(form.table()[QStringLiteral("AKTIVNE")].asBoolean(), before);

    // Declining the question leaves everything as it was.
    dialogs.expectMessage(ui::MsgDlgType::Confirmation, QStringLiteral("prepísaniu predkontácií"), ui::ModalResult::No);
    form.btnNainstalovatClick();
    EXPECT_EQ(texts(form.table()), QStringList{QStringLiteral("platná")});
}

TEST(PredkontTemplates, CaptionAndFilters)
{
    EXPECT_EQ(PredkontTemplates::caption(QStringLiteral("Predkontácie"), 1, QString(), QStringLiteral(" ")),
              QStringLiteral("Predkontácie užívateľa : Správca"));
    EXPECT_EQ(PredkontTemplates::caption(QStringLiteral("Predkontácie"), 2, QStringLiteral("Ján"), QStringLiteral("Novák")),
              QStringLiteral("Predkontácie užívateľa : Ján Novák"));
    EXPECT_EQ(PredkontTemplates::filter(Kind::CashJournal, 3), QStringLiteral("USERID = 3 AND PLATNOST = TRUE"));
    EXPECT_EQ(PredkontTemplates::filter(Kind::CashJournal, 3, true), QStringLiteral("USERID = 3"));
    EXPECT_EQ(PredkontTemplates::filter(Kind::DoubleEntry, 3), QStringLiteral("USERID = 3"));
}
