#pragma once
// Folders and sample files for the archive tests, and archives as earlier versions of the
// program wrote them (ZIP, optionally cut into "APVOL1" volumes).

#include "tests/support/tempfolder.h"
#include "ucteka/core/andpakovac.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace archivetest {

// Bytes that do not compress.
QByteArray noise(int size, quint32 seed);
// Text of a few letters: compresses well.
QByteArray letters(int size, quint32 seed);

struct Folders {
    testsupport::TempFolder tmp;
    QString src, arch, out;
    Folders();
    QString put(const QString& name, const QByteArray& data) const;
    core::TAndPakovac packer(const QStringList& files = {}) const;
    // Everything in the target folder, hidden entries included.
    QStringList outEntries() const;
    QByteArray archiveBytes(const QString& name = QStringLiteral("zelkdata.VUR")) const;
    void setArchiveBytes(const QByteArray& bytes, const QString& name = QStringLiteral("zelkdata.VUR")) const;
};

using Entries = QList<QPair<QByteArray, QByteArray>>;
void writeZip(const QString& path, const Entries& entries, const char* password = nullptr);
// Cuts a file into volumes of payload bytes each, named as the packer names them.
void cutIntoOldVolumes(const QString& file, const core::TAndPakovac& names, qint64 payload);

}  // namespace archivetest
