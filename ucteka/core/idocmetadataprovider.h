#pragma once
// Where the records of attached files live (one per file, linked to a document).

#include "ucteka/core/docmetadatastruct.h"

#include <QList>
#include <QString>

#include <memory>

namespace db { class Dataset; }

namespace core {

class IDocMetaDataProvider {
public:
    virtual ~IDocMetaDataProvider() = default;
    virtual QList<TDocMetadataStruct> GetAgendaFilesAsList(const QString& agenda, int agendaId) = 0;
    virtual db::Dataset* GetAgendaFilesAsDataSet(const QString& agenda, int agendaId) = 0;
    virtual bool GetAgendaFileMetaData(int id, TDocMetadataStruct& md) = 0;
    virtual void PrepareAgendaDoc(const QString& agenda, int agendaId) = 0;
    virtual bool GetSelectedFile(TDocMetadataStruct& md) = 0;
    virtual bool SaveDocMetadata(TDocMetadataStruct& md) = 0;
    virtual bool DeleteDocMetaData(const TDocMetadataStruct& md) = 0;
};

}  // namespace core
