#include "ucteka/core/folderutils.h"

#include "db/database.h"
#include "db/dberror.h"
#include "db/filemodes.h"
#include "db/pathresolver.h"
#include "db/session.h"
#include "db/table.h"
#include "db/tablefiles.h"
#include "ucteka/core/dateutils.h"
#include "ucteka/core/programpaths.h"
#include "sys/outsideprogram.h"
#include "ui/iuserdialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>

#include <memory>

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

QString withSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

bool writeNote(const QString& path, const ProgramPaths& paths)
{
    QFile note(path);
    if (!note.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    const QString text = QStringLiteral("<PC>   %1\n<USER>  %2\n<FIRMA>  %3\n<ID_UZIV>   %4\n")
                             .arg(ComputerName(), WindowsUserName())
                             .arg(paths.currentFirm())
                             .arg(paths.currentUserId());
    return note.write(text.toUtf8()) >= 0;
}

QStandardPaths::StandardLocation locationOf(ShellFolder id)
{
    switch (id) {
    case ShellFolder::Desktop: return QStandardPaths::DesktopLocation;
    case ShellFolder::Documents: return QStandardPaths::DocumentsLocation;
    case ShellFolder::AppData: return QStandardPaths::GenericConfigLocation;
    case ShellFolder::LocalAppData: return QStandardPaths::GenericDataLocation;
    case ShellFolder::Home: return QStandardPaths::HomeLocation;
    case ShellFolder::Temp: return QStandardPaths::TempLocation;
    case ShellFolder::Pictures: return QStandardPaths::PicturesLocation;
    case ShellFolder::Downloads: return QStandardPaths::DownloadLocation;
    }
    return QStandardPaths::HomeLocation;
}

}  // namespace

QString MakePrivateFolder(const ProgramPaths& paths, bool checkSession)
{
    const QString base = paths.DataFolderPath(ProgramPaths::Tmp);
    db::FileModes::makePath(base);
    QDir tmp(base);
    for (int i = 0; i <= 9999; ++i) {
        const QString name = QStringLiteral("PRIV") + QString::number(i).rightJustified(4, u'0');
        if (!db::PathResolver::findEntry(base, name).isEmpty() || !tmp.mkdir(name))
            continue;
        const QString candidate = base + name + u'/';
        if (checkSession && PrivateFolderInUse(candidate)) {
            tmp.rmdir(name);
            return {};
        }
        // A note that cannot be written does not make the folder unusable.
        writeNote(base + name + QStringLiteral(".txt"), paths);
        return candidate;
    }
    return {};
}

bool PrivateFolderInUse(const QString& folder)
{
    return db::Session::privateDirInUse(folder);
}

QString ComputerName()
{
    return QSysInfo::machineHostName();
}

QString WindowsUserName()
{
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    const QString env = qEnvironmentVariable("USER");
    return env.isEmpty() ? QStringLiteral("nezistený") : env;
}

bool CheckFolderExists(const QString& folder, bool report, ui::IUserDialogs& dialogs)
{
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return true;
    if (report)
        dialogs.MsgError(QStringLiteral("Adresár \"%1\" je neplatný.").arg(folder));
    return false;
}

bool CanWriteToFolder(const QString& folder)
{
    const QString name = QString::number(QDateTime::currentMSecsSinceEpoch() & 0xFFFFFFFF, 16)
                             .toUpper()
                             .rightJustified(8, u'0') +
                         QStringLiteral(".TMP");
    const QString path = withSlash(folder) + name;
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const bool written = probe.write("ZELK", 4) == 4 && probe.flush();
    probe.close();
    QFile::remove(path);
    return written;
}

bool CheckFolderWritable(const QString& folder, bool report, ui::IUserDialogs& dialogs)
{
    if (!CheckFolderExists(folder, report, dialogs))
        return false;
    if (CanWriteToFolder(folder))
        return true;
    if (report)
        dialogs.MsgError(QStringLiteral("Do adresáru \"%1\" nie je možné zapisovať.").arg(folder));
    return false;
}

bool IsDosPath(const QString& path, ui::IUserDialogs& dialogs)
{
    for (QChar c : path) {
        if (c.unicode() <= 32) {
            dialogs.MsgError(QStringLiteral("Neplatný DOS-ový názov cesty (obsahuje medzeru)."));
            return false;
        }
    }
    return true;
}

bool IsFileLocked(const QString& fileName)
{
    return QFileInfo::exists(fileName) && db::TableFiles::isFileLocked(fileName);
}

void DeleteFilesByMask(const QString& folder, const QString& mask)
{
    QDir dir(folder);
    dir.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    dir.setNameFilters({mask});
    for (const QFileInfo& entry : dir.entryInfoList()) {
        if (entry.isSymLink() || !entry.isDir())
            db::TableFiles::removeIfUnused(entry.filePath());   // a link is removed, not followed
    }
}

