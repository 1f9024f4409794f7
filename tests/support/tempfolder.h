#pragma once
// A temporary folder for one test, removed afterwards.

#include <QString>
#include <QTemporaryDir>

#include <vector>

namespace testsupport {

class TempFolder {
public:
    TempFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    // Writes the bytes into a file of the folder and returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;
    // A file whose relative path is given as raw bytes, such as a name that is not UTF-8
    // (which Qt can neither name nor remove); it is removed with the folder.
    void writeRaw(const QByteArray& relativePath, const QByteArray& bytes);

    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

private:
    QTemporaryDir dir_;
    std::vector<QByteArray> raw_;
};

}  // namespace testsupport
