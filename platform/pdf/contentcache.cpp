#include "contentcache.h"

#include "pdferror.h"

#include <QDir>

namespace pdf {

ContentCache::ContentCache(bool useFile, const QString& tempFolder)
{
    if (useFile) {
        const QString folder = tempFolder.isEmpty() ? QDir::tempPath() : tempFolder;
        file_ = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral("frXXXXXX.tmp")));
        if (!file_->open())
            throw PdfError(QStringLiteral("Dočasný súbor v priečinku \"%1\" sa nepodarilo vytvoriť: %2")
                               .arg(folder, file_->errorString()));
    } else {
        buffer_.setBuffer(&bytes_);
        buffer_.open(QIODevice::ReadWrite);
    }
}

ContentCache::~ContentCache() = default;

QIODevice& ContentCache::device()
{
    return file_ ? static_cast<QIODevice&>(*file_) : static_cast<QIODevice&>(buffer_);
}

void ContentCache::append(const QByteArray& bytes)
{
    QIODevice& d = device();
    if (d.pos() != size_)
        d.seek(size_);
    if (d.write(bytes) != bytes.size())
        throw PdfError(QStringLiteral("Dočasný súbor sa nepodarilo zapísať: %1").arg(d.errorString()));
    size_ += bytes.size();
}

QByteArray ContentCache::read(qint64 offset, qint64 length)
{
    if (!file_)
        return bytes_.mid(offset, length);
    QIODevice& d = device();
    d.seek(offset);
    return d.read(length);
}

QString ContentCache::fileName() const
{
    return file_ ? file_->fileName() : QString();
}

}  // namespace pdf
