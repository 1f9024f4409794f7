#include "ucteka/core/docstore.h"

#include "ucteka/core/programpaths.h"
#include "tests/support/tempfolder.h"

#include "db/dberror.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <stdexcept>

using namespace core;

namespace {

struct FakeData : IDocDataProvider {
    QStringList saved, deleted;
    bool saveOk = true;
    int runAnswer = 0;
    QStringList calls;
    std::unique_ptr<QIODevice> GetFile(const TDocMetadataStruct&) override { return nullptr; }
    bool SaveFile(TDocMetadataStruct& md) override
    {
        if (!saveOk)
            return false;
        md.fileName = QStringLiteral("stored-") + QFileInfo(md.fileName).fileName();
        saved << md.fileName;
        return true;
    }
    bool DeleteFile(const TDocMetadataStruct& md) override { deleted << md.fileName; return true; }
    bool DataExist(const TDocMetadataStruct&) override { return true; }
    bool IsFsStore() const override { return true; }
    bool NeedStream() const override { return false; }
    void SetRoot(const QString&) override {}
    bool IsUniq(const TDocMetadataStruct&) override { return true; }
    QString Backup(TBackupType, const QString&) override { return {}; }
    bool Restore(const QString&) override { return false; }
    int RunDoc(const TDocMetadataStruct&, quintptr) override { calls << "run"; return runAnswer; }
    int RunWithDoc(const TDocMetadataStruct&, quintptr) override { calls << "with"; return 42; }
};

struct FakeMeta : IDocMetaDataProvider {
    bool accept = true;
    bool deleteOk = true;
    QList<TDocMetadataStruct> stored;
    QStringList prepared;
    QList<TDocMetadataStruct> GetAgendaFilesAsList(const QString&, int) override { return stored; }
    db::Dataset* GetAgendaFilesAsDataSet(const QString&, int) override { return nullptr; }
    bool GetAgendaFileMetaData(int id, TDocMetadataStruct& md) override
    {
        for (const auto& s : stored)
            if (s.id == id) { md = s; return true; }
        return false;
    }
    void PrepareAgendaDoc(const QString& a, int n) override { prepared << a + QString::number(n); }
    bool GetSelectedFile(TDocMetadataStruct&) override { return false; }
    bool SaveDocMetadata(TDocMetadataStruct& md) override
    {
        if (!accept)
            return false;
        md.id = int(stored.size()) + 1;
        stored << md;
        return true;
    }
    bool DeleteDocMetaData(const TDocMetadataStruct&) override { return deleteOk; }
};

std::string raised(const std::function<void()>& f)
{
    try { f(); } catch (const std::runtime_error& e) { return e.what(); }
    return {};
}

}  // namespace

TEST(DocStore, AgendaMustBeSetBeforeTheDocumentAndTheList)
{
    auto meta = std::make_shared<FakeMeta>();
    TDocStore store(meta, std::make_shared<FakeData>());
    EXPECT_EQ(raised([&] { store.setIdAgenda(5); }), "Set Agenda first!!");
    EXPECT_EQ(raised([&] { store.ListAgendaDocAsDataSet(); }), "Agenda is not set!!");
    store.setAgenda(AgendaCode(TAgenda::agFakVy));
    EXPECT_EQ(raised([&] { store.ListAgendaDocAsList(); }), "");   // document 0 until set
    store.setIdAgenda(-1);
    EXPECT_EQ(raised([&] { store.ListAgendaDocAsList(); }), "Agenda is not set!!");
    store.setIdAgenda(7);
    EXPECT_EQ(meta->prepared, (QStringList{QStringLiteral("FV-1"), QStringLiteral("FV7")}));
    EXPECT_EQ(TDocStore::GetDocStoreInstance(), TDocStore::GetDocStoreInstance());
}

TEST(DocStore, SaveAndDeleteKeepContentsAndRecordsTogether)
{
    testsupport::TempFolder tmp;
    const QString file = tmp.write(QStringLiteral("faktura.pdf"), "12345");
    auto meta = std::make_shared<FakeMeta>();
    auto data = std::make_shared<FakeData>();
    TDocStore store(meta, data);
    store.setAgenda(QStringLiteral("SK"));

    ASSERT_TRUE(store.SaveDoc(file));
    ASSERT_EQ(meta->stored.size(), 1);
    EXPECT_EQ(meta->stored[0].fileName, QStringLiteral("stored-faktura.pdf"));   // the provider's name
    EXPECT_EQ(meta->stored[0].agenda, QStringLiteral("SK"));
    EXPECT_EQ(meta->stored[0].size, 5);
    EXPECT_FALSE(meta->stored[0].ftype.isEmpty());

    meta->accept = false;   // a refused record takes its contents back
    EXPECT_FALSE(store.SaveDoc(file, QStringLiteral("FP")));
    EXPECT_EQ(data->deleted, QStringList{QStringLiteral("stored-faktura.pdf")});
    data->deleted.clear();

    meta->deleteOk = false;   // contents stay while their record stays
    EXPECT_FALSE(store.DeleteDoc(1));
    EXPECT_TRUE(data->deleted.isEmpty());
    meta->deleteOk = true;
    EXPECT_TRUE(store.DeleteDoc(1));
    EXPECT_EQ(data->deleted.size(), 1);
    EXPECT_FALSE(store.DeleteDoc(nullptr));
    EXPECT_FALSE(store.DeleteDoc(99));
}

