#pragma once
// The dBase IV memo file (.DBT) of a table: contents in blocks, each memo prefixed with its
// length so binary contents survive. dBase III memos (ended by 0x1A 0x1A) are read too.

#include <QByteArray>
#include <QString>

namespace db {

class DbtFile {
public:
    static constexpr int DefaultBlockSize = 512;

    // Opens the memo file (resolved path); throws DbError when it is missing or damaged.
    DbtFile(const QString& path, bool dBase3);
    ~DbtFile();
    DbtFile(const DbtFile&) = delete;
    DbtFile& operator=(const DbtFile&) = delete;

    static void create(const QString& path, const QString& tableName);

    const QString& path() const { return path_; }
    int blockSize() const { return blockSize_; }

    // Contents of the memo starting at the block. A block that holds no memo (past the end of
    // the file, without the dBase IV signature, as the middle of another memo, or with a
    // length past the end) reads as empty: it is never read as other data.
    QByteArray read(quint32 block) const;
    // True when a memo starts at the block (the table check reports references to none).
    bool holdsMemo(quint32 block) const;
    // Writes contents; reuses the old block when they fit in its space, else appends. Returns
    // the block number (0 for empty contents). The caller holds the table's header lock.
    quint32 write(quint32 oldBlock, const QByteArray& data);
    void flush();

private:
    quint32 blocksOf(quint32 block) const;
    // Where the memo at the block lies: its contents from start, length bytes (dBase IV), or
    // up to the end mark (length -1, dBase III). False when no memo starts there.
    bool locate(quint32 block, qint64& start, qint64& length) const;
    QString path_;
    int fd_ = -1;
    int blockSize_ = DefaultBlockSize;
    bool dBase3_ = false;
};

}  // namespace db
