// The installation's key file and the sealing of secrets under it.

#include "ucteka/core/installationkey.h"
#include "ucteka/core/secretbox.h"

#include "common/cfgitem.h"
#include "tests/support/filemode.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using core::InstallationKey;
using core::SecretBox;

namespace {


}  // namespace

TEST(InstallationKey, MadeOnceInTheSharedFolderClosedToOthers)
{
    testsupport::TempFolder program;
    const QString shared = program.file(QStringLiteral("DATASPOL"));
    const QByteArray key = InstallationKey::load(shared);   // the folder is made as well
    EXPECT_EQ(key.size(), 32);
    const QString file = program.file(QStringLiteral("DATASPOL/ucteka.key"));
    EXPECT_EQ(InstallationKey::filePath(shared), file);
    const mode_t mode = testsupport::fileMode(file);
    EXPECT_EQ(mode & 0117, 0u) << std::oct << mode;   // no execution, nothing for others
    EXPECT_EQ(mode & 0600, 0600u);
    EXPECT_EQ(testsupport::fileMode(shared) & 07, 0u);
    EXPECT_EQ(InstallationKey::load(shared), key);

    testsupport::TempFolder other;
    EXPECT_NE(InstallationKey::load(other.file(QStringLiteral("DATASPOL"))), key);
}

TEST(InstallationKey, DamagedOrPlantedKeyIsRefusedNotReplaced)
{
    testsupport::TempFolder program;
    program.write(QStringLiteral("short.key"), QByteArray(31, 'k'));
    QDir().mkpath(program.file(QStringLiteral("damaged")));
    QFile::rename(program.file(QStringLiteral("short.key")), program.file(QStringLiteral("damaged/ucteka.key")));
    EXPECT_THROW(InstallationKey::load(program.file(QStringLiteral("damaged"))), common::ECfgError);
    EXPECT_EQ(QFileInfo(program.file(QStringLiteral("damaged/ucteka.key"))).size(), 31);

    // A link in the key's place would hand the key to whoever planted it.
    const QByteArray planted(32, 'p');
    program.write(QStringLiteral("theirs"), planted);
    QDir().mkpath(program.file(QStringLiteral("linked")));
    ASSERT_TRUE(QFile::link(program.file(QStringLiteral("theirs")), program.file(QStringLiteral("linked/ucteka.key"))));
    EXPECT_THROW(InstallationKey::load(program.file(QStringLiteral("linked"))), common::ECfgError);
}

TEST(SecretBox, OpensOnlyUnderTheSameKeyPlaceAndBytes)
{
    const QByteArray key(32, 'k'), otherKey(32, 'o');
    const QByteArray sealed = SecretBox::seal(key, "SmtpPassword", "heslo");
    EXPECT_EQ(sealed.size(), 12 + 5 + 16);
    EXPECT_FALSE(sealed.contains("heslo"));
    EXPECT_NE(SecretBox::seal(key, "SmtpPassword", "heslo"), sealed);   // a fresh nonce each time
    EXPECT_EQ(SecretBox::open(key, "SmtpPassword", sealed), QByteArray("heslo"));
    EXPECT_EQ(SecretBox::open(key, "x", SecretBox::seal(key, "x", QByteArray())), QByteArray());

    QByteArray flipped = sealed;
    flipped[14] = char(flipped[14] ^ 1);
    const struct {
        const char* what;
        QByteArray key, place, sealed;
    } refused[] = {
        {"other key", otherKey, "SmtpPassword", sealed},
        {"other place", key, "ProxyHeslo", sealed},
        {"changed byte", key, "SmtpPassword", flipped},
        {"cut short", key, "SmtpPassword", sealed.left(27)},
        {"short key", key.left(16), "SmtpPassword", sealed},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(SecretBox::open(r.key, r.place, r.sealed).has_value()) << r.what;
}
