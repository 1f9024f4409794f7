#include "ucteka/core/unpackstaging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

enum class Kind { Missing, File, Folder, Link, Other };

Kind kindOf(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return Kind::Missing;
    if (S_ISLNK(st.st_mode))
        return Kind::Link;
    if (S_ISDIR(st.st_mode))
        return Kind::Folder;
    return S_ISREG(st.st_mode) ? Kind::File : Kind::Other;
}

bool renamePath(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QString parentOf(const QString& name)
{
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : name.left(slash);
}

}  // namespace

UnpackStaging::~UnpackStaging()
{
    staging_.reset();
    if (createdTarget_)
        QDir().rmdir(target_);
}

bool UnpackStaging::begin(const QString& targetFolder)
{
    target_ = QDir::cleanPath(targetFolder.isEmpty() ? QStringLiteral(".") : targetFolder);
    if (!QFileInfo::exists(target_)) {
        if (!QDir().mkpath(target_))
            return false;
        createdTarget_ = true;
    }
    staging_ = std::make_unique<QTemporaryDir>(QDir(target_).filePath(QStringLiteral(".unpak-XXXXXX")));
    return staging_->isValid();
}

QString UnpackStaging::absolute(const QString& name) const
{
    return target_ + QLatin1Char('/') + name;
}

QString UnpackStaging::add(const QString& name)
{
    const QString staged = staging_->filePath(QString::number(serial_++));
    for (Entry& e : entries_)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
            QFile::remove(e.staged);
            e = {name, staged};
            return staged;
        }
    entries_.push_back({name, staged});
    return staged;
}

QString UnpackStaging::existing(const QString& name) const
{
    const QString path = absolute(name);
    if (kindOf(path) != Kind::Missing)
        return path;
    const QString parent = parentOf(name);
    const QString leaf = name.mid(parent.isEmpty() ? 0 : parent.size() + 1);
    const QDir folder(parent.isEmpty() ? target_ : absolute(parent));
    if (!folder.exists())
        return {};
    const QStringList all = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& n : all)
        if (n.compare(leaf, Qt::CaseInsensitive) == 0)
            return folder.filePath(n);
    return {};
}

UnpackStaging::Check UnpackStaging::checkPlace(const QString& name) const
{
    const QStringList parts = name.split(QLatin1Char('/'));
    QString rel;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        rel += (rel.isEmpty() ? QString() : QStringLiteral("/")) + parts[i];
        const Kind k = kindOf(absolute(rel));
        if (k == Kind::Missing)
            return {};
        if (k == Kind::Link)
            return {Link, rel};
        if (k != Kind::Folder)
            return {NotAFile, rel};
    }
    const QString old = existing(name);
    if (old.isEmpty())
        return {};
    const QString oldRel = old.mid(target_.size() + 1);
    switch (kindOf(old)) {
    case Kind::Link: return {Link, oldRel};
    case Kind::File:
    case Kind::Missing: return {};
    default: return {NotAFile, oldRel};
    }
}

UnpackStaging::Check UnpackStaging::checkAll() const
{
    QSet<QString> files;
    for (const Entry& e : entries_)
        files.insert(e.name.toLower());
    for (const Entry& e : entries_) {
        for (QString folder = parentOf(e.name); !folder.isEmpty(); folder = parentOf(folder))
            if (files.contains(folder.toLower()))
                return {NotAFile, folder};
        const Check c = checkPlace(e.name);
        if (c.problem != None)
            return c;
    }
    return {};
}

bool UnpackStaging::commit()
{
    struct Step {
        QString placed;     // the entry's file in the target
        QString staged;     // where it came from
        QString old;        // the file it replaced
        QString aside;      // where that one waits
        QStringList madeFolders;
    };
    std::vector<Step> done;
    auto rollBack = [&] {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            if (!it->placed.isEmpty())
                renamePath(it->placed, it->staged);
            if (!it->aside.isEmpty())
                renamePath(it->aside, it->old);
            for (auto f = it->madeFolders.crbegin(); f != it->madeFolders.crend(); ++f)
                QDir().rmdir(*f);
        }
        return false;
    };
    int serial = 0;
    for (const Entry& e : entries_) {
        done.push_back({});
        Step& step = done.back();
        const QStringList parts = e.name.split(QLatin1Char('/'));
        QString rel;
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            rel += (rel.isEmpty() ? QString() : QStringLiteral("/")) + parts[i];
            const QString folder = absolute(rel);
            if (kindOf(folder) == Kind::Missing) {
                if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0)
                    return rollBack();
                step.madeFolders << folder;
            }
        }
        const QString old = existing(e.name);
        if (!old.isEmpty()) {
            const QString aside = staging_->filePath(QStringLiteral("old-%1").arg(serial++));
            if (!renamePath(old, aside))
                return rollBack();
            step.old = old;
            step.aside = aside;
        }
        if (!renamePath(e.staged, absolute(e.name)))
            return rollBack();
        step.placed = absolute(e.name);
        step.staged = e.staged;
    }
    createdTarget_ = false;
    return true;
}

}  // namespace core