void CheckFileNamesReadable(const QString& folder, bool subfolders)
{
    const QByteArray path = QFile::encodeName(folder);
    struct CloseDir {
        void operator()(DIR* d) const { ::closedir(d); }
    };
    std::unique_ptr<DIR, CloseDir> dir(::opendir(path.constData()));
    if (!dir)
        return;   // a missing folder is the caller's to report
    QStringList below;
    while (const dirent* entry = ::readdir(dir.get())) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (QFile::encodeName(QFile::decodeName(name)) != name) {
            QString shown;
            for (const char c : name)
                shown += c > 0x20 && c < 0x7F ? QString(QLatin1Char(c)) : QStringLiteral("\\x%1").arg(quint8(c), 2, 16, QLatin1Char('0'));
            throw db::DbError(db::ErrorCode::Io,
                              QStringLiteral("V priečinku %1 je súbor, ktorého názov nie je v kódovaní UTF-8 (%2). "
                                             "Súbor premenujte a akciu zopakujte.")
                                  .arg(QDir::toNativeSeparators(folder), shown),
                              folder);
        }
        if (!subfolders)
            continue;
        struct stat st;
        const QByteArray full = path + '/' + name;
        if (::lstat(full.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            below << QFile::decodeName(full);
    }
    dir.reset();
    for (const QString& sub : std::as_const(below))
        CheckFileNamesReadable(sub, true);
}

QString ShellFolderPath(ShellFolder id)
{
    return withSlash(QStandardPaths::writableLocation(locationOf(id)));
}

QString SpecialFolderPathTrimmed(ShellFolder id)
{
    const QString path = QStandardPaths::writableLocation(locationOf(id)).trimmed();
    return path.isEmpty() ? QString() : withSlash(path);
}

QString DesktopFolder()
{
    return ShellFolderPath(ShellFolder::Desktop);
}

void OpenFolderOrFail(const QString& path, ui::IUserDialogs& dialogs, QObject* context)
{
    sys::OutsideProgram::open(path, context, [&dialogs](int) {
        dialogs.MsgError(QStringLiteral("Nepodarilo sa otvoriť priečinok aplikácie !"));
    });
}

QString TempTableName(const ProgramPaths& paths, const QString& prefix)
{
    return db::TableFiles::tempTableName(paths.DataFolderPath(ProgramPaths::CurrentFirm), prefix);
}

QString ReplaceBadFileChars(const QString& text, QChar replacement)
{
    static const QString bad = QStringLiteral("/\\?%*:|\"<>.");
    auto isBad = [](QChar c) { return c.unicode() < 32 || bad.contains(c); };
    const bool drop = isBad(replacement);
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!isBad(c))
            out += c;
        else if (!drop)
            out += replacement;
    }
    return out;
}

DataVersion ReadDataVersion(const ProgramPaths& paths, int code)
{
    db::Database database;
    database.setFolder(paths.DataFolderPath(code < 0 ? int(ProgramPaths::CurrentFirm) : code));
    db::Table ver(&database, QStringLiteral("VER.DBF"));
    ver.open();
    DataVersion result;
    if (!ver.isEmpty()) {
        ver.first();
        result.stored = ver.fieldByName(QStringLiteral("VERZIA")).asString();
    } else {
        ver.fieldByName(QStringLiteral("VERZIA"));   // a table without the field is damaged
    }
    if (!result.stored.isEmpty()) {
        result.version = result.stored;
        result.build = ParseVersionText(result.version);
    }
    return result;
}

QString ReadTableField(const ProgramPaths& paths, int code, const QString& tableFile, const QString& fieldName)
{
    const QString folder = paths.DataFolderPath(code);
    if (!QFileInfo::exists(db::PathResolver::resolve(folder, tableFile)))
        return {};
    db::Database database;
    database.setFolder(folder);
    db::Table table(&database, tableFile);
    table.open();
    db::Field& field = table.fieldByName(fieldName);
    if (table.isEmpty())
        return {};
    table.first();
    return field.asString();
}

void WriteTableField(const ProgramPaths& paths, int code, const QString& tableFile, const QString& fieldName,
                     const QString& value)
{
    db::Database database;
    database.setFolder(paths.DataFolderPath(code));
    db::Table table(&database, tableFile);
    table.open();
    db::Field& field = table.fieldByName(fieldName);
    if (table.isEmpty())
        db::throwDbError(db::ErrorCode::InvalidOperation,
                         QStringLiteral("Tabuľka %1 neobsahuje žiadny záznam.").arg(tableFile), tableFile);
    table.first();
    table.edit();
    try {
        field.setAsString(value);
        table.post();
    } catch (...) {
        table.cancel();
        throw;
    }
}

}  // namespace core
