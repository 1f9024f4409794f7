// The editor's helpers: texts, exact rounding, input dialogs, instruction texts, XML.
#include "daxel/core/shell/messages.h"
#include "daxel/core/shell/mrowtext.h"
#include "daxel/core/shell/textutils.h"
#include "daxel/core/shell/xmlhelpers.h"
#include "daxel/core/storage/dbdataconnection.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

using namespace daxel;
using common::Currency;

namespace {

// Remembers the masks the input dialogs were given.
class MaskRecorder : public testsupport::ScriptedDialogs {
public:
    bool InputMaskedText(const QString& caption, const QString& prompt, QString& text, const QString& mask,
                         int maxLength) override
    {
        masks << mask;
        return ScriptedDialogs::InputMaskedText(caption, prompt, text, mask, maxLength);
    }
    QStringList masks;
};

TEST(TextUtils, PaddingAndSearch)
{
    EXPECT_EQ(PadRight(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    EXPECT_EQ(PadRight(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(PadLeft(QStringLiteral("abc"), 5), QStringLiteral("  abc"));
    EXPECT_EQ(PadLeft(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(LastCharPos(u'\\', QStringLiteral("C:\\a\\b")), 5);
    EXPECT_EQ(LastCharPos(u'x', QStringLiteral("abc")), 0);
    EXPECT_TRUE(IsBlank(QStringLiteral("  ")));
    EXPECT_EQ(SaveFileProposal(QStringLiteral("DP 1/2013")), QStringLiteral("DP 1 2013"));
    EXPECT_EQ(AnsiFromText(QStringLiteral("Čť")), QByteArray("\xC8\x9D"));
    EXPECT_EQ(TextFromAnsi(QByteArray("\xC8\x9D")), QStringLiteral("Čť"));
    EXPECT_EQ(GetProgramVersionText(QStringLiteral("1.2.3.4")), QStringLiteral("(1.2.3)"));
    EXPECT_EQ(GetProgramVersionText(QString()), QStringLiteral("(0.0.0)"));
}

TEST(TextUtils, ExactRounding)
{
    const auto c = [](const char* s) { return *Currency::fromString(QString::fromUtf8(s), u'.'); };
    EXPECT_EQ(RoundHalfUp(2, c("12.345")), c("12.35"));
    EXPECT_EQ(RoundHalfUp(2, c("-0.005")), c("-0.01"));
    EXPECT_EQ(RoundHalfUp(0, c("2.5")), c("3"));
    EXPECT_EQ(RoundHalfUp(2, c("1.0049")), c("1"));
    EXPECT_EQ(CeilToWhole(c("12.0001")), c("13"));
    EXPECT_EQ(CeilToWhole(c("-12.9")), c("-12"));
    EXPECT_EQ(CeilToWhole(c("12")), c("12"));
}

TEST(Messages, InputNumberShowsTheRangeAndAsksAgain)
{
    MaskRecorder dialogs;
    dialogs.expectText(QStringLiteral("Import z firmy číslo [1-9999]"), QStringLiteral("12345"))
        .expectText(QStringLiteral("Import z firmy číslo [1-9999]"), QStringLiteral("abc"))
        .expectText(QStringLiteral("Import z firmy číslo [1-9999]"), QStringLiteral("12"));
    int number = 7;
    EXPECT_TRUE(InputNumber(dialogs, QString(), QStringLiteral("Import z firmy číslo"), number, 9999, 1));
    EXPECT_EQ(number, 12);
    EXPECT_EQ(dialogs.masks.value(0), QStringLiteral("9999;0; "));

    dialogs.expectText(QStringLiteral("[1-9999]"), std::nullopt);
    EXPECT_FALSE(InputNumber(dialogs, QString(), QStringLiteral("x"), number, 9999, 1));
    EXPECT_EQ(number, 12);
}

TEST(FirmLocation, OtherFirmNumbers)
{
    const FirmLocation dbf = FirmLocation::parse(QStringLiteral("C:\\X\\DATA0007\\"));
    ASSERT_TRUE(dbf.valid);
    EXPECT_EQ(dbf.number, 7);
    EXPECT_EQ(dbf.maxNumber(), 9999);
    EXPECT_EQ(dbf.withNumber(12), QStringLiteral("C:\\X\\DATA0012"));
    const FirmLocation fb = FirmLocation::parse(QStringLiteral("server:D:\\DB\\DATA0003.FDB"));
    EXPECT_EQ(fb.withNumber(5), QStringLiteral("server:D:\\DB\\DATA0005.FDB"));
    EXPECT_EQ(FirmLocation::parse(QStringLiteral("/home/u/demo/data0001")).withNumber(2),
              QStringLiteral("/home/u/demo/DATA0002"));
    EXPECT_FALSE(FirmLocation::parse(QStringLiteral("/home/u/firma")).valid);
}

TEST(OtherFirm, AskedNumberGivesTheFolderOrNothing)
{
    testsupport::ScriptedDialogs dialogs;
    StartupSettings settings;
    struct Connection : TDbDataConnection {
        using TDbDataConnection::TDbDataConnection;
        void Connect() override {}
        void Disconnect() override {}
        std::unique_ptr<TStore> CreateStore(const QString&) override { return nullptr; }
        std::unique_ptr<TDataConnection> OtherFirmConnection() override { return nullptr; }
        std::unique_ptr<TDbDirectory> CreateDirectory() override { return nullptr; }
        std::unique_ptr<TDbFile> CreateItemFile(const QString&) override { return nullptr; }
    } connection(settings, dialogs, nullptr);

    QString location = QStringLiteral("/d/DATA0007");
    dialogs.expectText(QStringLiteral("Import z firmy číslo"), QStringLiteral("12"));
    EXPECT_TRUE(connection.AskOtherFirmFolder(location));
    EXPECT_EQ(location, QStringLiteral("/d/DATA0012"));

    location = QStringLiteral("/d/firma");
    dialogs.expectMessage(ui::MsgDlgType::Error, QStringLiteral("LYImportClick : nezname oznaceni firmy"),
                          ui::ModalResult::OK);
    EXPECT_FALSE(connection.AskOtherFirmFolder(location));

    settings.NoFirmFolder = true;   // the current data, no number asked
    EXPECT_TRUE(connection.AskOtherFirmFolder(location));
    EXPECT_EQ(location, QStringLiteral("/d/firma"));
}

TEST(Instructions, AnchorsMarksAndFallback)
{
    TMRowText text(QStringLiteral("Nápoveda"));
    text.AddLines({QStringLiteral("Úvod"), QStringLiteral("#h1100"), QStringLiteral("Zoznam"), QStringLiteral("#a#b"),
                   QStringLiteral("@b__Otvoriť@b__ - text")});
    EXPECT_EQ(text.rows().size(), 3);
    EXPECT_EQ(text.FindKey(QStringLiteral("h1100")), 1);
    EXPECT_EQ(text.FindKey(QStringLiteral("H1100_5_2")), 1);
    EXPECT_EQ(text.FindKey(QStringLiteral("A")), 2);
    EXPECT_EQ(text.FindKey(QStringLiteral("B")), 2);
    EXPECT_FALSE(text.FindKey(QStringLiteral("H1200")).has_value());
    EXPECT_EQ(text.rowOf(QStringLiteral("H1200")), 0);

    const auto pieces = SplitRow(text.rows()[2]);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].text, QStringLiteral("Otvoriť"));
    EXPECT_EQ(pieces[0].colour, RowPiece::Blue);
    EXPECT_EQ(pieces[1].text, QStringLiteral(" - text"));
    EXPECT_EQ(pieces[1].colour, RowPiece::Black);
    const auto mixed = SplitRow(QStringLiteral("@b__a@w__b@x__c"));
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_EQ(mixed[1].colour, RowPiece::Red);
    EXPECT_EQ(mixed[2].colour, RowPiece::Red);   // an unknown letter toggles nothing

    testsupport::TempFolder dir;
    dir.write(QStringLiteral("h.txt"), QByteArray("Riadok \xC8\r\n#h1\r\nDruh\xFD\r\n"));
    TMRowText file;
    ASSERT_TRUE(file.LoadFile(dir.file(QStringLiteral("h.txt"))));
    EXPECT_EQ(file.rows(), QStringList({QStringLiteral("Riadok Č"), QStringLiteral("Druhý")}));
    EXPECT_EQ(file.rowOf(QStringLiteral("H1")), 1);
    EXPECT_FALSE(file.LoadFile(dir.file(QStringLiteral("nie.txt"))));
}

TEST(XmlHelpers, ErrorsOfTheImports)
{
    const xml::Document doc = LoadXmlFromBytes("<a><b/><b/><c/></a>");
    try {
        FindXmlChild(QStringLiteral("b"), doc.root(), true);
        FAIL();
    } catch (const EXmlImportError& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Chyba pri načítaní xml súboru\nElement \"b\" sa nesmie na rovnakej úrovni opakovať."));
    }
    try {
        FindXmlChild(QStringLiteral("d"), doc.root(), true);
        FAIL();
    } catch (const EXmlImportError& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Chyba pri načítaní xml súboru\nChýba element \"d\""));
    }
    EXPECT_EQ(FindXmlChild(QStringLiteral("d"), doc.root(), false), nullptr);
    EXPECT_NE(FindXmlChild(QStringLiteral("c"), doc.root(), true), nullptr);
    try {
        LoadXmlFromBytes("<a><b></a>");
        FAIL();
    } catch (const EXmlImportError& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Chyba v štruktúre xml.\n"))) << e.Message.toStdString();
    }
}

}  // namespace
