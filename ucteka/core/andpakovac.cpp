#include "ucteka/core/andpakovac.h"

#include "ucteka/core/archivepacker.h"
#include "ucteka/core/archiveunpacker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace core {

namespace {

QString withSeparator(const QString& folder)
{
    QString f = QDir::fromNativeSeparators(QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

bool defaultRemovable(const QString& folder)
{
    const QString abs = QFileInfo(folder).absoluteFilePath();
    return abs.startsWith(QStringLiteral("/media/")) || abs.startsWith(QStringLiteral("/run/media/"));
}

}  // namespace

TAndPakovac::TAndPakovac()
{
    setArchivnySubor(QStringLiteral("zelkdata.vur"));
}

void TAndPakovac::setAdresarArchSuboru(const QString& folder) { adresarArchSuboru_ = withSeparator(folder); }
void TAndPakovac::setCielovyAdresarUnPak(const QString& folder) { cielovyAdresarUnPak_ = withSeparator(folder); }

void TAndPakovac::setArchivnySubor(const QString& name)
{
    archivnySubor_ = name;
    if (name.right(3).compare(QLatin1String("VUR"), Qt::CaseInsensitive) != 0)
        archivnySubor_ += QStringLiteral(".VUR");
}

void TAndPakovac::setVerziaDat(const QString& version) { verziaDat_ = version.left(15); }

QString TAndPakovac::VolumePath(int diskNo) const
{
    const QString archive = ArchivePath();
    if (diskNo <= 1)
        return archive;
    return archive.left(archive.size() - 3) + QStringLiteral("P%1").arg(diskNo, 2, 10, QLatin1Char('0'));
}

bool TAndPakovac::removable() const
{
    return IsRemovableDrive ? IsRemovableDrive(adresarArchSuboru_) : defaultRemovable(adresarArchSuboru_);
}

QString TAndPakovac::ResultText(int result)
{
    switch (result) {
    case 0: return QStringLiteral("Operácia prebehla bez chyby.");
    case 1: return QStringLiteral("Nedá sa otvoriť vstupný súbor.");
    case 2: return QStringLiteral("Nedá sa otvoriť výstupný súbor.");
    case 3: return QStringLiteral("Chyba pri čítaní zo vstupného súboru.");
    case 4: return QStringLiteral("Chyba pri zápise do výstupného súboru.");
    case 5: return QStringLiteral("Nedostatok pamäte.");
    case 6: return QStringLiteral("Vstupný súbor je poškodený - chybný kontrolný súčet.");
    case 7: return QStringLiteral("Heslo k archívu nie je zadané alebo nie je správne.");
    case 8: return QStringLiteral("Rozbalený obsah archívu by presiahol povolenú veľkosť. Archív sa nerozbalil.");
    case 9: return QStringLiteral("V cieľovom priečinku je symbolický odkaz. Archív sa nerozbalil.");
    case 10: return QStringLiteral("Tá istá cesta má byť súborom aj priečinkom. Archív sa nerozbalil.");
    case 11: return QStringLiteral("Súbor sa nedá uložiť do archívu: názov môže mať najviac 80 znakov kódovania Windows-1250 a súbor najviac 2 GB.");
    case 19: return QStringLiteral("Disketa je chránená proti zápisu.");
    case 100: return QStringLiteral("Neznáma chyba.");
    case 112: return QStringLiteral("Nedostatok miesta na disku.");
    case -1: return QStringLiteral("Neboli zadané žiadne súbory pre archiváciu.");
    default: return {};
    }
}

// The program's own codes name the archive and the file in their text; the others keep
// their fixed texts, and UserMessage adds the names.
QString TAndPakovac::detailText(int result) const
{
    const QString archive = QDir::toNativeSeparators(errorPath_.isEmpty() ? ArchivePath() : errorPath_);
    switch (result) {
    case rcPassword:
        return QStringLiteral("Heslo k archívu „%1“ nie je zadané alebo nie je správne.").arg(archive);
    case rcTooLarge:
        return QStringLiteral("Rozbalený obsah archívu „%1“ by presiahol povolených %2 MB. Archív sa nerozbalil.")
            .arg(archive)
            .arg(MaxUnpackedSize >> 20);
    case rcLinkInTarget:
        return QStringLiteral("Archív „%1“ sa nerozbalil: „%2“ v cieľovom priečinku je symbolický odkaz. Nič sa nezmenilo.")
            .arg(archive, errorEntry_);
    case rcFileOrFolder:
        return QStringLiteral("Archív „%1“ sa nerozbalil: „%2“ má byť súborom aj priečinkom zároveň. Nič sa nezmenilo.")
            .arg(archive, errorEntry_);
    case rcNotStorable:
        return QStringLiteral("Súbor „%1“ sa nedá uložiť do archívu „%2“: názov môže mať najviac 80 znakov kódovania "
                              "Windows-1250 a súbor najviac 2 GB.")
            .arg(QDir::toNativeSeparators(errorEntry_), archive);
    default:
        return ResultText(result);
    }
}

void TAndPakovac::setFailure(int result, const QString& path, const QString& entry)
{
    pakoResult_ = result;
    errorPath_ = path;
    errorEntry_ = entry;
    pakoErrMsg_ = detailText(result);
}

int TAndPakovac::finish(int result, const QString& path, const QString& entry)
{
    setFailure(result, path, entry);
    return result;
}

QString TAndPakovac::UserMessage() const
{
    switch (pakoResult_) {
    case rcOk:
    case rcPassword:
    case rcTooLarge:
    case rcLinkInTarget:
    case rcFileOrFolder:
    case rcNotStorable:
    case rcNoFiles:
        return pakoErrMsg_;
    default:
        break;
    }
    if (pakoErrMsg_.isEmpty())
        return {};
    QString text = QStringLiteral("Archív „%1“: %2")
                       .arg(QDir::toNativeSeparators(errorPath_.isEmpty() ? ArchivePath() : errorPath_), pakoErrMsg_);
    if (!errorEntry_.isEmpty())
        text += QStringLiteral(" Súbor: „%1“.").arg(QDir::toNativeSeparators(errorEntry_));
    return text;
}

bool TAndPakovac::askNextDisk(int diskNo, int previousFailure, const QString& failedPath)
{
    setFailure(previousFailure, failedPath);
    if (!PriDalsejDiskete)
        return previousFailure == rcOk;
    bool go = true;
    PriDalsejDiskete(go, diskNo);
    return go;
}

bool TAndPakovac::askContinue()
{
    bool go = true;
    if (PriKlaveseEsc)
        PriKlaveseEsc(go);
    return go;
}

bool TAndPakovac::askOverwrite(const std::function<void(ui::ModalResult&, const QString&)>& event,
                               const QString& fileName, bool& all)
{
    if (all)
        return true;
    ui::ModalResult answer = ui::ModalResult::No;
    if (event)
        event(answer, fileName);
    if (answer == ui::ModalResult::All || answer == ui::ModalResult::YesToAll)
        all = true;
    return answer == ui::ModalResult::Yes || all;
}

int TAndPakovac::SPak()
{
    if (verziaDat_.isEmpty())
        return finish(rcUnknown);
    if (ZdrojoveSubory.isEmpty())
        return finish(rcNoFiles);
    ArchivePacker packer(*this);
    return packer.run();
}

int TAndPakovac::SUnPak()
{
    const QString archive = ArchivePath();
    QFile f(archive);
    if (!f.open(QIODevice::ReadOnly))
        return finish(rcInputOpen, archive);
    const QByteArray start = f.read(8);
    f.close();
    if (start.startsWith("PK") || start.startsWith("APVOL1"))
        return unpackLegacyZip(archive);
    ArchiveUnpacker unpacker(*this);
    return unpacker.run();
}

}  // namespace core
