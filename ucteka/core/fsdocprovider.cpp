#include "ucteka/core/fsdocprovider.h"

#include "db/filemodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace core {

namespace {

bool plainName(const QString& s)
{
    return !s.isEmpty() && s != QLatin1String(".") && s != QLatin1String("..") && !s.contains(QLatin1Char('/'))
        && !s.contains(QLatin1Char('\\'));
}

}  // namespace

void TFSDocProvider::SetRoot(const QString& firmFolder)
{
    root_ = QDir(firmFolder).filePath(QStringLiteral("Prilohy")) + QLatin1Char('/');
}

QString TFSDocProvider::StoredPath(const TDocMetadataStruct& md) const
{
    const QString name = QFileInfo(md.fileName).fileName();
    if (root_.isEmpty() || !plainName(md.agenda) || !plainName(name))
        return {};
    return root_ + md.agenda + QLatin1Char('/') + name;
}

bool TFSDocProvider::SaveFile(TDocMetadataStruct& md)
{
    const QString source = md.fileName;
    QString target = StoredPath(md);
    if (target.isEmpty() || !db::FileModes::makePath(QFileInfo(target).path()))
        return false;
    // A taken name gets a number before its extension: "a.pdf", "a1.pdf", "a2.pdf" ...
    const QFileInfo info(target);
    const QString base = info.completeBaseName();
    const QString ext = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = info.path() + QLatin1Char('/') + base + QString::number(n) + ext;
    // The attachment is the firm's now, whatever the modes of the user's own file.
    if (!db::FileModes::copyFile(source, target))
        return false;
    md.fileName = QFileInfo(target).fileName();
    return true;
}

bool TFSDocProvider::DeleteFile(const TDocMetadataStruct& md)
{
    const QString path = StoredPath(md);
    return !path.isEmpty() && QFile::remove(path);
}

bool TFSDocProvider::DataExist(const TDocMetadataStruct& md)
{
    const QString path = StoredPath(md);
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool TFSDocProvider::IsUniq(const TDocMetadataStruct& md)
{
    const QString path = StoredPath(md);
    return !path.isEmpty() && !QFileInfo::exists(path);
}

std::unique_ptr<QIODevice> TFSDocProvider::GetFile(const TDocMetadataStruct& md)
{
    const QString path = StoredPath(md);
    if (path.isEmpty())
        return nullptr;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

int TFSDocProvider::RunDoc(const TDocMetadataStruct& md, quintptr)
{
    const QString path = StoredPath(md);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return 2;   // the shell's "file not found"
    const QStringList args{path};
    const int rc = Launch ? Launch(QStringLiteral("xdg-open"), args)
                          : QProcess::execute(QStringLiteral("xdg-open"), args);
    // xdg-open answers 3 when no program handles the type: the caller offers open-with.
    if (rc == 3)
        return 31;
    return rc == 0 ? 42 : rc;
}

int TFSDocProvider::RunWithDoc(const TDocMetadataStruct& md, quintptr)
{
    const QString path = StoredPath(md);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return 2;
    // The desktop's own handler choice; Linux has no common open-with dialog to call.
    const QStringList args{QStringLiteral("open"), path};
    const int rc = Launch ? Launch(QStringLiteral("gio"), args) : QProcess::execute(QStringLiteral("gio"), args);
    return rc == 0 ? 42 : rc;
}

}  // namespace core
