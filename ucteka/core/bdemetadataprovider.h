#pragma once
// The attachment records in the firm's tables: DOCFILE holds one row per stored file,
// DOCSTORE links it to a document of an agenda. A new file gets the next free FILEID; the
// two rows of a file are written and removed together.

#include "ucteka/core/idocmetadataprovider.h"

#include <memory>

namespace db {
class Database;
class MemDataset;
}

namespace core {

class TBDEMetaDataProvider : public IDocMetaDataProvider {
public:
    static constexpr int MaxFileNameLength = 100;   // width of DOCFILE.FILENAME
    static constexpr int MaxFileTypeLength = 50;    // width of DOCFILE.FILETYPE

    explicit TBDEMetaDataProvider(db::Database* database);
    ~TBDEMetaDataProvider() override;

    // In FILEID order.
    QList<TDocMetadataStruct> GetAgendaFilesAsList(const QString& agenda, int agendaId) override;
    // The provider's own dataset (FILEID, AGENDA, FILENAME, CDATE, MDATE, FILETYPE, FILESIZE),
    // refilled on every call; the cursor on the first file.
    db::Dataset* GetAgendaFilesAsDataSet(const QString& agenda, int agendaId) override;
    bool GetAgendaFileMetaData(int id, TDocMetadataStruct& md) override;
    // The document a new record is linked to.
    void PrepareAgendaDoc(const QString& agenda, int agendaId) override;
    // The file under the cursor of the dataset last listed; false when there is none.
    bool GetSelectedFile(TDocMetadataStruct& md) override;
    // A record with id -1 is added (and gets its id) under the prepared document, with the
    // record's agenda when it names one; another id rewrites that file's row. False, with
    // LastError, when the record cannot be stored; nothing stored changes then.
    bool SaveDocMetadata(TDocMetadataStruct& md) override;
    bool DeleteDocMetaData(const TDocMetadataStruct& md) override;

    // Why the last save or delete failed; empty after one that succeeded.
    const QString& LastError() const { return lastError_; }

private:
    QList<TDocMetadataStruct> select(const QString& where, const std::vector<std::pair<QString, int>>& intParams,
                                     const QString& agenda = {});

    db::Database* database_;
    QString agenda_;
    int agendaId_ = 0;
    std::unique_ptr<db::MemDataset> files_;
    QString lastError_;
};

}  // namespace core
