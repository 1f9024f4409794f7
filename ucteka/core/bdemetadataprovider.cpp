#include "ucteka/core/bdemetadataprovider.h"

#include "db/database.h"
#include "db/dberror.h"
#include "db/memdataset.h"
#include "db/query.h"

#include <limits>
#include <stdexcept>

namespace core {

namespace {

TDocMetadataStruct fromRow(db::Dataset& q)
{
    TDocMetadataStruct md;
    md.id = qint32(q.fieldByName(QStringLiteral("FILEID")).asInteger());
    md.agenda = q.fieldByName(QStringLiteral("AGENDA")).asString().trimmed();
    md.fileName = q.fieldByName(QStringLiteral("FILENAME")).asString().trimmed();
    const QDate c = q.fieldByName(QStringLiteral("CDATE")).asDate();
    const QDate m = q.fieldByName(QStringLiteral("MDATE")).asDate();
    md.c_date = c.isValid() ? QDateTime(c, QTime(0, 0)) : QDateTime();
    md.m_date = m.isValid() ? QDateTime(m, QTime(0, 0)) : QDateTime();
    md.ftype = q.fieldByName(QStringLiteral("FILETYPE")).asString().trimmed();
    md.size = q.fieldByName(QStringLiteral("FILESIZE")).asInteger();
    return md;
}

// The size goes through REAL: a query reads the 15-digit column as a 32-bit integer, which
// a file over 2 GB overflows.
const QString selectFiles = QStringLiteral(
    "SELECT F.FILEID AS FILEID, S.AGENDA AS AGENDA, F.FILENAME AS FILENAME, F.CDATE AS CDATE, F.MDATE AS MDATE, "
    "F.FILETYPE AS FILETYPE, CAST(F.FILESIZE AS REAL) AS FILESIZE FROM DOCFILE F LEFT JOIN DOCSTORE S ON S.FILEID = F.FILEID");

std::runtime_error failure(const QString& message)
{
    return std::runtime_error(message.toStdString());
}

}  // namespace

TBDEMetaDataProvider::TBDEMetaDataProvider(db::Database* database) : database_(database) {}

TBDEMetaDataProvider::~TBDEMetaDataProvider() = default;

QList<TDocMetadataStruct> TBDEMetaDataProvider::select(const QString& where,
                                                        const std::vector<std::pair<QString, int>>& intParams,
                                                        const QString& agenda)
{
    db::Query q(database_, selectFiles + QStringLiteral(" WHERE ") + where + QStringLiteral(" ORDER BY F.FILEID"));
    for (const auto& [name, value] : intParams)
        q.setParam(name, value);
    if (!agenda.isNull())
        q.setParam(QStringLiteral("agenda"), agenda);
    q.open();
    QList<TDocMetadataStruct> out;
    for (q.first(); !q.eof(); q.next())
        out << fromRow(q);
    return out;
}

QList<TDocMetadataStruct> TBDEMetaDataProvider::GetAgendaFilesAsList(const QString& agenda, int agendaId)
{
    return select(QStringLiteral("S.AGENDA = :agenda AND S.AGENDAID = :doc"), {{QStringLiteral("doc"), agendaId}}, agenda);
}

db::Dataset* TBDEMetaDataProvider::GetAgendaFilesAsDataSet(const QString& agenda, int agendaId)
{
    const QList<TDocMetadataStruct> list = GetAgendaFilesAsList(agenda, agendaId);
    if (!files_) {
        files_ = std::make_unique<db::MemDataset>();
        auto& d = files_->fieldDefs();
        d.add(QStringLiteral("FILEID"), db::FieldType::Integer);
        d.add(QStringLiteral("AGENDA"), db::FieldType::String, 4);
        d.add(QStringLiteral("FILENAME"), db::FieldType::String, MaxFileNameLength);
        d.add(QStringLiteral("CDATE"), db::FieldType::Date);
        d.add(QStringLiteral("MDATE"), db::FieldType::Date);
        d.add(QStringLiteral("FILETYPE"), db::FieldType::String, MaxFileTypeLength);
        d.add(QStringLiteral("FILESIZE"), db::FieldType::Float);
        files_->createDataSet();
        files_->logChanges = false;
    } else {
        files_->emptyDataSet();
    }
    for (const TDocMetadataStruct& md : list)
        files_->appendRecord({md.id, md.agenda, md.fileName, md.c_date.date(), md.m_date.date(), md.ftype, double(md.size)});
    files_->first();
    return files_.get();
}

bool TBDEMetaDataProvider::GetAgendaFileMetaData(int id, TDocMetadataStruct& md)
{
    const QList<TDocMetadataStruct> list = select(QStringLiteral("F.FILEID = :id"), {{QStringLiteral("id"), id}});
    if (list.isEmpty())
        return false;
    md = list.first();
    return true;
}

void TBDEMetaDataProvider::PrepareAgendaDoc(const QString& agenda, int agendaId)
{
    agenda_ = agenda;
    agendaId_ = agendaId;
}

bool TBDEMetaDataProvider::GetSelectedFile(TDocMetadataStruct& md)
{
    if (!files_ || !files_->active() || files_->isEmpty())
        return false;
    md = fromRow(*files_);
    return true;
}

bool TBDEMetaDataProvider::SaveDocMetadata(TDocMetadataStruct& md)
{
    lastError_.clear();
    const QString agenda = md.agenda.isEmpty() ? agenda_ : md.agenda;
    // A cut name would point the record at another file, or at none.
    if (md.fileName.trimmed().isEmpty()) {
        lastError_ = QStringLiteral("Príloha nemá názov súboru.");
        return false;
    }
    if (md.fileName.size() > MaxFileNameLength) {
        lastError_ = QStringLiteral("Názov súboru prílohy je dlhší ako %1 znakov: %2").arg(MaxFileNameLength).arg(md.fileName);
        return false;
    }
    if (md.id < 0 && agenda.isEmpty()) {
        lastError_ = QStringLiteral("Príloha nemá určenú agendu.");
        return false;
    }
    // The type name is only shown, so a long one is simply cut to the column.
    const QString ftype = md.ftype.left(MaxFileTypeLength);

    const bool own = !database_->inTransaction();
    qint32 newId = md.id;
    try {
        if (own)
            database_->startTransaction();
        auto bindFile = [&](db::Query& q) {
            q.setParam(QStringLiteral("name"), md.fileName);
            q.setParam(QStringLiteral("cdate"), md.c_date.date());
            q.setParam(QStringLiteral("mdate"), md.m_date.date());
            q.setParam(QStringLiteral("ftype"), ftype);
            q.setParam(QStringLiteral("fsize"), qint64(md.size));
        };
        if (md.id < 0) {
            db::Query maxQ(database_, QStringLiteral("SELECT MAX(FILEID) FROM DOCFILE"));
            maxQ.open();
            const qint64 last = maxQ.field(0).isNull() ? 0 : maxQ.field(0).asInteger();
            maxQ.close();
            if (last >= std::numeric_limits<qint32>::max())
                throw failure(QStringLiteral("Číselný rad príloh je vyčerpaný."));
            newId = qint32(last + 1);
            db::Query insF(database_, QStringLiteral("INSERT INTO DOCFILE (FILEID, FILENAME, CDATE, MDATE, FILETYPE, FILESIZE) "
                                                     "VALUES (:id, :name, :cdate, :mdate, :ftype, :fsize)"));
            insF.setParam(QStringLiteral("id"), newId);
            bindFile(insF);
            insF.execSql();
            db::Query insS(database_, QStringLiteral("INSERT INTO DOCSTORE (AGENDA, AGENDAID, FILEID) VALUES (:agenda, :doc, :id)"));
            insS.setParam(QStringLiteral("agenda"), agenda);
            insS.setParam(QStringLiteral("doc"), agendaId_);
            insS.setParam(QStringLiteral("id"), newId);
            insS.execSql();
        } else {
            db::Query upd(database_, QStringLiteral("UPDATE DOCFILE SET FILENAME = :name, CDATE = :cdate, MDATE = :mdate, "
                                                    "FILETYPE = :ftype, FILESIZE = :fsize WHERE FILEID = :id"));
            upd.setParam(QStringLiteral("id"), md.id);
            bindFile(upd);
            if (upd.execSql() == 0)
                throw failure(QStringLiteral("Príloha %1 neexistuje.").arg(md.id));
        }
        if (own)
            database_->commit();
    } catch (const std::exception& e) {
        if (own && database_->inTransaction())
            database_->rollback();
        lastError_ = QString::fromUtf8(e.what());
        return false;
    }
    md.id = newId;
    md.agenda = agenda;
    return true;
}

bool TBDEMetaDataProvider::DeleteDocMetaData(const TDocMetadataStruct& md)
{
    lastError_.clear();
    if (md.id < 0) {
        lastError_ = QStringLiteral("Príloha ešte nie je uložená.");
        return false;
    }
    const bool own = !database_->inTransaction();
    try {
        if (own)
            database_->startTransaction();
        db::Query delS(database_, QStringLiteral("DELETE FROM DOCSTORE WHERE FILEID = :id"));
        delS.setParam(QStringLiteral("id"), md.id);
        delS.execSql();
        db::Query delF(database_, QStringLiteral("DELETE FROM DOCFILE WHERE FILEID = :id"));
        delF.setParam(QStringLiteral("id"), md.id);
        if (delF.execSql() == 0)
            throw failure(QStringLiteral("Príloha %1 neexistuje.").arg(md.id));
        if (own)
            database_->commit();
    } catch (const std::exception& e) {
        if (own && database_->inTransaction())
            database_->rollback();
        lastError_ = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

}  // namespace core
