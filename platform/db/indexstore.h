#pragma once
// Where built index tags are kept between processes. The table file stays the only truth:
// a store only saves rebuilding, and whatever it gives back is checked against the table
// (DbfFile::refresh) before it is used. The tag cache file beside the table is the one store.

#include <QByteArray>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace db {

class MappedFile;
class MemIndex;

class IndexStore {
public:
    // The table file as the store saw it: a tag kept for another file (a table replaced
    // or restored) is not given back.
    struct TableState {
        quint64 dev = 0, ino = 0;
        quint64 size = 0, mtimeNs = 0;   // of the table file when the tag was current
    };
    // One kept tag: its definition (what the keys were made from) and the table it shows.
    struct Kept {
        QByteArray signature;
        const MemIndex* tag = nullptr;
        quint32 stamp = 0, records = 0;
        quint64 epoch = 0;   // the change log's, or 0
        TableState table;
        // Of a restored tag: the mapping its keys are read from (DbfFile::checkMapping).
        std::shared_ptr<const MappedFile> mapping;
    };

    virtual ~IndexStore() = default;
    // Loads the tag of the signature into idx; `found` tells what table it shows.
    virtual bool restore(const TableState& table, const QByteArray& signature, MemIndex& idx, Kept& found) = 0;
    // Saves the tags, with those already kept for other signatures that still show the table
    // at the stamp or can follow the change log's epoch. Never fails or waits for the disk:
    // a store that cannot write keeps nothing.
    virtual void keep(const TableState& table, const std::vector<Kept>& tags, quint32 stamp, quint64 epoch) = 0;
};

}  // namespace db