TEST(DocStore, RunDocFallsBackToOpenWith)
{
    auto data = std::make_shared<FakeData>();
    TDocStore store(std::make_shared<FakeMeta>(), data);
    TDocMetadataStruct md;
    EXPECT_EQ(store.RunDoc(nullptr, 0, false), -1);
    data->runAnswer = 31;   // nothing associated with the type
    EXPECT_EQ(store.RunDoc(&md, 0, false), 42);
    EXPECT_EQ(data->calls, (QStringList{QStringLiteral("run"), QStringLiteral("with")}));
    data->calls.clear();
    data->runAnswer = 0;
    EXPECT_EQ(store.RunDoc(&md, 0, false), 0);
    EXPECT_EQ(store.RunDoc(&md, 0, true), 42);
    EXPECT_EQ(data->calls, (QStringList{QStringLiteral("run"), QStringLiteral("with")}));
}

TEST(DocStore, MoveDocStoreCopiesTheAttachmentsFolder)
{
    testsupport::TempFolder tmp;
    ProgramPaths::process().setProgramFolder(tmp.path());
    const QString from = DataFolderPath(3), to = DataFolderPath(4);
    TDocStore store;
    store.MoveDocStore(3, 4);   // no attachments: nothing happens
    EXPECT_FALSE(QDir(QDir(to).filePath(QStringLiteral("Prilohy"))).exists());

    QDir().mkpath(QDir(from).filePath(QStringLiteral("Prilohy/FV")));
    QFile f(QDir(from).filePath(QStringLiteral("Prilohy/FV/a.pdf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pdf");
    f.close();
    store.MoveDocStore(3, 4);
    QFile copy(QDir(to).filePath(QStringLiteral("Prilohy/FV/a.pdf")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("pdf"));

    // An attachment whose name is not UTF-8 stops the copy before it begins.
    tmp.writeRaw(QFile::encodeName(QDir(tmp.path()).relativeFilePath(from)) + "/Prilohy/FV/\xE8.pdf", "pdf");
    QDir(QDir(to).filePath(QStringLiteral("Prilohy"))).removeRecursively();
    EXPECT_THROW(store.MoveDocStore(3, 4), db::DbError);
    EXPECT_FALSE(QDir(QDir(to).filePath(QStringLiteral("Prilohy/FV"))).exists());
}

#include "ucteka/core/fsdocprovider.h"

TEST(FSDocProvider, StoresUnderTheAgendaWithAFreeName)
{
    testsupport::TempFolder tmp;
    const QString src = tmp.write(QStringLiteral("a.pdf"), "one");
    auto data = std::make_shared<TFSDocProvider>();
    data->SetRoot(tmp.file(QStringLiteral("firma")));
    TDocMetadataStruct md;
    md.agenda = QStringLiteral("FV");
    md.fileName = src;
    ASSERT_TRUE(data->SaveFile(md));
    EXPECT_EQ(md.fileName, QStringLiteral("a.pdf"));
    TDocMetadataStruct second = md;
    second.fileName = src;
    ASSERT_TRUE(data->SaveFile(second));
    EXPECT_EQ(second.fileName, QStringLiteral("a1.pdf"));
    EXPECT_EQ(tmp.read(QStringLiteral("firma/Prilohy/FV/a1.pdf")), QByteArray("one"));
    auto stream = data->GetFile(second);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->readAll(), QByteArray("one"));
    EXPECT_FALSE(data->IsUniq(md));
    EXPECT_TRUE(data->DeleteFile(md));
    EXPECT_FALSE(data->DataExist(md));

    // An agenda code that would leave the root is refused.
    TDocMetadataStruct bad;
    bad.agenda = QStringLiteral("..");
    bad.fileName = src;
    EXPECT_FALSE(data->SaveFile(bad));

    int launched = 0;
    data->Launch = [&](const QString&, const QStringList&) { return launched++ == 0 ? 3 : 0; };
    TDocStore store(std::make_shared<FakeMeta>(), data);
    EXPECT_EQ(store.RunDoc(&second, 0, false), 42);   // no handler, then the choice
    EXPECT_EQ(launched, 2);
}
