#pragma once
// Page contents collected while the pages are drawn and copied out when the file is saved.
// Long documents keep them in a temporary file ("fr" prefix) instead of memory.

#include <QBuffer>
#include <QTemporaryFile>

#include <memory>

namespace pdf {

class ContentCache {
public:
    // tempFolder: where the file goes (the system's temporary folder when empty).
    explicit ContentCache(bool useFile, const QString& tempFolder = {});
    ~ContentCache();

    qint64 size() const { return size_; }
    void append(const QByteArray& bytes);
    QByteArray read(qint64 offset, qint64 length);
    bool onDisk() const { return file_ != nullptr; }
    QString fileName() const;

private:
    QIODevice& device();
    QBuffer buffer_;
    QByteArray bytes_;
    std::unique_ptr<QTemporaryFile> file_;
    qint64 size_ = 0;
};

}  // namespace pdf
