// Secret settings in the firm's NASTAV: what the table, a backup of the firm and another
// installation can learn of them.

#include "ucteka/core/andpakovac.h"
#include "ucteka/core/installationkey.h"
#include "ucteka/core/programpaths.h"
#include "ucteka/data/firmconfigitems.h"

#include "db/database.h"
#include "db/query.h"
#include "db/schemacatalog.h"
#include "db/templatebuilder.h"
#include "tests/support/tempfolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

using namespace data;

namespace {

constexpr qint32 kUser = 3;
const QString kSecret = QStringLiteral("Tajne-Heslo-42");

// What earlier versions did with the one key every copy of the program shared: a SHA-256
// key stream over that key, the item's key, an 8-byte nonce and a block counter, with a
// 4-byte check. The plain text of a value written that way, or nothing.
QString revealedByTheOldConstant(const QString& ident, const QString& stored)
{
    QString body = stored;
    if (body.startsWith(QLatin1String("~P1~")))
        body = body.mid(4);
    body = body.section(u'.', 0, 0);   // the backup password's filler
    const QByteArray bytes = QByteArray::fromBase64(body.toLatin1());
    if (bytes.size() < 12)
        return {};
    const QByteArray id = ident.toLower().toUtf8();
    const QByteArray nonce = bytes.left(8);
    const QByteArray cipher = bytes.mid(12);
    QByteArray stream;
    for (quint32 block = 0; stream.size() < cipher.size(); ++block) {
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(QByteArrayLiteral("ucteka-nastav-7f3c91e2a4d85b06"));
        h.addData(id);
        h.addData(nonce);
        const char counter[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        h.addData(QByteArrayView(counter, 4));
        stream += h.result();
    }
    QByteArray plain = cipher;
    for (qsizetype i = 0; i < plain.size(); ++i)
        plain[i] = char(plain[i] ^ stream[i]);
    QCryptographicHash check(QCryptographicHash::Sha256);
    check.addData(id);
    check.addData(nonce);
    check.addData(plain);
    return check.result().left(4) == bytes.mid(8, 4) ? QString::fromUtf8(plain) : QString();
}

// An installation (program folder with its shared folder) and a firm folder in it.
struct Installation {
    Installation()
    {
        firm = QDir(program.path()).filePath(QStringLiteral("DATA0001"));
        QDir().mkpath(firm);
        const db::SchemaCatalog catalog = db::SchemaCatalog::loadFolder(SCHEMA_DIR);
        db::TemplateBuilder::writeTable(*catalog.find("NASTAV"), firm);
        use();
    }
    ~Installation() { core::ProgramPaths::process().setProgramFolder(QString()); }
    void use() const { core::ProgramPaths::process().setProgramFolder(program.path()); }

    testsupport::TempFolder program;
    QString firm;
};

// user -> item -> stored value, the parts joined.
QMap<QString, QString> storedValues(const QString& folder)
{
    db::Database database(nullptr, folder);
    database.open();
    db::Query q(&database, "SELECT USERID, ITEMNAME, PARTNO, ITEMVALUE FROM NASTAV ORDER BY USERID, ITEMNAME, PARTNO");
    q.open();
    QMap<QString, QString> out;
    for (q.first(); !q.eof(); q.next()) {
        QString part = q.field(3).asString().trimmed();
        if (part.startsWith(u'"') && part.endsWith(u'"') && part.size() >= 2)
            part = part.mid(1, part.size() - 2);
        out[q.field(1).asString().trimmed()] += part;
    }
    return out;
}

// Every secret item of the firm and of user kUser set to kSecret, as the settings window saves them.
void storeEverySecret(const QString& firm)
{
    db::Database database(nullptr, firm);
    database.open();
    FirmConfigItems cfg;
    cfg.InitNastCfg(database, kUser, FirmCfgDefaults{});
    for (const auto& info : FirmConfigItems::items())
        if (info.kind == FirmConfigItems::Kind::Secret)
            static_cast<SecretCfgItem*>(info.item(cfg))->setValue(kSecret);
    cfg.FirmUserCfg()->SaveCachedChanges();
    EXPECT_EQ(cfg.cfgSmtpPassword->Value(), kSecret);
    EXPECT_EQ(cfg.cfgKodZalohyVUR->Value(), kSecret);
}

void expectNoSecretIn(const QString& folder)
{
    const QMap<QString, QString> values = storedValues(folder);
    ASSERT_FALSE(values.isEmpty());
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        EXPECT_FALSE(it.value().contains(kSecret)) << qPrintable(it.key());
        EXPECT_NE(revealedByTheOldConstant(it.key(), it.value()), kSecret) << qPrintable(it.key());
    }
    QFile raw(QDir(folder).filePath(QStringLiteral("Nastav.dbf")));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains(kSecret.toLatin1()));
}

}  // namespace

