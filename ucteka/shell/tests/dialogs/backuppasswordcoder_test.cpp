#include "ucteka/shell/dialogs/backuppasswordcoder.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "ucteka/data/dm.h"

#include <gtest/gtest.h>

using shell::BackupPasswordCoder;
using ui::ModalResult;
using ui::MsgDlgType;

TEST(BackupPasswordCoder, ShiftSubstitutionRoundTrip)
{
    const QString text = QStringLiteral("Abc09+-*/<=>_() ž");
    for (int shift : {0, 1, 7, 73, -5}) {
        const QString coded = BackupPasswordCoder::Zakoduj_retazec(text, shift, 3);
        EXPECT_EQ(BackupPasswordCoder::Dekoduj_retazec(coded, shift, 3), text) << shift;
    }
    EXPECT_NE(BackupPasswordCoder::Zakoduj_retazec(QStringLiteral("Abc"), 1, 0), QStringLiteral("Abc"));
    // Characters outside the alphabet stay as they are.
    EXPECT_EQ(BackupPasswordCoder::Prekoduj_Znak(u'ž', 5, true), QChar(u'ž'));
}

// The protected form needs the installation's key, which the fixture's program folder holds.
class BackupPasswordDialog : public shelltest::ShellFixture {};

TEST_F(BackupPasswordDialog, CodedTextReadsBackFitsAndHidesThePassword)
{
    const QString passwords[] = {QStringLiteral("a"), QStringLiteral("Heslo123"), QStringLiteral("+-*/<=>_()"),
                                 QStringLiteral("ABCDEFGHIJabcdefghij")};   // the longest the dialog allows
    for (const QString& pw : passwords) {
        const QString coded = BackupPasswordCoder::Zakoduj(pw, BackupPasswordCoder::CodedLength);
        SCOPED_TRACE(pw.toStdString());
        EXPECT_EQ(coded.size(), BackupPasswordCoder::CodedLength);
        if (pw.size() > 4) {   // a letter or two may turn up in any text
            EXPECT_FALSE(coded.contains(pw));
        }
        EXPECT_EQ(BackupPasswordCoder::Dekoduj(coded, BackupPasswordCoder::CodedLength), pw);
        // Random filler and nonce: the same password never gives the same text twice.
        EXPECT_NE(BackupPasswordCoder::Zakoduj(pw, BackupPasswordCoder::CodedLength), coded);
    }
}

TEST_F(BackupPasswordDialog, EmptyDamagedOrTooLongGiveNoPassword)
{
    const int n = BackupPasswordCoder::CodedLength;
    EXPECT_TRUE(BackupPasswordCoder::Zakoduj(QString(), n).isEmpty());
    EXPECT_TRUE(BackupPasswordCoder::Dekoduj(QString(), n).isEmpty());
    // A plain text in the setting is not taken as a password.
    EXPECT_TRUE(BackupPasswordCoder::Dekoduj(QStringLiteral("tajne"), n).isEmpty());
    QString coded = BackupPasswordCoder::Zakoduj(QStringLiteral("Heslo123"), n);
    coded[8] = coded[8] == u'A' ? u'B' : u'A';
    EXPECT_TRUE(BackupPasswordCoder::Dekoduj(coded, n).isEmpty());
    // A form that would not fit is refused rather than cut.
    EXPECT_TRUE(BackupPasswordCoder::Zakoduj(QStringLiteral("Heslo123"), 45).isEmpty());
}

TEST_F(BackupPasswordDialog, AgreeingEntriesGivePasswordOthersNone)
{
    dialogs.expectPassword(QStringLiteral("Zadajte &heslo"), QStringLiteral("Zaloha1"))
        .expectPassword(QStringLiteral("Potvrďte &heslo"), QStringLiteral("Zaloha1"));
    EXPECT_EQ(BackupPasswordCoder::GetPassword(dialogs), QStringLiteral("Zaloha1"));

    dialogs.expectPassword(QStringLiteral("Zadajte &heslo"), QStringLiteral("Zaloha1"))
        .expectPassword(QStringLiteral("Potvrďte &heslo"), QStringLiteral("Zaloha2"))
        .expectExactMessage(MsgDlgType::Error, QStringLiteral("Nesprávne heslo !"), ModalResult::OK);
    EXPECT_TRUE(BackupPasswordCoder::GetPassword(dialogs).isEmpty());

    dialogs.expectPassword(QStringLiteral("Zadajte &heslo"), std::nullopt);
    EXPECT_TRUE(BackupPasswordCoder::GetPassword(dialogs).isEmpty());

    dialogs.expectPassword(QStringLiteral("Zadajte &heslo"), QStringLiteral("Zaloha1"))
        .expectPassword(QStringLiteral("Potvrďte &heslo"), std::nullopt)
        .expectExactMessage(MsgDlgType::Error, QStringLiteral("Nesprávne heslo !"), ModalResult::OK);
    EXPECT_TRUE(BackupPasswordCoder::GetPassword(dialogs).isEmpty());

    // A password the backup dialog could not take would not fit the setting.
    dialogs.expectPassword(QStringLiteral("Zadajte &heslo"), QStringLiteral("heslo s medzerou"))
        .expectPassword(QStringLiteral("Potvrďte &heslo"), QStringLiteral("heslo s medzerou"))
        .expectMessage(MsgDlgType::Error, QStringLiteral("Heslo môže obsahovať"), ModalResult::OK);
    EXPECT_TRUE(BackupPasswordCoder::GetPassword(dialogs).isEmpty());
}

TEST_F(BackupPasswordDialog, SettingHoldsOnlyTheProtectedFormOfOneLength)
{
    data::SecretCfgItem& item = *dm().cfg.cfgKodZalohyVUR;
    BackupPasswordCoder::store(item, QStringLiteral("Zaloha1"));
    const QString held = item.text();
    EXPECT_TRUE(data::SecretCfgItem::isProtected(held));
    EXPECT_FALSE(held.contains(QStringLiteral("Zaloha1")));
    EXPECT_EQ(BackupPasswordCoder::read(item), QStringLiteral("Zaloha1"));
    // The length of the password does not show.
    BackupPasswordCoder::store(item, QStringLiteral("ABCDEFGHIJabcdefghij"));
    EXPECT_EQ(item.text().size(), held.size());
    BackupPasswordCoder::store(item, QString());
    EXPECT_TRUE(item.text().isEmpty());
    EXPECT_TRUE(BackupPasswordCoder::read(item).isEmpty());
}
