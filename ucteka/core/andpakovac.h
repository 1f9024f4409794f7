#pragma once
// Packs a list of files into one ".VUR" archive and unpacks such an archive into a folder.
// The container is ZIP (libzip), so an archive without a password opens in any standard unzip
// tool; with a password the entries are AES-256 encrypted. Questions, progress and
// cancellation go through the events, so the packer never shows a window. Unpacking
// extracts and checks everything aside first: a damaged archive, a wrong password or a
// refusal leaves the files of the target folder as they were.
//
// On a removable drive, or with VelkostDiskety set, an archive that does not fit one volume
// is cut into volumes: the archive name itself, then the name with ".P02", ".P03" ... in
// place of its extension. Each volume starts with a small header (disk number, whether
// another follows, the set's id and a digest of its bytes), so a wrong, missing or damaged
// disk is told before anything is unpacked.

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

    // Bytes of one volume including its header; 0: a removable drive's free space decides and
    // other drives take the archive whole.
    qint64 VelkostDiskety = 0;
    static constexpr int VolumeHeaderSize = 40;
    static constexpr int MaxDisks = 99;
    // The file of volume diskNo (1: the archive itself).
    QString VolumePath(int diskNo) const;

    // Whether a folder lies on a removable drive (write protection is told apart only there).
    std::function<bool(const QString& folder)> IsRemovableDrive;

    int SPak();
    int SUnPak();

    static QString ResultText(int result);
    QString ArchivePath() const { return adresarArchSuboru_ + archivnySubor_; }

private:
    int finish(int result);
    int spanToVolumes(const QString& zipPath, bool removable);
    int joinVolumes(const QString& joinedPath);
    int unpackZip(const QString& zipPath);
    // Asks for disk diskNo; PakoResult and PakoErrMsg tell the failure of a previous try.
    // Without a handler a failed try is not repeated.
    bool askNextDisk(int diskNo, int previousFailure);
    bool askContinue();
    bool askOverwrite(const std::function<void(ui::ModalResult&, const QString&)>& event,
                      const QString& fileName, bool& all);

    QString adresarArchSuboru_;
    QString cielovyAdresarUnPak_;
    QString archivnySubor_;
    QString verziaDat_ = QStringLiteral("Beta 1.0");
    int pakoResult_ = 0;
    QString pakoErrMsg_;

    friend struct PakSource;
};

}  // namespace core
