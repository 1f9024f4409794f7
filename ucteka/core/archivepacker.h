#pragma once
// The packing side of TAndPakovac: counts each file, codes it and lays the archive out on
// as many volumes as it needs. A file is counted when it is reached, its header then
// names where its blocks end on this volume, so nothing written has to be rewritten but
// the volume's own header, which only the end of the volume decides.

#include "ucteka/core/archiveheaders.h"
#include "ucteka/core/archivekey.h"
#include "ucteka/core/huffmancode.h"
#include "ucteka/core/huffmanencoder.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace core {

class TAndPakovac;
class VolumeOutput;

class ArchivePacker {
public:
    explicit ArchivePacker(TAndPakovac& owner);
    ~ArchivePacker();
    int run();

private:
    struct FilePlan {
        QString path;
        QByteArray name;
        qint64 size = 0;
        TTabPocetnosti counts{};
        std::optional<HuffmanCode> code;
        qint64 words = 0;
        qint64 blocks() const { return size == 0 ? 0 : words / archive::kBlockWords + 1; }
        int blockWords(qint64 block) const
        {
            return block < words / archive::kBlockWords ? archive::kBlockWords : int(words % archive::kBlockWords);
        }
    };
    struct Mark {
        int file = 0;
        qint64 block = 0;
        HuffmanEncoder::State encoder;
    };

    int checkSources();
    int checkVolumeSize();
    qint64 volumeCapacity(const QString& path) const;
    int startFile();
    int writeDisk(int disk, const QString& path, qint64 capacity, bool& more);
    int writeBlock(VolumeOutput& out, FilePlan& f);
    int endFile(FilePlan& f);
    int writeError(const VolumeOutput& out, int otherwise) const;
    Mark mark() const;
    void restore(const Mark& m);

    TAndPakovac& o_;
    bool removable_ = false;
    std::optional<ArchiveKey> key_;
    QByteArray datum_;
    QByteArray verzia_;
    std::vector<FilePlan> plans_;
    int file_ = 0;
    qint64 block_ = 0;
    std::unique_ptr<HuffmanEncoder> encoder_;
    HuffmanEncoder::State resumeFrom_;
    qint64 fileWritten_ = 0;
    std::vector<quint16> words_;
};

}  // namespace core