TEST(SecretSettings, NeitherTheFirmTableNorItsBackupGivesASecretToTheOldConstantKey)
{
    Installation here;
    storeEverySecret(here.firm);
    expectNoSecretIn(here.firm);

    // The firm's backup: every file of its folder, packed with the backup password.
    const QByteArray key = core::InstallationKey::current();
    EXPECT_TRUE(QFileInfo(here.program.file(QStringLiteral("DATASPOL/ucteka.key"))).isFile());
    core::TAndPakovac pack;
    for (const QFileInfo& f : QDir(here.firm).entryInfoList(QDir::Files))
        pack.ZdrojoveSubory << f.absoluteFilePath();
    pack.setAdresarArchSuboru(here.program.file(QStringLiteral("DATAZAL")));
    QDir().mkpath(pack.AdresarArchSuboru());
    pack.setArchivnySubor(QStringLiteral("zaloha"));
    pack.Heslo = kSecret;
    ASSERT_EQ(pack.SPak(), 0) << qPrintable(pack.PakoErrMsg());

    testsupport::TempFolder restored;
    core::TAndPakovac unpack;
    unpack.setAdresarArchSuboru(pack.AdresarArchSuboru());
    unpack.setArchivnySubor(QStringLiteral("zaloha"));
    unpack.setCielovyAdresarUnPak(restored.path());
    unpack.Heslo = kSecret;
    ASSERT_EQ(unpack.SUnPak(), 0) << qPrintable(unpack.PakoErrMsg());
    expectNoSecretIn(restored.path());
    // The key is not part of it.
    for (const QFileInfo& f : QDir(restored.path()).entryInfoList(QDir::Files)) {
        EXPECT_NE(f.fileName().toLower(), QStringLiteral("ucteka.key"));
        QFile file(f.absoluteFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(key)) << qPrintable(f.fileName());
    }
}

TEST(SecretSettings, AnotherInstallationReadsThemAsEmptyAndForgetsThemOnce)
{
    Installation first;
    storeEverySecret(first.firm);
    // Values of the older shared-key forms count as written elsewhere as well; the backup
    // password's older coded text is not taken for a plain password.
    {
        db::Database database(nullptr, first.firm);
        database.open();
        db::Query(&database, "DELETE FROM NASTAV WHERE ITEMNAME IN ('cfgFPOtoken', 'cfgUsrKodPSW')").execSql();
        db::Query ins(&database, "INSERT INTO NASTAV (USERID, ITEMNAME, PARTNO, ITEMVALUE) VALUES (:u, :n, 0, :v)");
        const std::tuple<int, const char*, const char*> older[] = {
            {0, "cfgFPOtoken", "~P1~AAECAwQFBgcICQoLDA0="},
            {kUser, "cfgUsrKodPSW", "AAECAwQFBgcICQoLDA0ODxAR.xyz"},
        };
        for (const auto& [user, name, value] : older) {
            ins.setParam("u", user);
            ins.setParam("n", QString::fromLatin1(name));
            ins.setParam("v", u'"' + QString::fromLatin1(value) + u'"');
            ins.execSql();
        }
    }

    // The firm's folder restored on another installation, which has a key of its own.
    Installation second;
    QFile::remove(QDir(second.firm).filePath(QStringLiteral("Nastav.dbf")));
    ASSERT_TRUE(QFile::copy(QDir(first.firm).filePath(QStringLiteral("Nastav.dbf")),
                            QDir(second.firm).filePath(QStringLiteral("Nastav.dbf"))));
    second.use();
    db::Database database(nullptr, second.firm);
    database.open();
    // A key that cannot be read makes nothing lost: the secrets stay as they are stored.
    const QString keyFile = second.program.file(QStringLiteral("DATASPOL/ucteka.key"));
    second.program.write(QStringLiteral("DATASPOL/ucteka.key"), QByteArray(5, 'k'));
    {
        FirmConfigItems cfg;
        cfg.InitNastCfg(database, kUser, FirmCfgDefaults{});
        EXPECT_FALSE(cfg.cfgSmtpPassword->unreadable());
        EXPECT_EQ(cfg.forgetUnreadableSecrets(), 0);
        EXPECT_FALSE(cfg.cfgSmtpPassword->text().isEmpty());
    }
    QFile::remove(keyFile);
    {
        FirmConfigItems cfg;
        cfg.InitNastCfg(database, kUser, FirmCfgDefaults{});
        int secrets = 0;
        for (const auto& info : FirmConfigItems::items()) {
            if (info.kind != FirmConfigItems::Kind::Secret)
                continue;
            ++secrets;
            auto* item = static_cast<SecretCfgItem*>(info.item(cfg));
            EXPECT_TRUE(item->Value().isEmpty()) << info.key;
            EXPECT_TRUE(item->unreadable()) << info.key;
        }
        EXPECT_EQ(cfg.forgetUnreadableSecrets(), secrets);
        EXPECT_TRUE(cfg.cfgSmtpPassword->text().isEmpty());
        // Entered again, they read here.
        cfg.cfgSmtpPassword->setValue(QStringLiteral("nové"));
        cfg.FirmUserCfg()->SaveCachedChanges();
    }
    FirmConfigItems cfg;
    cfg.InitNastCfg(database, kUser, FirmCfgDefaults{});
    EXPECT_EQ(cfg.forgetUnreadableSecrets(), 0);
    EXPECT_EQ(cfg.cfgSmtpPassword->Value(), QStringLiteral("nové"));
    EXPECT_TRUE(cfg.cfgProxyHeslo->Value().isEmpty());
}
