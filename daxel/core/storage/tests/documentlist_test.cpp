// The document list without its window: which kinds and years fit the start-up settings,
// and the row commands over a real firm folder.
#include "daxel/core/registry/formregistry.h"
#include "daxel/core/storage/dbfdataconnection.h"
#include "daxel/core/storage/dbstore.h"
#include "daxel/core/storage/documentlist.h"
#include "storagefixture.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace daxel;

namespace {

StartupSettings settingsFor(int kind, int country, bool pw = false)
{
    StartupSettings s;
    s.BookkeepingKind = kind;
    s.CountryVariant = country;
    s.PwMode = pw;
    return s;
}

TEST(DocumentFilter, KindsCountriesAndYears)
{
    struct Case {
        StartupSettings settings;
        const char* code;
        bool useYear;
        int year;
        bool allowed;
    };
    const Case cases[] = {
        {settingsFor(2, 1), "FSDPFB24", false, 0, true},
        {settingsFor(1, 1), "FSDPP24", false, 0, true},
        {settingsFor(2, 0), "FSDPFB24", false, 0, false},     // other country
        {settingsFor(2, 1), "FCDPFB20", false, 0, false},
        {settingsFor(3, 1), "FSDPFB24", false, 0, false},     // T lists only road-tax forms
        {settingsFor(3, 0), "FCDPS20", false, 0, true},
        {settingsFor(2, 0), "FCDPS20", false, 0, true},
        {settingsFor(2, 0, true), "FCDPS20", false, 0, false}, // PW= mode: road tax needs T
        {settingsFor(2, 1), "FSDPFB24", true, 2023, false},
        {settingsFor(2, 1), "FSDPFB24", true, 2024, true},
        {settingsFor(2, 1), "FSDPFB24", true, 0, true},
        {settingsFor(2, 1), "NOCODE", false, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsFormAllowed(c.settings, QString::fromLatin1(c.code), c.useYear, c.year), c.allowed) << c.code;

    const auto slovak = AllowedYears(settingsFor(2, 1));
    ASSERT_EQ(slovak.size(), 25u);
    EXPECT_EQ(slovak.front(), 2000);
    EXPECT_EQ(slovak.back(), 2024);
    EXPECT_TRUE(AllowedYears(settingsFor(3, 1)).empty());
}

TEST(DocumentFilter, EntryTexts)
{
    EXPECT_EQ(DocumentEntryText({5, QStringLiteral("FSDPFB24"), QStringLiteral("Ján")}),
              QStringLiteral("Ján - Daňové priznanie fyzických osôb za rok 2024"));
    EXPECT_EQ(DocumentEntryText({5, QStringLiteral("XX01"), QStringLiteral("Iný")}),
              QStringLiteral("Iný - ? Neznámý druh formulára \"XX01\" ?"));
}

class DocumentListTest : public daxeltest::StorageTest {
protected:
    int saveNew(const QString& code, const QString& name)
    {
        return StorageTest::saveNew(code, name, {{QStringLiteral("a"), QString(), QStringLiteral("1")}});
    }

    static QStringList names(const DocumentList& list)
    {
        QStringList out;
        for (const TDirRec& e : list.entries())
            out << e.Name;
        return out;
    }
};

TEST_F(DocumentListTest, ListsOnlyAllowedCodesOfTheYear)
{
    saveNew(QStringLiteral("FSDPFB24"), QStringLiteral("B24"));
    saveNew(QStringLiteral("FSDPFB23"), QStringLiteral("B23"));
    saveNew(QStringLiteral("FCDPFB20"), QStringLiteral("CZ"));
    DocumentList list(connection, nullptr, 2024);
    list.Refill();
    EXPECT_EQ(names(list), QStringList(QStringLiteral("B24")));
    list.YearFilter = 0;
    list.Refill();
    EXPECT_EQ(names(list), QStringList({QStringLiteral("B23"), QStringLiteral("B24")}));
    EXPECT_EQ(list.NewDocumentKinds().front().code, QStringLiteral("FSDPFB24"));

    DocumentList chooser(connection, FindFormClass(QStringLiteral("TfsDpfb23")), 0);
    chooser.Refill();
    EXPECT_EQ(names(chooser), QStringList(QStringLiteral("B23")));
}

TEST_F(DocumentListTest, RowCommands)
{
    const int a = saveNew(QStringLiteral("FSDPFB24"), QStringLiteral("A"));
    const int b = saveNew(QStringLiteral("FSDPFB24"), QStringLiteral("B"));
    DocumentList list(connection, nullptr, 0);
    list.Refill();
    EXPECT_FALSE(list.Open(5));   // no entry: nothing happens
    ASSERT_TRUE(list.Open(1));
    EXPECT_EQ(list.ChosenFileId, b);
    EXPECT_EQ(list.ChosenCode, QStringLiteral("FSDPFB24"));
    EXPECT_FALSE(list.OpenAsCopy);
    ASSERT_TRUE(list.OpenCopy(0));
    EXPECT_EQ(list.ChosenFileId, a);
    EXPECT_TRUE(list.OpenAsCopy);

    dialogs.expectText(QStringLiteral("Zadajte názov (popis)"), QStringLiteral("C"));
    ASSERT_TRUE(list.Rename(0));
    EXPECT_EQ(names(list), QStringList({QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(list.RowAfterRefill(a, 0), 1);
    EXPECT_EQ(list.RowAfterRefill(-7, 9), 1);

    dialogs.expectExactMessage(ui::MsgDlgType::Warning, QStringLiteral("Zmazať záznam B ?"), ui::ModalResult::No);
    EXPECT_FALSE(list.Delete(0));
    dialogs.expectExactMessage(ui::MsgDlgType::Warning, QStringLiteral("Zmazať záznam B ?"), ui::ModalResult::Yes);
    EXPECT_TRUE(list.Delete(0));
    EXPECT_EQ(names(list), QStringList(QStringLiteral("C")));

    // A document open in a window cannot be renamed or deleted from the list.
    auto store = connection.CreateStore(QStringLiteral("FSDPFB24"));
    ASSERT_TRUE(static_cast<TDbStore&>(*store).OpenDocument(a, false));
    dialogs.expectMessage(ui::MsgDlgType::Warning, QStringLiteral("Záznam sa nepodarilo zamknúť."), ui::ModalResult::OK);
    EXPECT_FALSE(list.Delete(0));
    EXPECT_EQ(names(list), QStringList(QStringLiteral("C")));
}

TEST_F(DocumentListTest, ImportsADocumentFromAnotherFirm)
{
    // Two firm folders side by side: DATA0001 (this one) and DATA0002.
    QDir(dir.path()).mkpath(QStringLiteral("DATA0001"));
    QDir(dir.path()).mkpath(QStringLiteral("DATA0002"));
    daxeltest::writeStorageTables(dir.file(QStringLiteral("DATA0001")));
    daxeltest::writeStorageTables(dir.file(QStringLiteral("DATA0002")));

    struct Chooser : IDocumentChooser {
        DocumentChoice chooseDocument(const QString& caption, const FormClass*, TDbDataConnection& other) override
        {
            EXPECT_EQ(caption, QStringLiteral("Vyberte súbor pre : Import formulára z inej firmy"));
            DocumentList list(other, nullptr, 0);
            list.Refill();
            EXPECT_TRUE(list.Open(0));
            return {true, list.ChosenCode, list.ChosenFileId, false};
        }
    } chooser;
    TDbfDataConnection other(dir.file(QStringLiteral("DATA0002")), settings, dialogs, &chooser);
    auto store = other.CreateStore(QStringLiteral("FSDPP24"));
    store->Open(false);
    store->CurrentName = QStringLiteral("r1");
    QString v = QStringLiteral("hodnota");
    store->Exchange(QString(), v);
    dialogs.expectText(QStringLiteral("Zadajte názov (popis)"), QStringLiteral("Z druhej firmy"));
    store->Close();
    store.reset();

    TDbfDataConnection here(dir.file(QStringLiteral("DATA0001")), settings, dialogs, &chooser);
    DocumentList list(here, nullptr, 0);
    dialogs.expectText(QStringLiteral("Import z firmy číslo [1-9999]"), QStringLiteral("2"))
        .expectText(QStringLiteral("Zadajte názov (popis)"), QStringLiteral("Prevzatý"));
    const int id = list.ImportFromOtherFirm();
    ASSERT_NE(id, -1);
    ASSERT_EQ(list.entries().size(), 1u);
    EXPECT_EQ(list.entries()[0].Name, QStringLiteral("Prevzatý"));
    EXPECT_EQ(list.entries()[0].FormCode, QStringLiteral("FSDPP24"));

    auto copy = here.CreateStore(QStringLiteral("FSDPP24"));
    ASSERT_TRUE(static_cast<TDbStore&>(*copy).OpenDocument(id, false));
    copy->Open(true);
    copy->CurrentName = QStringLiteral("r1");
    QString read;
    copy->Exchange(QString(), read);
    EXPECT_EQ(read, QStringLiteral("hodnota"));
}

}  // namespace
