#include "tablefileflush.h"

#include "db/database.h"
#include "db/table.h"
#include "db/tablefiles.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace shell {

int TableFileFlush::FlushTableFiles(db::Table* table)
{
    if (!table || table->exclusive())
        return Missing;
    try {
        QString folder;
        QString name = table->tableName();
        const QString resolved = table->active() ? table->filePath() : QString();
        if (!resolved.isEmpty()) {
            folder = QFileInfo(resolved).absolutePath();
            name = QFileInfo(resolved).fileName();
        } else if (table->database()) {
            folder = table->database()->folder();
        } else {
            return Missing;
        }
        // The engine's own buffers first, then the system's.
        if (table->active())
            table->flush();
        int result = Done;
        for (const QString& path : db::TableFiles::filesOf(folder, QFileInfo(name).completeBaseName())) {
            if (!QFileInfo::exists(path))
                return Missing;
            QFile file(path);
            if (!file.open(QIODevice::ReadWrite))
                return Missing;
            if (::fsync(file.handle()) != 0)
                return FlushFailed;
            result = Done;
        }
        return result;
    } catch (...) {
        return Error;
    }
}

}  // namespace shell
