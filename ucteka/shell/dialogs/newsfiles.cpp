#include "ucteka/shell/dialogs/newsfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace shell {

NewsFiles::NewsFiles(const QString& folder) : folder_(folder) {}

QString NewsFiles::path(const QString& name) const
{
    // The program folder may hold the names in another case (copied from elsewhere).
    const QDir dir(folder_);
    const QStringList found = dir.entryList({name}, QDir::Files | QDir::Hidden);
    for (const QString& entry : found)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return dir.filePath(name);
}

bool NewsFiles::showAtStart() const
{
    return QFileInfo::exists(path(QString::fromLatin1(ShownAtStart)));
}

QString NewsFiles::menuFile() const
{
    return showAtStart() ? QString::fromLatin1(ShownAtStart) : QString::fromLatin1(Hidden);
}

QString NewsFiles::switchCaption(const QString& subor)
{
    return subor.compare(QLatin1String(ShownAtStart), Qt::CaseInsensitive) == 0
               ? QStringLiteral("Pri ďalšom &spustení nezobraziť")
               : QStringLiteral("Zobraziť pri &spustení");
}

bool NewsFiles::switchShowAtStart()
{
    const QString txt = path(QString::fromLatin1(ShownAtStart));
    const QString rtf = path(QString::fromLatin1(Hidden));
    if (QFileInfo::exists(txt))
        return moveReplacing(txt, rtf);
    if (QFileInfo::exists(rtf))
        return moveReplacing(rtf, txt);
    return false;
}

bool NewsFiles::moveReplacing(const QString& from, const QString& to)
{
    // The old target is set aside rather than deleted, so a failing rename can put it back.
    const QString aside = to + QStringLiteral(".old~");
    const bool hadTarget = QFileInfo::exists(to);
    if (hadTarget) {
        QFile::remove(aside);
        if (!QFile::rename(to, aside))
            return false;
    }
    if (!QFile::rename(from, to)) {
        if (hadTarget)
            QFile::rename(aside, to);
        return false;
    }
    if (hadTarget)
        QFile::remove(aside);
    return true;
}

bool NewsFiles::load(const QString& subor, QString& text) const
{
    QFile file(path(subor));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString decoded = utf8.decode(bytes);
    // Older news files were written in the system's 8-bit code page.
    if (utf8.hasError())
        decoded = QString::fromLocal8Bit(bytes);
    text = decoded;
    return true;
}

}  // namespace shell
