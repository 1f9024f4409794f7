#pragma once
// The process-wide store of files attached to documents. It joins a data provider (the
// contents) and a metadata provider (one record per file) and keeps the two consistent:
// contents never stay without their record, and a record never loses its contents.

#include "ucteka/core/idocdataprovider.h"
#include "ucteka/core/idocmetadataprovider.h"

#include <QList>
#include <QString>

#include <memory>

namespace core {

class TDocStore {
public:
    TDocStore() = default;
    TDocStore(std::shared_ptr<IDocMetaDataProvider> metaData, std::shared_ptr<IDocDataProvider> data);
    virtual ~TDocStore() = default;
    static std::unique_ptr<TDocStore> CreateWithProviders(std::shared_ptr<IDocMetaDataProvider> metaData,
                                                          std::shared_ptr<IDocDataProvider> data);
    // Created on the first call, without providers; lives until the program ends.
    static TDocStore* GetDocStoreInstance();

    std::shared_ptr<IDocDataProvider> DataProvider() const { return fData; }
    void setDataProvider(std::shared_ptr<IDocDataProvider> provider);
    std::shared_ptr<IDocMetaDataProvider> MetaDataProvider() const { return fMetaData; }
    void setMetaDataProvider(std::shared_ptr<IDocMetaDataProvider> provider);

    const QString& agenda() const { return fAgenda; }
    void setAgenda(const QString& code) { fAgenda = code; }
    int IdAgenda() const { return fAgendaId; }
    // Raises "Set Agenda first!!" when no agenda is set.
    void setIdAgenda(int documentNo);

    // Raise "Agenda is not set!!" without an agenda or for a document number below 0.
    db::Dataset* ListAgendaDocAsDataSet();
    QList<TDocMetadataStruct> ListAgendaDocAsList();

    bool GetDocMetaData(int id, TDocMetadataStruct& md);
    void MkDocMetadata(const QString& fileName, const QString& agendaCode, TDocMetadataStruct& md);
    bool SaveDoc(const QString& fileName, const QString& agendaCode = {});
    bool SaveDoc(const TDocMetadataStruct& md);
    bool DeleteDoc(const TDocMetadataStruct* md);
    bool DeleteDoc(int id);
    std::unique_ptr<QIODevice> GetFile(const TDocMetadataStruct& md);
    std::unique_ptr<QIODevice> GetFile(int id);
    int RunDoc(const TDocMetadataStruct* md, quintptr windowHandle, bool openWith);
    QString BackupData(TBackupType type, const QString& outputFolder);
    bool RestoreData(const QString& inputFolder);
    // Copies the folder "Prilohy" of firm `from` with everything in it to firm `to`.
    void MoveDocStore(int fromFirm, int toFirm);

    // The type name of a file's extension, as a file manager shows it.
    static QString FileTypeName(const QString& fileName);

private:
    std::shared_ptr<IDocDataProvider> fData;
    std::shared_ptr<IDocMetaDataProvider> fMetaData;
    QString fAgenda;
    int fAgendaId = 0;
};

}  // namespace core
