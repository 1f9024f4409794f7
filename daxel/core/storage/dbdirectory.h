#pragma once
// The directory of stored documents: one row per document, the current row lockable
// against other users while the document is open.

#include "daxel/core/storage/dirrec.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace daxel {

class TDbDirectory {
public:
    virtual ~TDbDirectory() = default;

    int CurrentFileId = -1;
    QString TypeColumn;

    virtual void GetFormCode(QString& code) = 0;
    virtual void GetName(QString& name) = 0;
    virtual void Rename(const QString& name) = 0;
    virtual int NameWidth() = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void FillList(std::vector<TDirRec>& list, const QStringList& codes) = 0;
    virtual bool LockCurrent() = 0;
    virtual void UnlockCurrent() = 0;
    virtual bool Exists(int fileId) = 0;
    virtual bool Locate(int fileId) = 0;
    virtual void DeleteCurrent() = 0;
    virtual void Insert(int fileId, const QString& code, const QString& name) = 0;
};

}  // namespace daxel
