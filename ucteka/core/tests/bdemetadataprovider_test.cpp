#include "db/database.h"
#include "db/dataset.h"
#include "db/dbffile.h"
#include "db/query.h"
#include "tests/support/tempfolder.h"
#include "ucteka/core/bdemetadataprovider.h"
#include "ucteka/core/docstore.h"
#include "ucteka/core/fsdocprovider.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

struct Firm {
    Firm()
    {
        db::DbfFile::create(dir.file("DOCFILE.DBF"),
                            {{"FILEID", 'N', 15, 0}, {"FILENAME", 'C', 100, 0}, {"CDATE", 'D', 8, 0}, {"MDATE", 'D', 8, 0},
                             {"FILETYPE", 'C', 50, 0}, {"FILESIZE", 'N', 15, 0}},
                            db::CodePage::Cp852);
        db::DbfFile::create(dir.file("DOCSTORE.DBF"), {{"AGENDA", 'C', 4, 0}, {"AGENDAID", 'N', 11, 0}, {"FILEID", 'N', 15, 0}},
                            db::CodePage::Cp852);
        database.setFolder(dir.path());
        database.open();
    }
    int count(const char* table)
    {
        db::Query q(&database, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        q.open();
        return int(q.field(0).asInteger());
    }
    testsupport::TempFolder dir;
    db::Database database;
};

TDocMetadataStruct record(const QString& name, qint64 size)
{
    TDocMetadataStruct md;
    md.fileName = name;
    md.c_date = QDateTime(QDate(2026, 2, 3), QTime(10, 11));
    md.m_date = QDateTime(QDate(2026, 2, 4), QTime(0, 0));
    md.ftype = QStringLiteral("Dokument PDF");
    md.size = size;
    return md;
}

}  // namespace

