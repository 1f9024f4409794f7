#pragma once
// The unpacking side of TAndPakovac for the program's own archives: reads the volumes one
// after another, decodes each file into the staging folder and checks every block; only a
// whole, sound archive reaches the target folder.

#include "ucteka/core/archiveheaders.h"
#include "ucteka/core/archivekey.h"
#include "ucteka/core/huffmancode.h"
#include "ucteka/core/unpackstaging.h"
#include "ucteka/core/volumeinput.h"

#include <QFile>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace core {

class TAndPakovac;

class ArchiveUnpacker {
public:
    explicit ArchiveUnpacker(TAndPakovac& owner);
    ~ArchiveUnpacker();
    int run();

private:
    // The file being decoded.
    struct Output {
        QString name;
        THlava2 header;
        std::optional<HuffmanCode> code;
        QFile file;
        int node = HuffmanCode::root();
        qint64 decoded = 0;     // bytes decoded, padding included
        std::vector<char> buffer;
        qint64 flushed = 0;
    };

    const ArchiveKey* keyFor(const SealedHeader& header);
    int openVolume(int disk, const QString& path);
    int nextDisk();
    int readHeader(THlava2& header);
    int startFile(const THlava2& header, const QString& name);
    int readBlocks(quint32 end);
    void put(char byte);
    int flush();
    int finishFile();
    int checksumFailed();

    TAndPakovac& o_;
    UnpackStaging staging_;
    std::optional<ArchiveKey> key_;
    std::unique_ptr<VolumeInput> volume_;
    THlava1 first_;
    bool sealed_ = false;              // the first volume was sealed: so must be the others
    THlava1 head_;
    int disk_ = 1;
    QString path_;
    std::optional<THlava2> pending_;   // the first header of a new disk, already read
    std::unique_ptr<Output> out_;
    qint64 declared_ = 0;
    bool overwriteAll_ = false;
    int failure_ = 0;                  // a write error met while putting out bytes
    QString problemPath_;              // where the target folder refused an entry
};

}  // namespace core
