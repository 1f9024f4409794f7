#include "ucteka/shell/dialogs/backuppasswordcoder.h"
#include "ucteka/shell/tests/shellfixture.h"

#include "ucteka/data/dm.h"

#include <gtest/gtest.h>

using shell::BackupPasswordCoder;
using ui::ModalResult;
using ui::MsgDlgType;

TEST(BackupPasswordCoder, CodedTextReadsBackFitsAndHidesThePassword)
{
    const QString passwords[] = {QStringLiteral("a"), QStringLiteral("Heslo123"), QStringLiteral("+-*/<=>_()"),
                                 QStringLiteral("ABCDEFGHIJabcdefghij")};   // the longest the dialog allows
    for (const QString& pw : passwords) {
        const QString coded = BackupPasswordCoder::Zakoduj(pw, BackupPasswordCoder::StoredLength);
        SCOPED_TRACE(pw.toStdString());
        EXPECT_EQ(coded.size(), BackupPasswordCoder::StoredLength);
        if (pw.size() > 4) {   // a letter or two may turn up in any text
            EXPECT_FALSE(coded.contains(pw));
        }
        EXPECT_EQ(BackupPasswordCoder::Dekoduj(coded, BackupPasswordCoder::StoredLength), pw);
        // Random filler and nonce: the same password never gives the same text twice.
        EXPECT_NE(BackupPasswordCoder::Zakoduj(pw, BackupPasswordCoder::StoredLength), coded);
    }
}

TEST(BackupPasswordCoder, EmptyDamagedOrTooLongGiveNoPassword)
{
    EXPECT_TRUE(BackupPasswordCoder::Zakoduj(QString(), 45).isEmpty());
    EXPECT_TRUE(BackupPasswordCoder::Dekoduj(QString(), 45).isEmpty());
    // A plain text in the setting is not taken as a password.
    EXPECT_TRUE(BackupPasswordCoder::Dekoduj(QStringLiteral("tajne"), 45).isEmpty());
    QString coded = BackupPasswordCoder::Zakoduj(QStringLiteral("Heslo123"), 45);
    coded[3] = coded[3] == u'A' ? u'B' : u'A';
    EXPECT_TRUE(BackupPasswordCoder::Dekoduj(coded, 45).isEmpty());
    // A form that would not fit is refused rather than cut.
    EXPECT_TRUE(BackupPasswordCoder::Zakoduj(QString(40, u'x'), 45).isEmpty());
}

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

class BackupPasswordDialog : public shelltest::ShellFixture {};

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

TEST_F(BackupPasswordDialog, SettingHoldsOnlyTheCodedForm)
{
    common::TStringCfgItem& item = *dm().cfg.cfgKodZalohyVUR;
    BackupPasswordCoder::store(item, QStringLiteral("Zaloha1"));
    EXPECT_FALSE(item.Value().contains(QStringLiteral("Zaloha1")));
    EXPECT_EQ(item.Value().size(), BackupPasswordCoder::StoredLength);
    EXPECT_EQ(BackupPasswordCoder::read(item), QStringLiteral("Zaloha1"));
    BackupPasswordCoder::store(item, QString());
    EXPECT_TRUE(item.Value().isEmpty());
}
