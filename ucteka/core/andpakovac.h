#pragma once
// Packs a list of files into one ".VUR" archive and unpacks such an archive into a folder.
// The archive is the program's own format (archiveheaders.h): per file a header with its
// byte counts, then its bytes in the static Huffman code built from them, in blocks with
// checksums. Questions, progress and cancellation go through the events, so the packer
// never shows a window.
//
// With a password every volume is sealed whole (sealedheader.h): AES-256-GCM under a key
// from PBKDF2-HMAC-SHA256, so names, sizes and byte counts stay hidden too and any change
// is told. Archives written by earlier versions of the program (ZIP, with AES-256 under a
// password, possibly cut into "APVOL1" volumes) are still unpacked.
//
// An archive that does not fit one volume (a removable drive's free space, VelkostDiskety,
// or 2 GiB, the most the format's positions address) continues on the next: the archive
// name with ".P02", ".P03" ... in place of its extension. Unpacking reads and checks the
// whole archive aside first and then replaces the target's files all at once: a damaged
// archive, a wrong password or a refusal leaves the target folder as it was.

#include "platform/ui/modalresult.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace core {

class TAndPakovac {
public:
    // Result codes of SPak and SUnPak (PakoResult).
    enum Result {
        rcOk = 0,
        rcInputOpen = 1,
        rcOutputOpen = 2,
        rcRead = 3,
        rcWrite = 4,
        rcMemory = 5,
        rcChecksum = 6,
        rcPassword = 7,
        rcTooLarge = 8,         // unpacked contents above MaxUnpackedSize
        rcLinkInTarget = 9,     // a symbolic link where the archive's file or folder goes
        rcFileOrFolder = 10,    // a name needed both as a file and as a folder
        rcNotStorable = 11,     // a file the format cannot hold (name, size)
        rcWriteProtected = 19,
        rcUnknown = 100,
        rcDiskFull = 112,
        rcNoFiles = -1,
        rcCancelled = 255,
    };

    TAndPakovac();

    QStringList ZdrojoveSubory;   // full paths of the files to pack

    const QString& AdresarArchSuboru() const { return adresarArchSuboru_; }
    void setAdresarArchSuboru(const QString& folder);      // a trailing separator is added
    const QString& CielovyAdresarUnPak() const { return cielovyAdresarUnPak_; }
    void setCielovyAdresarUnPak(const QString& folder);    // a trailing separator is added
    const QString& ArchivnySubor() const { return archivnySubor_; }
    void setArchivnySubor(const QString& name);            // ".VUR" added unless it ends in VUR
    bool Pakovat() const { return true; }
    void setPakovat(bool) {}                               // packing always compresses
    int PakoResult() const { return pakoResult_; }
    const QString& PakoErrMsg() const { return pakoErrMsg_; }
    const QString& VerziaDat() const { return verziaDat_; }
    void setVerziaDat(const QString& version);             // at most 15 characters kept
    // Empty: no encryption. Backups keep their password in their own settings.
    QString Heslo;

    // Events, all optional.
    std::function<void(double percent)> PriZmenePercenta;
    std::function<void(const QString& fileName)> MenoSpracSuboru;
    std::function<void(int ratioPercent)> PriZmeneKoeficientu;
    std::function<void(bool& continueWork)> PriChybeCheckSum;     // preset false
    std::function<void(bool& continueWork)> PriKlaveseEsc;        // preset true; false cancels
    std::function<void(ui::ModalResult& answer, const QString& fileName)> PakCielExistuje;    // preset No
    std::function<void(ui::ModalResult& answer, const QString& fileName)> UnPakCielExistuje;  // preset No
    // In-place transformations of each block: after reading (packing), before writing
    // (unpacking). They must keep the length.
    std::function<void(char* buffer, int length, qint64 position)> TransformaciaVstupu;
    std::function<void(char* buffer, int length, qint64 position)> TransformaciaVystupu;
    std::function<void(bool& continueWork, int diskNo)> PriDalsejDiskete;

    // Bytes of one volume file; 0: a removable drive's free space decides and other drives
    // take up to 2 GiB a volume.
    qint64 VelkostDiskety = 0;
    static constexpr int MaxDisks = 99;
    // The file of volume diskNo (1: the archive itself).
    QString VolumePath(int diskNo) const;
    // Unpacking refuses an archive whose files together would exceed this many bytes.
    qint64 MaxUnpackedSize = qint64(16) << 30;

    // Whether a folder lies on a removable drive (write protection is told apart only there).
    std::function<bool(const QString& folder)> IsRemovableDrive;

    int SPak();
    int SUnPak();

    // The text of a result for the program's own codes (names of the archive and its
    // files are filled in by UserMessage).
    static QString ResultText(int result);
    // What to show a user after a failure: the archive (the volume concerned) and, where
    // one is concerned, the file in it. Empty after a cancellation.
    QString UserMessage() const;
    QString ArchivePath() const { return adresarArchSuboru_ + archivnySubor_; }

private:
    friend class ArchivePacker;
    friend class ArchiveUnpacker;

    // Ends an operation; path names the volume and entry the file in it, where known.
    int finish(int result, const QString& path = {}, const QString& entry = {});
    void setFailure(int result, const QString& path = {}, const QString& entry = {});
    QString detailText(int result) const;
    bool removable() const;
    // Asks for disk diskNo; PakoResult and PakoErrMsg tell the failure of a previous try.
    // Without a handler a failed try is not repeated.
    bool askNextDisk(int diskNo, int previousFailure, const QString& failedPath);
    bool askContinue();
    bool askOverwrite(const std::function<void(ui::ModalResult&, const QString&)>& event,
                      const QString& fileName, bool& all);
    int unpackLegacyZip(const QString& zipPath);

    QString adresarArchSuboru_;
    QString cielovyAdresarUnPak_;
    QString archivnySubor_;
    QString verziaDat_ = QStringLiteral("Beta 1.0");
    int pakoResult_ = 0;
    QString pakoErrMsg_;
    QString errorPath_;
    QString errorEntry_;
};

}  // namespace core
