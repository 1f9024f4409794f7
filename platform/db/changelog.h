#pragma once
// The change log of a table: a ring of (change stamp, record number) entries in a file of
// our own beside the table ("FakVy.DBF" -> "FakVy.tgl"). Every write of a record notes its
// number under the header lock it already holds, before the record and the stamp reach the
// file, so a process whose tags show the table at stamp S brings them up to date by reading
// again only the records noted after S, instead of building every tag anew.
//
// The log is only ever a shortcut. It is trusted for the stamps from `first` (exclusive) to
// `upTo` (inclusive) of one `epoch`: a writer that finds the log damaged, of another table
// file, or behind the table's stamp (someone wrote without noting) starts a new epoch at the
// current stamp, and a ring that wraps raises `first`. A reader that finds its stamp outside
// that span, or another epoch, rebuilds. Noting a record that then was not written, or twice,
// only makes a reader read it again.

#include "mappedfile.h"

#include <QString>
#include <QtGlobal>

#include <vector>

namespace db {

// A file of ours beside the table: its base name and the extension given, upper case when
// the table's own extension is ("FakVy.DBF" -> "FakVy.TGL"), so the firm's file rules, which
// take every "<table>.*" as the table's, copy and delete it with the table.
QString sideFilePath(const QString& dbfPath, const char* lowerExtension);

class ChangeLog {
public:
    static constexpr quint32 DefaultCapacity = 1u << 16;   // entries: 512 KiB
    static constexpr quint32 MinCapacity = 16;
    static constexpr size_t HeaderSize = 64;

    struct Header {
        quint32 capacity = 0;
        quint64 dev = 0, ino = 0;   // of the table file
        quint32 first = 0, upTo = 0;
        quint64 count = 0;          // entries ever noted in this epoch
        quint64 epoch = 0;
    };

    static QString pathFor(const QString& dbfPath);
    // Deletes the log (the table was replaced by maintenance).
    static void discard(const QString& dbfPath);

    ChangeLog(const QString& dbfPath, quint64 dev, quint64 ino);
    ChangeLog(const ChangeLog&) = delete;
    ChangeLog& operator=(const ChangeLog&) = delete;

    // Writer, under the table's header lock: the record is about to change, and stamp + 1 is
    // the stamp that will publish it. Returns the new epoch when the log had to start one
    // (tags current now go on in it), otherwise 0. Failures are silent: readers then find the
    // log behind the table and rebuild.
    quint64 note(quint32 stamp, quint32 recno);
    // Under the header lock: the epoch in which the log holds every change after the stamp,
    // or 0 when it does not.
    quint64 epochCovering(quint32 stamp);
    // Under the header lock: the records noted after `from` in the epoch, when the log holds
    // every change from `from` to `to` and there are at most `limit` of them (a record may be
    // listed more than once).
    bool changesSince(quint64 epoch, quint32 from, quint32 to, size_t limit, std::vector<quint32>& recnos);

    // The same checks on the bytes of a log file (the fuzz target reads through these).
    static bool parseHeader(const char* data, size_t size, Header& h);
    static bool entriesSince(const char* data, size_t size, const Header& h, quint32 from, size_t limit,
                             std::vector<quint32>& recnos);

private:
    bool openForReading();
    bool openForWriting();
    void close();
    void writeHeader(const Header& h);

    QString path_;
    quint64 dev_, ino_;
    int fd_ = -1;
    bool writable_ = false;
    bool writeFailed_ = false;   // a folder we may not write to: tried once
    MappedFile map_;
};

}  // namespace db
