#include "pdftestkit.h"

#include "ucteka/outputs/pdf/inpdfparform.h"
#include "ucteka/outputs/pdf/pdfparcoder.h"

#include "pdf/certificatestore.h"

#include "db/database.h"
#include "db/query.h"
#include "db/schemacatalog.h"
#include "db/templatebuilder.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testcertificates.h"
#include "ucteka/core/programpaths.h"
#include "ucteka/data/firmconfigitems.h"

#include "common/booleancfgitem.h"
#include "common/integercfgitem.h"
#include "common/stringcfgitem.h"
#include "ucteka/data/secretcfgitem.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

using namespace outputs;

namespace {

// A firm with an empty settings table; its folder is also the installation whose key
// protects the passwords.
struct Firm {
    Firm()
    {
        core::ProgramPaths::process().setProgramFolder(dir.path());
        const db::SchemaCatalog catalog = db::SchemaCatalog::loadFolder(SCHEMA_DIR);
        db::TemplateBuilder::writeTable(*catalog.find("NASTAV"), dir.path());
        database.setFolder(dir.path());
        database.open();
        cfg.InitNastCfg(database, 5, data::FirmCfgDefaults{});
    }
    ~Firm() { core::ProgramPaths::process().setProgramFolder(QString()); }
    QString table()
    {
        db::Query q(&database, "SELECT ITEMNAME, ITEMVALUE FROM NASTAV");
        q.open();
        QString out;
        for (q.first(); !q.eof(); q.next())
            out += q.field(0).asString().trimmed() + '=' + q.field(1).asString() + '\n';
        return out;
    }
    testsupport::TempFolder dir;
    db::Database database;
    data::FirmConfigItems cfg;
};

}  // namespace

TEST(PdfOptions, FlagSetAndPasswordsInTheFirmSettings)
{
    Firm f;
    f.cfg.cfgPdfFlgSet->setValue(5);
    TPdfParCoder c;
    c.ReadCfg(f.cfg);
    EXPECT_TRUE(c.SignSel && c.UPassSel);
    EXPECT_FALSE(c.Certify || c.OPassSel || c.Sha1Hash);
    EXPECT_EQ(c.PrintRItemIndex + c.EditRItemIndex + c.CopyRItemIndex, 0);

    c.OPassword = QStringLiteral("Šéfovo heslo");
    c.UPassword = QStringLiteral("otvor");
    c.CertHash = QByteArray::fromHex("00112233445566778899aabbccddeeff01234567");
    c.OPassSel = true;
    c.PrintRItemIndex = 1;
    c.EditRItemIndex = 1;
    c.CopyRItemIndex = 1;
    c.WriteCfg(f.cfg);
    EXPECT_EQ(f.cfg.cfgPdfFlgSet->Value(), 1 + 4 + 8 + 16 + 64 + 256);
    EXPECT_EQ(f.cfg.cfgPdfCertHsh->Value(), "00112233445566778899AABBCCDDEEFF01234567");
    const QString table = f.table();
    EXPECT_FALSE(table.contains("Šéfovo") || table.contains("otvor")) << qPrintable(table);

    TPdfParCoder back;
    back.ReadCfg(f.cfg);
    EXPECT_EQ(back.OPassword, c.OPassword);
    EXPECT_EQ(back.UPassword, c.UPassword);
    EXPECT_EQ(back.CertHash, c.CertHash);
    EXPECT_EQ(back.flagSet(), c.flagSet());

    // Damaged thumbprints and a password stored by an older scrambler read as empty.
    for (const char* bad : {"0011223", "zz112233445566778899aabbccddeeff01234567"}) {
        f.cfg.cfgPdfCertHsh->setValue(QString::fromLatin1(bad));
        back.ReadCfg(f.cfg);
        EXPECT_TRUE(back.CertHash.isEmpty()) << bad;
    }
    f.cfg.cfgPdfOPas->setText("#A1B2C3");
    back.ReadCfg(f.cfg);
    EXPECT_EQ(back.OPassword, QString());
}

TEST(PdfOptions, AppliedToTheExport)
{
    Firm f;
    TfrxPDFExport e;
    TPdfParCoder c;
    c.UPassword = "u";
    c.OPassword = "o";
    c.CertHash = QByteArray(20, '\x07');
    c.setFlagSet(4);   // the opening password alone
    c.WriteCfg(f.cfg);
    ApplyToExport(e, f.cfg);
    EXPECT_TRUE(e.PrintOptimized);
    EXPECT_EQ(e.UserPassword, "u");
    EXPECT_EQ(e.OwnerPassword, QString());
    EXPECT_EQ(e.ProtectionFlags, pdf::AllPermissionsButPrintLq);
    EXPECT_TRUE(e.CertificateHash.isEmpty());

    c.setFlagSet(1 + 2 + 8 + 16 + 64 + 256 + 1024);
    c.WriteCfg(f.cfg);
    ApplyToExport(e, f.cfg);
    EXPECT_EQ(e.UserPassword, QString());   // switched off since the last export
    EXPECT_EQ(e.OwnerPassword, "o");
    EXPECT_EQ(pdf::StandardSecurity::permissionValue(e.ProtectionFlags), -3904 + 4 + 32 + 256 + 512);
    EXPECT_EQ(e.CertificateHash, QByteArray(20, '\x07'));
    EXPECT_TRUE(e.Certified);
    EXPECT_EQ(e.SignatureHash, pdf::SignatureHash::Sha1);

    c.setFlagSet(8 + 2 * 16 + 2 * 64 + 2 * 256);
    c.WriteCfg(f.cfg);
    ApplyToExport(e, f.cfg);
    EXPECT_EQ(pdf::StandardSecurity::permissionValue(e.ProtectionFlags), -3904);

    // With the dialog before every output, a cancel applies nothing.
    f.cfg.cfgPdfParam->setValue(true);
    TfrxPDFExport fresh;
    EXPECT_FALSE(ConfigurePdfExport(fresh, f.cfg, [] { return false; }));
    EXPECT_FALSE(fresh.PrintOptimized);
    EXPECT_TRUE(ConfigurePdfExport(fresh, f.cfg, [] { return true; }));
    EXPECT_TRUE(fresh.PrintOptimized);
    f.cfg.cfgPdfParam->setValue(false);
    EXPECT_TRUE(ConfigurePdfExport(fresh, f.cfg, [] {
        ADD_FAILURE() << "no dialog when it is not asked for";
        return false;
    }));
}

