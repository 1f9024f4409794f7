#include "ucteka/core/bankidentifiers.h"

#include "tests/support/tempfolder.h"

#include "db/database.h"
#include "db/schemacatalog.h"
#include "db/templatebuilder.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// Test numbers computed with the modulo-11 weights and ISO 7064 MOD 97-10:
// 35 and 4000000009 pass modulo 11, 4000000008 does not; 19-1234567805 passes.
const QString skIban = QStringLiteral("SK7011110000354000000009");       // 35-4000000009/1111
const QString czIban = QStringLiteral("CZ5708000000191234567805");       // 19-1234567805/0800
const QString deIban = QStringLiteral("DE89370400440532013000");

void writeTables(const QString& folder, const QString& catalogue)
{
    const db::SchemaCatalog cat = db::SchemaCatalog::parse(catalogue, QStringLiteral("test"));
    for (const db::TableDef& def : cat.tables())
        db::TemplateBuilder::writeTable(def, folder);
}

TEST(PaymentSymbols, NormaliseWithoutCheck)
{
    struct Case {
        QString (*fn)(const QString&, bool);
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {NormalizeBankCode, " 900", "0900"},
        {NormalizeBankCode, "12345", "2345"},
        {NormalizeBankCode, "09A1", "0091"},
        {NormalizeBankCode, "", "0000"},
        {NormalizeVariableSymbol, "00012", "0000000012"},
        {NormalizeVariableSymbol, "12-34", "0000001234"},
        {NormalizeVariableSymbol, "123456789012", "3456789012"},
        {NormalizeConstantSymbol, "308", "0308"},
        {NormalizeConstantSymbol, "3A8", "0038"},
        {NormalizeSpecificSymbol, "  ", ""},
        {NormalizeSpecificSymbol, "77", "0000000077"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fn(QString::fromUtf8(c.in), false), QString::fromUtf8(c.out)) << c.in;
}

TEST(PaymentSymbols, CheckRaisesTheSymbolsOwnError)
{
    try {
        NormalizeBankCode(QStringLiteral("12345"), true);
        FAIL();
    } catch (const ENormKB& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Kód banky musí byť na štyri znaky."));
    }
    try {
        NormalizeVariableSymbol(QStringLiteral("12-34"), true);
        FAIL();
    } catch (const ENormVS& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Variabilný symbol môže obsahovať len numerické znaky."));
    }
    EXPECT_THROW(NormalizeSpecificSymbol(QStringLiteral("12345678901"), true), ENormSS);
    EXPECT_THROW(NormalizeConstantSymbol(QStringLiteral("12345"), true), ENormKS);
    EXPECT_THROW(NormalizeConstantSymbol(QStringLiteral("3A8"), true), ENormKS);
    EXPECT_EQ(NormalizeBankCode(QStringLiteral("1111"), true), QStringLiteral("1111"));
}

TEST(PaymentSymbols, BankCodeToNumericUsesTheSharedTableForLetters)
{
    testsupport::TempFolder dir;
    writeTables(dir.path(), QStringLiteral("table KodyBank.DBF\n folder shared\n owner TDMSpol\n"
                                           " field KOD_N C 4\n field KOD_C C 6\n field NAZOV C 30\n"
                                           " row 0200|VUBA|Banka prvá\n row 1100|TATR|Banka druhá\n"
                                           " row 1111|TATRAB|Banka tretia\nend\n"));
    db::Database shared(nullptr, dir.path());
    shared.open();
    EXPECT_EQ(BankCodeToNumeric(QStringLiteral("123456")), QStringLiteral("3456"));
    EXPECT_EQ(BankCodeToNumeric(QStringLiteral("12")), QStringLiteral("0012"));
    EXPECT_EQ(BankCodeToNumeric(QStringLiteral("tatrsk"), &shared), QStringLiteral("1100"));  // first match wins
    EXPECT_EQ(BankCodeToNumeric(QStringLiteral("NONE"), &shared), QStringLiteral("0000"));
    EXPECT_EQ(BankCodeToNumeric(QStringLiteral(""), &shared), QStringLiteral("0000"));  // not the first row
}

TEST(DomesticAccount, Mod11)
{
    EXPECT_TRUE(IsMod11Valid(QString()));
    EXPECT_TRUE(IsMod11Valid(QStringLiteral("35")));
    EXPECT_TRUE(IsMod11Valid(QStringLiteral("4000000009")));
    EXPECT_FALSE(IsMod11Valid(QStringLiteral("4000000008")));
    EXPECT_FALSE(IsMod11Valid(QStringLiteral("123-4")));
    EXPECT_FALSE(IsMod11Valid(QStringLiteral("04000000009")));  // eleven characters
}

TEST(DomesticAccount, NormalFormsAndSplitting)
{
    struct Case {
        const char* in;
        bool form16;
        const char* out;
    };
    const Case cases[] = {
        {"000035-0000000000", false, "35-0"},
        {"35-4000000009", false, "35-4000000009"},
        {"35-4000000009", true, "0000354000000009"},
        {" 35 - 4000000009 ", false, "35-4000000009"},
        {"354000000009", false, "35-4000000009"},      // no dash: the last ten digits are the base
        {"108-935", false, "108935"},                  // three digits after the dash joined when that passes
        {"35-400-0000009", false, "35-4000000009"},    // two dashes: the base is joined
        {"0-0", false, "0"},
        {"0-0", true, "0000000000000000"},
        {"35-0", false, "35-0"},                       // its own form reads back unchanged
        {"35-0", true, "0000350000000000"},
        {"3-5", false, "35"},                           // fewer than three digits after the dash
    };
    for (const Case& c : cases) {
        QString account = QString::fromUtf8(c.in);
        EXPECT_TRUE(NormalizeDomesticAccount(account, false, c.form16)) << c.in;
        EXPECT_EQ(account, QString::fromUtf8(c.out)) << c.in;
    }
}

TEST(DomesticAccount, ErrorsNameThePartAtFault)
{
    const auto message = [](const char* in) -> QString {
        QString account = QString::fromUtf8(in);
        try {
            NormalizeDomesticAccount(account, true, false);
        } catch (const ENormExtUcet& e) {
            return e.message();
        }
        return QStringLiteral("<no error>");
    };
    EXPECT_EQ(message("1-2-3-4"), QStringLiteral("Chyba v čísle účtu\rÚčet má chybnú syntax."));
    EXPECT_EQ(message(""), QStringLiteral("Chyba v čísle účtu\rÚčet nie je zadný."));
    EXPECT_EQ(message("35-4000000008"), QStringLiteral("Chyba v základnej časti čísla účtu\rChyba modulo 11."));
    EXPECT_EQ(message("36-4000000009"), QStringLiteral("Chyba v prefixe čísla účtu\rChyba modulo 11."));
    EXPECT_EQ(message("36-4000000008"), QStringLiteral("Chyba v čísle účtu\rChyba modulo 11."));
    EXPECT_EQ(message("123456-12345678901"),
              QStringLiteral("Chyba v základnej časti čísla účtu\rChybná dĺžka. (Väčší ako 10.)"));
    EXPECT_EQ(message("35-40000A0009"), QStringLiteral("Chyba v čísle účtu\rÚčet má chybnú syntax."));

    QString account = QStringLiteral("35-4000000008");
    EXPECT_FALSE(NormalizeDomesticAccount(account, false, false));
    EXPECT_EQ(account, QStringLiteral("35-4000000008"));  // left as typed
}

TEST(Iban, ValidationCleansAndRejects)
{
    QString typed = QStringLiteral(" sk70 1111 0000 3540 0000 0009 ");
    EXPECT_TRUE(ValidateIban(typed, true));
    EXPECT_EQ(typed, skIban);

    QString czech = czIban, german = deIban;
    EXPECT_TRUE(ValidateIban(czech, true));
    EXPECT_TRUE(ValidateIban(german, true));

    struct Case {
        QString iban;
        const char* detail;
    };
    const Case bad[] = {
        {QStringLiteral("SK70") + QString(31, u'1'), "Číslo účtu IBAN musí byť väčšia ako 4 znaky a do 34 znakov bez oddeľovačov."},
        {QStringLiteral("7011110000354000000009SK"), "Prvé dva znaky musia byť písmena ako kód zeme."},
        {QStringLiteral("SK701111/0000354000000009"), "Číslo účtu IBAN môže obsahovať len číslice a písmena [A..Z]."},
        {QStringLiteral("SK7111110000354000000009"), "Číslo účtu IBAN má chybný kontrolný súčet."},
    };
    for (const Case& c : bad) {
        QString iban = c.iban;
        EXPECT_FALSE(ValidateIban(iban, false)) << c.detail;
        iban = c.iban;
        try {
            ValidateIban(iban, true);
            ADD_FAILURE() << c.detail;
        } catch (const EValidateIBAN& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Chyba v čísle účtu IBAN\r") + QString::fromUtf8(c.detail));
        }
    }
}

TEST(Iban, BuildAndDecode)
{
    QString iban;
    BuildIban(QStringLiteral("sk"), QStringLiteral("35-4000000009"), QStringLiteral("1111"), iban, true);
    EXPECT_EQ(iban, skIban);
    BuildIban(QStringLiteral("CZ"), QStringLiteral("19-1234567805"), QStringLiteral("800"), iban, true);
    EXPECT_EQ(iban, czIban);
    BuildIban(QStringLiteral("DE"), QStringLiteral("3704 0044 0532-013000"), QString(), iban, true);
    EXPECT_EQ(iban, deIban);

    EXPECT_THROW(BuildIban(QStringLiteral("S1"), QStringLiteral("35-4000000009"), QStringLiteral("1111"), iban, true),
                 EValidateIBAN);
    EXPECT_TRUE(iban.isEmpty());
    // A bad bank code arrives as the IBAN error with the bank code's text.
    try {
        BuildIban(QStringLiteral("SK"), QStringLiteral("35-4000000009"), QStringLiteral("11A1"), iban, true);
        FAIL();
    } catch (const EValidateIBAN& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Chyba v čísle účtu IBAN\rKód banky musí obsahovať len numerické znaky."));
    }
    // Without check neither a repaired nor a missing bank code makes an IBAN of another bank.
    BuildIban(QStringLiteral("SK"), QStringLiteral("35-4000000009"), QStringLiteral("11A1"), iban, false);
    EXPECT_TRUE(iban.isEmpty());
    BuildIban(QStringLiteral("SK"), QStringLiteral("35-4000000009"), QString(), iban, false);
    EXPECT_TRUE(iban.isEmpty());
    EXPECT_THROW(BuildIban(QStringLiteral("SK"), QStringLiteral("35-4000000008"), QStringLiteral("1111"), iban, true),
                 ENormExtUcetBaseAcc);

    EXPECT_EQ(FormatIbanGroups(skIban, false), QStringLiteral("SK70 1111 0000 3540 0000 0009"));
    EXPECT_EQ(FormatIbanGroups(deIban, false), QStringLiteral("DE89 3704 0044 0532 0130 00"));
    EXPECT_EQ(FormatIbanGroups(QStringLiteral("nonsense"), false), QStringLiteral("nonsense"));

    QString country, account, bank;
    IbanToDomesticAccount(skIban, country, account, true, bank, QStringLiteral("SK"));
    EXPECT_EQ(country, QStringLiteral("SK"));
    EXPECT_EQ(account, QStringLiteral("000035-4000000009"));
    EXPECT_EQ(bank, QStringLiteral("1111"));
    EXPECT_THROW(IbanToDomesticAccount(czIban, country, account, true, bank, QStringLiteral("SK")), EGetACC16);
    IbanToDomesticAccount(czIban, country, account, false, bank, QStringLiteral("SK"));
    EXPECT_EQ(country, QStringLiteral("CZ"));
    EXPECT_TRUE(account.isEmpty());
    EXPECT_TRUE(bank.isEmpty());
    IbanToDomesticAccount(czIban, country, account, false, bank, QStringLiteral("CZ"));
    EXPECT_EQ(account, QStringLiteral("000019-1234567805"));
    EXPECT_EQ(bank, QStringLiteral("0800"));
}

TEST(AccountNumber, Formats)
{
    const QString sk = QStringLiteral("SK");
    struct Case {
        const char* in;
        int format;
        QString out;
    };
    const Case cases[] = {
        {"35-4000000009/1111", 6, skIban},
        {"35-4000000009/1111", 7, QStringLiteral("SK70 1111 0000 3540 0000 0009")},
        {"35-4000000009/1111", 0, QStringLiteral("000035-4000000009")},
        {"35-4000000009", 1, QStringLiteral("354000000009")},
        {"35-4000000009", 2, QStringLiteral("35-4000000009")},
        {"35-0", 2, QStringLiteral("35-0")},
        {"4000000009", 3, QStringLiteral("0-4000000009")},
        {"35-4000000009", 4, QStringLiteral("0000354000000009")},
        {"35", 5, QStringLiteral("35")},
        {"35-4000000009", 5, QStringLiteral("35-4000000009")},
        {"35-35", 5, QStringLiteral("3535")},            // two digits after the dash are no base
        {"35-4000000009", 8, QStringLiteral("000035 4000000009")},
        {"4000000009", 8, QStringLiteral(" 4000000009")},
        {"35-4000000009", 9, QStringLiteral("0000354000000009")},
        {"sk70 1111 0000 3540 0000 0009", 9, skIban},
        {"SK7011110000354000000009", 2, QStringLiteral("35-4000000009")},
        {"SK0909000000000000000035", 2, QStringLiteral("35")},   // a zero prefix is no prefix
        {"35-4000000009", 42, QStringLiteral("35-4000000009")},
        {"hello", 4, QStringLiteral("HELLO")},                      // unknown, without check
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeAccountNumber(QString::fromUtf8(c.in), c.format, false, sk), c.out)
            << c.in << " / " << c.format;

    EXPECT_THROW(NormalizeAccountNumber(QStringLiteral("35-4000000008"), 4, true, sk), ENormExtUcetBaseAcc);
    // A domestic account without a bank code has no IBAN: the account is kept, not lost.
    EXPECT_EQ(NormalizeAccountNumber(QStringLiteral("35-4000000009"), 6, false, sk), QStringLiteral("35-4000000009"));
}

TEST(AccountNumber, SameAccount)
{
    const QString sk = QStringLiteral("SK");
    EXPECT_TRUE(SameAccount(QStringLiteral("35-4000000009"), QStringLiteral("000035-4000000009/1111"), sk));
    EXPECT_TRUE(SameAccount(skIban, QStringLiteral("35-4000000009"), sk));
    EXPECT_FALSE(SameAccount(QStringLiteral("35-4000000009"), QStringLiteral("4000000009"), sk));
    // Two different foreign IBANs have no domestic form; they must not both turn into zeros.
    EXPECT_FALSE(SameAccount(deIban, czIban, sk));
    EXPECT_TRUE(SameAccount(deIban, QStringLiteral("de89 3704 0044 0532 0130 00"), sk));
}

TEST(AccountNumber, LooksLike)
{
    EXPECT_TRUE(LooksLikeAccountNumber(QStringLiteral("35-4000000009/1111")));
    EXPECT_TRUE(LooksLikeAccountNumber(QStringLiteral("1-2-3")));
    EXPECT_FALSE(LooksLikeAccountNumber(QStringLiteral("1-2-3-4")));
    EXPECT_FALSE(LooksLikeAccountNumber(QStringLiteral("1/2/3")));
    EXPECT_FALSE(LooksLikeAccountNumber(QStringLiteral("7")));
    EXPECT_FALSE(LooksLikeAccountNumber(skIban));
    EXPECT_TRUE(LooksLikeIban(QStringLiteral("SK70 1111 0000 3540 0000 0009")));
    EXPECT_FALSE(LooksLikeIban(QStringLiteral("SK70")));
    EXPECT_FALSE(LooksLikeIban(QStringLiteral("sk7011110000354000000009")));
    EXPECT_FALSE(LooksLikeIban(QStringLiteral("GB82WEST12345698765432")));
}

TEST(BankAccounts, LookUpsInTheFirmsTable)
{
    testsupport::TempFolder dir;
    writeTables(dir.path(), QStringLiteral("table Banky.DBF\n folder firm\n owner TDM\n field IDR N 6 0\n"
                                           " field UCET C 18\n field KODBANKY C 4\n field IBAN C 34\n"
                                           " field SWIFT C 11\n"
                                           " row 1|35-4000000009|1111|SK7011110000354000000009|TATRSKBX\n"
                                           " row 2|4000000009|0800||\n"
                                           " row 3|35-4000000009|1111|SK7011110000354000000009|\nend\n"));
    db::Database firm(nullptr, dir.path());
    firm.open();
    EXPECT_EQ(BankAccountById(firm, 1),
              QStringList({"35-4000000009", "1111", "SK7011110000354000000009", "TATRSKBX"}));
    EXPECT_TRUE(BankAccountById(firm, 9).isEmpty());
    EXPECT_EQ(BankIdByIban(firm, skIban), QStringLiteral("1"));
    EXPECT_EQ(BankIdByIban(firm, QStringLiteral("SK' OR 1=1 --")), QString());
    EXPECT_EQ(BankIdByIban(firm, QString()), QString());   // not the account without an IBAN
}

}  // namespace
