#include "ucteka/core/docstore.h"

#include "ucteka/core/folderutils.h"
#include "ucteka/core/programpaths.h"

#include "db/filemodes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <mutex>
#include <stdexcept>

namespace core {

QString AgendaCode(TAgenda agenda)
{
    switch (agenda) {
    case TAgenda::agSKKar: return QStringLiteral("SK");
    case TAgenda::agFakVy: return QStringLiteral("FV");
    case TAgenda::agFakPr: return QStringLiteral("FP");
    case TAgenda::agObjPr: return QStringLiteral("OP");
    case TAgenda::agObjVy: return QStringLiteral("OV");
    }
    return {};
}

TDocStore::TDocStore(std::shared_ptr<IDocMetaDataProvider> metaData, std::shared_ptr<IDocDataProvider> data)
    : fData(std::move(data)), fMetaData(std::move(metaData))
{
}

std::unique_ptr<TDocStore> TDocStore::CreateWithProviders(std::shared_ptr<IDocMetaDataProvider> metaData,
                                                          std::shared_ptr<IDocDataProvider> data)
{
    return std::make_unique<TDocStore>(std::move(metaData), std::move(data));
}

TDocStore* TDocStore::GetDocStoreInstance()
{
    static std::mutex lock;
    static std::unique_ptr<TDocStore> instance;
    std::lock_guard guard(lock);
    if (!instance)
        instance = std::make_unique<TDocStore>();
    return instance.get();
}

void TDocStore::setDataProvider(std::shared_ptr<IDocDataProvider> provider)
{
    if (provider != fData)
        fData = std::move(provider);
}

void TDocStore::setMetaDataProvider(std::shared_ptr<IDocMetaDataProvider> provider)
{
    if (provider != fMetaData)
        fMetaData = std::move(provider);
}

void TDocStore::setIdAgenda(int documentNo)
{
    if (fAgenda.isEmpty())
        throw std::runtime_error("Set Agenda first!!");
    fAgendaId = documentNo;
    if (fMetaData)
        fMetaData->PrepareAgendaDoc(fAgenda, fAgendaId);
}

db::Dataset* TDocStore::ListAgendaDocAsDataSet()
{
    if (fAgenda.isEmpty() || fAgendaId < 0)
        throw std::runtime_error("Agenda is not set!!");
    return fMetaData ? fMetaData->GetAgendaFilesAsDataSet(fAgenda, fAgendaId) : nullptr;
}

QList<TDocMetadataStruct> TDocStore::ListAgendaDocAsList()
{
    if (fAgenda.isEmpty() || fAgendaId < 0)
        throw std::runtime_error("Agenda is not set!!");
    return fMetaData ? fMetaData->GetAgendaFilesAsList(fAgenda, fAgendaId) : QList<TDocMetadataStruct>{};
}

bool TDocStore::GetDocMetaData(int id, TDocMetadataStruct& md)
{
    return fMetaData && fMetaData->GetAgendaFileMetaData(id, md);
}

QString TDocStore::FileTypeName(const QString& fileName)
{
    static QMimeDatabase mimes;
    return mimes.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).comment();
}

void TDocStore::MkDocMetadata(const QString& fileName, const QString& agendaCode, TDocMetadataStruct& md)
{
    md = TDocMetadataStruct{};
    md.id = -1;
    md.fileName = fileName;
    md.c_date = QDateTime::currentDateTime();
    md.m_date = md.c_date;
    md.agenda = agendaCode;
    md.ftype = FileTypeName(fileName);
    if (fData && fData->NeedStream()) {
        auto file = std::make_shared<QFile>(fileName);
        if (file->open(QIODevice::ReadOnly)) {
            md.size = file->size();
            md.stream = std::move(file);
        }
    } else {
        md.size = QFileInfo(fileName).size();
    }
}

bool TDocStore::SaveDoc(const QString& fileName, const QString& agendaCode)
{
    TDocMetadataStruct md;
    MkDocMetadata(fileName, agendaCode.isEmpty() ? fAgenda : agendaCode, md);
    return SaveDoc(md);
}

bool TDocStore::SaveDoc(const TDocMetadataStruct& source)
{
    if (!fData || !fMetaData)
        return false;
    TDocMetadataStruct md = source;
    if (!fData->SaveFile(md))
        return false;
    bool saved = false;
    try {
        saved = fMetaData->SaveDocMetadata(md);
    } catch (...) {
        fData->DeleteFile(md);
        throw;
    }
    if (!saved) {
        fData->DeleteFile(md);
        return false;
    }
    return true;
}

bool TDocStore::DeleteDoc(const TDocMetadataStruct* md)
{
    if (!md || !fMetaData)
        return false;
    const bool removed = fMetaData->DeleteDocMetaData(*md);
    if (removed && fData)
        fData->DeleteFile(*md);
    return removed;
}

bool TDocStore::DeleteDoc(int id)
{
    TDocMetadataStruct md;
    if (!GetDocMetaData(id, md))
        return false;
    return DeleteDoc(&md);
}

std::unique_ptr<QIODevice> TDocStore::GetFile(const TDocMetadataStruct& md)
{
    return fData ? fData->GetFile(md) : nullptr;
}

std::unique_ptr<QIODevice> TDocStore::GetFile(int id)
{
    TDocMetadataStruct md;
    if (!GetDocMetaData(id, md))
        return nullptr;
    return GetFile(md);
}

int TDocStore::RunDoc(const TDocMetadataStruct* md, quintptr windowHandle, bool openWith)
{
    if (!md || !fData)
        return -1;
    int result = 0;
    if (!openWith) {
        result = fData->RunDoc(*md, windowHandle);
        if (result != 31)
            return result;
    }
    return fData->RunWithDoc(*md, windowHandle);
}

QString TDocStore::BackupData(TBackupType type, const QString& outputFolder)
{
    return fData ? fData->Backup(type, outputFolder) : QString();
}

bool TDocStore::RestoreData(const QString& inputFolder)
{
    return fData && fData->Restore(inputFolder);
}

void TDocStore::MoveDocStore(int fromFirm, int toFirm)
{
    const QDir source(QDir(DataFolderPath(fromFirm)).filePath(QStringLiteral("Prilohy")));
    if (!source.exists())
        return;
    const QString target = QDir(DataFolderPath(toFirm)).filePath(QStringLiteral("Prilohy"));
    CheckFileNamesReadable(source.path(), true);
    QDirIterator it(source.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    db::FileModes::makePath(target);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue;   // links could lead out of the firm's folder
        const QString dest = QDir(target).filePath(source.relativeFilePath(path));
        if (info.isDir()) {
            db::FileModes::makePath(dest);
        } else {
            db::FileModes::makePath(QFileInfo(dest).path());
            QFile::remove(dest);
            if (!db::FileModes::copyFile(path, dest))
                throw std::runtime_error(QStringLiteral("Súbor %1 sa nedá skopírovať.").arg(path).toStdString());
        }
    }
}

}  // namespace core
