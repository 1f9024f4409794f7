#pragma once
// One attached file of a document, as the document store and its providers pass it around.

#include <QDateTime>
#include <QIODevice>
#include <QString>

#include <memory>

namespace core {

// The agendas whose documents carry attachments.
enum class TAgenda { agSKKar, agFakVy, agFakPr, agObjPr, agObjVy };

// The code the store keeps for the agenda: "SK", "FV", "FP", "OP", "OV".
QString AgendaCode(TAgenda agenda);

enum class TBackupType { btForce, btDiff, btForceArchive, btDiffArchive };

struct TDocMetadataStruct {
    qint32 id = -1;             // -1 until the metadata provider stores it
    QString agenda;
    QString fileName;           // full path while being added, then the stored name
    QDateTime c_date;
    QDateTime m_date;
    QString ftype;              // the type name of the extension
    qint64 size = 0;
    // The opened contents, for a data provider that wants a stream; shared, so it is closed
    // with the last copy of the record.
    std::shared_ptr<QIODevice> stream;
};
using PDocMetadataStruct = TDocMetadataStruct*;

}  // namespace core
