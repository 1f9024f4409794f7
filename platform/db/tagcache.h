#pragma once
// The tag cache: every built tag of a table in one file of ours beside it ("FakVy.DBF" ->
// "FakVy.tgc"), so that a new process maps the tags instead of building them.
//
// The file: a header (magic, version, tag count, the table file's device and inode, the
// directory's size and the file's, a checksum of header and directory), the directory (per
// tag its definition, the stamp, record count, change-log epoch and table size and time it
// shows, where its bytes are and their checksum), then each tag's bytes (MemIndex::save).
// It is written whole under a temporary name, synced and renamed over the old one, on a
// thread of its own: a reader sees the old file or the new one, a process killed while
// writing leaves only its temporary file (removed by the next writer), and a folder we may
// not write to keeps no cache.

#include "indexstore.h"
#include "mappedfile.h"

#include <QString>

#include <memory>
#include <string>

namespace db {

class TagCache : public IndexStore {
public:
    explicit TagCache(const QString& dbfPath);

    static QString pathFor(const QString& dbfPath);
    static void discard(const QString& dbfPath);
    // Until every file handed to the writing thread is written (tests; the end of the process).
    static void waitForWrites();

    bool restore(const TableState& table, const QByteArray& signature, MemIndex& idx, Kept& found) override;
    void keep(const TableState& table, const std::vector<Kept>& tags, quint32 stamp, quint64 epoch) override;

    // The checks of restore on the bytes of a cache file, every tag loaded and checked to the
    // last key (the fuzz target). True when the file is sound.
    static bool inspect(const char* data, size_t size, bool checkSums);

private:
    struct Mapping;
    std::shared_ptr<Mapping> current(const TableState& table);

    QString path_;
    std::shared_ptr<Mapping> map_;
};

}  // namespace db