TEST(BDEMetaDataProviderTest, FilesAreListedPerDocumentAndReadBack)
{
    Firm f;
    TBDEMetaDataProvider p(&f.database);
    p.PrepareAgendaDoc("FV", 7);
    TDocMetadataStruct a = record("a.pdf", 5'000'000'000LL);   // beyond 32 bits
    ASSERT_TRUE(p.SaveDocMetadata(a));
    TDocMetadataStruct b = record("b.pdf", 2);
    ASSERT_TRUE(p.SaveDocMetadata(b));
    p.PrepareAgendaDoc("FV", 8);
    TDocMetadataStruct c = record("c.pdf", 3);
    c.agenda = "SK";   // the record's own agenda wins over the prepared one
    ASSERT_TRUE(p.SaveDocMetadata(c));
    EXPECT_EQ(a.id, 1);
    EXPECT_EQ(b.id, 2);
    EXPECT_EQ(c.id, 3);
    EXPECT_EQ(a.agenda, "FV");

    const QList<TDocMetadataStruct> fv7 = p.GetAgendaFilesAsList("FV", 7);
    ASSERT_EQ(fv7.size(), 2);
    EXPECT_EQ(fv7[0].fileName, "a.pdf");
    EXPECT_EQ(fv7[0].size, 5'000'000'000LL);
    EXPECT_EQ(fv7[0].c_date.date(), QDate(2026, 2, 3));
    EXPECT_EQ(fv7[0].ftype, "Dokument PDF");
    EXPECT_EQ(fv7[1].fileName, "b.pdf");
    EXPECT_TRUE(p.GetAgendaFilesAsList("FV", 8).isEmpty());
    EXPECT_EQ(p.GetAgendaFilesAsList("SK", 8).size(), 1);

    db::Dataset* ds = p.GetAgendaFilesAsDataSet("FV", 7);
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(ds->recordCount(), 2);
    ds->next();
    TDocMetadataStruct sel;
    ASSERT_TRUE(p.GetSelectedFile(sel));
    EXPECT_EQ(sel.id, 2);
    EXPECT_EQ(sel.agenda, "FV");
    EXPECT_EQ(p.GetAgendaFilesAsDataSet("FV", 99), ds);   // refilled, the same dataset
    EXPECT_FALSE(p.GetSelectedFile(sel));

    TDocMetadataStruct got;
    ASSERT_TRUE(p.GetAgendaFileMetaData(3, got));
    EXPECT_EQ(got.fileName, "c.pdf");
    EXPECT_EQ(got.agenda, "SK");
    EXPECT_FALSE(p.GetAgendaFileMetaData(42, got));

    // Saving a stored record rewrites its file row and keeps its link.
    got.fileName = "c2.pdf";
    ASSERT_TRUE(p.SaveDocMetadata(got));
    EXPECT_EQ(got.id, 3);
    EXPECT_EQ(f.count("DOCFILE"), 3);
    EXPECT_EQ(p.GetAgendaFilesAsList("SK", 8).value(0).fileName, "c2.pdf");

    ASSERT_TRUE(p.DeleteDocMetaData(a));
    EXPECT_EQ(f.count("DOCFILE"), 2);
    EXPECT_EQ(f.count("DOCSTORE"), 2);
    EXPECT_FALSE(p.DeleteDocMetaData(a));   // already gone
    // The next new file does not reuse a live id.
    TDocMetadataStruct d = record("d.pdf", 1);
    ASSERT_TRUE(p.SaveDocMetadata(d));
    EXPECT_EQ(d.id, 4);
}

TEST(BDEMetaDataProviderTest, RefusedRecordsChangeNothing)
{
    Firm f;
    TBDEMetaDataProvider p(&f.database);
    p.PrepareAgendaDoc("FP", 1);
    struct Case {
        const char* what;
        TDocMetadataStruct md;
    };
    TDocMetadataStruct longName = record(QString(101, u'x'), 1);
    TDocMetadataStruct noName = record("  ", 1);
    TDocMetadataStruct unknown = record("u.pdf", 1);
    unknown.id = 55;
    const Case cases[] = {{"name beyond the column", longName}, {"no name", noName}, {"id not stored", unknown}};
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        const qint32 idBefore = c.md.id;
        EXPECT_FALSE(p.SaveDocMetadata(c.md));
        EXPECT_FALSE(p.LastError().isEmpty());
        EXPECT_EQ(c.md.id, idBefore);
        EXPECT_EQ(f.count("DOCFILE"), 0);
        EXPECT_EQ(f.count("DOCSTORE"), 0);
    }
    EXPECT_FALSE(p.DeleteDocMetaData(record("n.pdf", 1)));   // never stored

    // No agenda anywhere: a new record would be linked to nothing.
    TBDEMetaDataProvider fresh(&f.database);
    TDocMetadataStruct md = record("a.pdf", 1);
    EXPECT_FALSE(fresh.SaveDocMetadata(md));
    EXPECT_EQ(f.count("DOCFILE"), 0);

    // A long type name is only cut.
    TDocMetadataStruct t = record("t.pdf", 1);
    t.ftype = QString(70, u't');
    ASSERT_TRUE(p.SaveDocMetadata(t));
    EXPECT_EQ(p.GetAgendaFilesAsList("FP", 1).value(0).ftype, QString(50, u't'));
}

TEST(BDEMetaDataProviderTest, DocStoreKeepsContentsAndRecordsTogether)
{
    Firm f;
    const QString src = f.dir.write("faktura.pdf", "pdf");
    auto data = std::make_shared<TFSDocProvider>();
    data->SetRoot(f.dir.file("firma"));
    TDocStore store(std::make_shared<TBDEMetaDataProvider>(&f.database), data);
    store.setAgenda("FV");
    store.setIdAgenda(12);
    ASSERT_TRUE(store.SaveDoc(src));
    ASSERT_TRUE(store.SaveDoc(src));   // same name: a free one next to it
    const QList<TDocMetadataStruct> list = store.ListAgendaDocAsList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].fileName, "faktura.pdf");
    EXPECT_EQ(list[1].fileName, "faktura1.pdf");
    auto stream = store.GetFile(list[1].id);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->readAll(), QByteArray("pdf"));
    stream.reset();
    ASSERT_TRUE(store.DeleteDoc(list[0].id));
    EXPECT_EQ(store.ListAgendaDocAsList().size(), 1);
    EXPECT_FALSE(data->DataExist(list[0]));

    // A name the table cannot hold leaves no contents behind.
    const QString longSrc = f.dir.write(QString(97, u'n') + ".pdf", "x");
    EXPECT_FALSE(store.SaveDoc(longSrc));
    TDocMetadataStruct probe;
    probe.agenda = "FV";
    probe.fileName = QString(97, u'n') + ".pdf";
    EXPECT_FALSE(data->DataExist(probe));
}
