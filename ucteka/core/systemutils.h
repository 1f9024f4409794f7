#pragma once
// Operating-system helpers of the shared utility unit: folder texts, file lists and their
// differences, unique work-file names and the abandoning of an operation that met a state
// the program does not expect.

#include <QDir>
#include <QString>
#include <QStringList>

namespace ui {
class IUserDialogs;
}

namespace core {

// The folder with a trailing '/'.
QString AddPathDelimiter(const QString& folder);

// Appends the names (no folder) of the folder's files that match each mask, mask after
// mask; filters narrow the kinds of entries (hidden, system ...), folders never count. A name
// in the folder that is not UTF-8 raises db::DbError naming the folder.
void ListFiles(const QString& folder, QDir::Filters filters, const QStringList& masks, QStringList& list);
// newFiles: the list becomes the matching files that were not in it; otherwise the names
// that have a matching file are taken out, leaving those whose file is gone.
void DiffFileList(const QString& folder, QDir::Filters filters, const QStringList& masks, QStringList& list,
                  bool newFiles);

// prefix + "_" + seven random digits + "." + extension, for which no file exists yet; the
// prefix may carry a folder.
QString UniqueRandomFileName(const QString& prefix, const QString& extension);

// Shows "Neočakávaná situácia: " and the detail, then abandons the operation silently.
[[noreturn]] void RaiseUnexpected(ui::IUserDialogs& dialogs, const QString& detail);

}  // namespace core