TEST(PdfOptions, DialogChecksPasswordsAndStoresTheChoices)
{
    Firm f;
    QDir(f.dir.path()).mkdir("certs");
    const auto a = testsupport::makeTestCertificate(f.dir.file("certs"), "a", QStringLiteral("Anna Horváthová"));
    const auto b = testsupport::makeTestCertificate(f.dir.file("certs"), "b", QStringLiteral("Boris Šimko"));
    pdf::CertificateStore store(f.dir.file("certs"));
    TPdfParCoder stored;
    stored.CertHash = QByteArray(20, '\x01');   // no longer in the store: the first row is chosen
    stored.WriteCfg(f.cfg);

    testsupport::ScriptedDialogs dialogs;
    TInPdfParForm form(f.cfg, store, dialogs);
    ASSERT_EQ(form.cmbCertif->count(), 2);
    EXPECT_TRUE(form.cmbCertif->itemText(0).startsWith(QStringLiteral("Anna Horváthová ( ")));
    EXPECT_TRUE(form.cmbCertif->itemText(0).endsWith(QStringLiteral(" , Anna Horváthová CA )")));
    EXPECT_EQ(form.cmbCertif->currentIndex(), 0);
    EXPECT_FALSE(form.edtHesloOtevreni1->isEnabled() && !form.edtHesloOtevreni1->isReadOnly());

    form.cbOtevreni->click();
    EXPECT_FALSE(form.edtHesloOtevreni1->isReadOnly());
    dialogs.expectMessage(ui::MsgDlgType::Error, QStringLiteral("Nie je zadané heslo"), ui::ModalResult::OK);
    EXPECT_FALSE(form.btnOkClick());
    form.edtHesloOtevreni1->setText("abc");
    form.edtHesloOtevreni2->setText("abd");
    dialogs.expectMessage(ui::MsgDlgType::Error, QStringLiteral("Opakované heslo nesúhlasí"), ui::ModalResult::OK);
    EXPECT_FALSE(form.btnOkClick());
    form.edtHesloOtevreni2->setText("abc");
    form.cbPodpis->click();
    form.cmbCertif->setCurrentIndex(1);
    form.rbCertifikacny->setChecked(true);
    form.cbZobrazitVzdy->setChecked(true);
    EXPECT_TRUE(form.btnOkClick());

    TPdfParCoder back;
    back.ReadCfg(f.cfg);
    EXPECT_EQ(back.UPassword, "abc");
    EXPECT_EQ(back.CertHash, b.thumbprint);
    EXPECT_EQ(back.flagSet(), 1 + 2 + 4);
    EXPECT_TRUE(back.ShowDlg);
    (void)a;
}

TEST(PdfOptions, CertificatePasswordIsAskedOnce)
{
    Firm f;
    QDir(f.dir.path()).mkdir("certs");
    const auto c = testsupport::makeTestCertificate(f.dir.file("certs"), "zamknuty", QStringLiteral("Eva Malá"), "tajne");
    testsupport::ScriptedDialogs dialogs;
    pdf::CertificateStore store(f.dir.file("certs"), certificatePasswords(dialogs));
    dialogs.expectPassword(QStringLiteral("zamknuty.p12"), QStringLiteral("tajne"));
    ASSERT_EQ(store.list().size(), 1u);
    EXPECT_TRUE(store.find(c.thumbprint) != nullptr);   // opened already: not asked again
    pdf::CertificateStore declined(f.dir.file("certs"), certificatePasswords(dialogs));
    dialogs.expectPassword(QStringLiteral("zamknuty.p12"), std::nullopt);
    EXPECT_TRUE(declined.list().empty());
}

TEST(PdfOptions, SigningNeedsACertificate)
{
    Firm f;
    pdf::CertificateStore empty(f.dir.file("ziadne"));
    TPdfParCoder stored;
    stored.SignSel = true;
    stored.WriteCfg(f.cfg);
    testsupport::ScriptedDialogs dialogs;
    TInPdfParForm form(f.cfg, empty, dialogs);
    EXPECT_FALSE(form.cbPodpis->isChecked());   // nothing to sign with
    dialogs.expectMessage(ui::MsgDlgType::Error,
                          QStringLiteral("V osobnom úložisku certifikátov nie sú žiadne certifikáty pre digitálny podpis"),
                          ui::ModalResult::OK);
    form.cbPodpis->click();
    EXPECT_FALSE(form.cbPodpis->isChecked());
}
