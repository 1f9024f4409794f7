#include "tablemaintenance.h"

#include "batchmove.h"
#include "changelog.h"
#include "codec.h"
#include "dberror.h"
#include "dbffile.h"
#include "dbtfile.h"
#include "lockfile.h"
#include "pathresolver.h"
#include "table.h"
#include "tablefiles.h"
#include "tagcache.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

[[noreturn]] void busy(const QString& path)
{
    throwDbError(ErrorCode::TableBusy, QStringLiteral("Dáta sú uzamknuté iným užívateľom."), path);
}

QString systemText() { return QString::fromLocal8Bit(std::strerror(errno)); }

bool isMemoType(char t) { return t == 'M' || t == 'B' || t == 'G'; }

bool exists(const QString& path) { return QFileInfo::exists(path); }

QByteArray native(const QString& path) { return QFile::encodeName(path); }

void unlinkQuietly(const QString& path)
{
    if (!path.isEmpty())
        ::unlink(native(path).constData());
}

// The memo file the engine opens with the table: the table's name up to its last '.' and
// ".dbt" in any case; empty when there is none.
QString memoOf(const QString& dbf)
{
    const QFileInfo info(dbf);
    const QString entry = PathResolver::findEntry(info.absolutePath(), info.completeBaseName() + QStringLiteral(".dbt"));
    return entry.isEmpty() ? QString() : info.absolutePath() + QLatin1Char('/') + entry;
}

// The name a memo file of a new table gets: the case follows the table's extension.
QString newMemoName(const QString& dbf)
{
    const QFileInfo info(dbf);
    const QString suffix = info.suffix();
    const bool lower = !suffix.isEmpty() && suffix[0].isLower();
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + (lower ? QStringLiteral(".dbt") : QStringLiteral(".DBT"));
}

bool sameFile(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    return ::stat(native(a).constData(), &sa) == 0 && ::stat(native(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev
        && sa.st_ino == sb.st_ino;
}

// Rename that never replaces an existing file (a table of that name must stay).
bool renameNoReplace(const QString& from, const QString& to)
{
    if (::renameat2(AT_FDCWD, native(from).constData(), AT_FDCWD, native(to).constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: the check and the rename are two steps there.
    if (exists(to) && !sameFile(from, to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(native(from).constData(), native(to).constData()) == 0;
}

void syncFolder(const QString& folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Sole use of a table for the length of one step: the open byte held exclusively, and no
// holder of the file object in this process (SQL, a transaction) either.
class SoleUse {
public:
    // validate: the header must be readable (DamagedFile otherwise); writable: a table that
    // may not be written is refused.
    SoleUse(const QString& dbf, bool validate, bool writable) : path_(dbf)
    {
        lock_ = LockFile::acquire(dbf);
        if (!lock_->tryOpenExclusive(this))
            busy(dbf);
        try {
            if (writable && lock_->readOnly())
                throwDbError(ErrorCode::Io, QStringLiteral("Tabuľka je len na čítanie."), dbf);
            try {
                file_ = DbfFile::open(dbf);
            } catch (const DbError&) {
                // A live object is handed out without reading the file, so a file that
                // cannot be read is held by nobody.
                if (validate)
                    throw;
            }
            if (file_ && file_.use_count() > 1)
                busy(dbf);
            if (file_)
                file_->sync();
        } catch (...) {
            file_.reset();
            lock_->releaseOpen(this);
            throw;
        }
    }
    ~SoleUse()
    {
        file_.reset();
        DbfFile::forget(path_);
        lock_->releaseOpen(this);
    }
    SoleUse(const SoleUse&) = delete;
    SoleUse& operator=(const SoleUse&) = delete;

    DbfFile& file() { return *file_; }
    void dropFile() { file_.reset(); }

private:
    QString path_;
    std::shared_ptr<LockFile> lock_;
    std::shared_ptr<DbfFile> file_;
};

// A new table under a temporary name beside the one it replaces; its files are removed
// unless the table was put in place.
class TempTable {
public:
    TempTable(const QString& folder, const QString& prefix)
    {
        dbf_ = folder + QLatin1Char('/') + TableFiles::tempTableName(folder, prefix);
        const QFileInfo info(dbf_);
        base_ = info.absolutePath() + QLatin1Char('/') + info.completeBaseName();
    }
    ~TempTable()
    {
        DbfFile::forget(dbf_);
        unlinkQuietly(base_ + QStringLiteral(".tmp"));
        TagCache::discard(dbf_);   // a table put in place has them under its new name
        ChangeLog::discard(dbf_);
        if (!installed_) {
            unlinkQuietly(dbf_);
            unlinkQuietly(base_ + QStringLiteral(".dbt"));
        }
    }
    TempTable(const TempTable&) = delete;
    TempTable& operator=(const TempTable&) = delete;

    const QString& dbf() const { return dbf_; }
    QString dbt() const { return base_ + QStringLiteral(".dbt"); }
    void installed() { installed_ = true; }

private:
    QString dbf_;
    QString base_;
    bool installed_ = false;
};

// A second name for a file, so that it outlives its replacement until the step is over:
// a hard link, or a copy where the file system has none.
QString keepAside(const QString& path, const QString& asidePath)
{
    ::unlink(native(asidePath).constData());
    if (::link(native(path).constData(), native(asidePath).constData()) == 0 || QFile::copy(path, asidePath))
        return asidePath;
    return {};
}

// Moves a complete new table over the table at dbf; the caller holds sole use of dbf.
// When both have memo files, two files are replaced one after the other: the old pair then
// stays reachable under "<new>_old" names until both new files are in place, so that an
// interruption between the renames leaves a complete old table behind.
void install(const QString& newDbf, const QString& dbf)
{
    const QFileInfo newInfo(newDbf);
    const QString newBase = newInfo.absolutePath() + QLatin1Char('/') + newInfo.completeBaseName();
    const QString newMemo = memoOf(newDbf);
    const QString oldMemo = memoOf(dbf);

    QString asideDbf, asideMemo;
    if (!newMemo.isEmpty() && !oldMemo.isEmpty() && exists(dbf)) {
        asideDbf = keepAside(dbf, newBase + QStringLiteral("_old.dbf"));
        asideMemo = keepAside(oldMemo, newBase + QStringLiteral("_old.dbt"));
    }
    auto dropAside = [&] {
        unlinkQuietly(asideDbf);
        unlinkQuietly(asideMemo);
    };

    const QString targetMemo = oldMemo.isEmpty() ? newMemoName(dbf) : oldMemo;
    if (!newMemo.isEmpty() && ::rename(native(newMemo).constData(), native(targetMemo).constData()) != 0) {
        const QString err = systemText();
        dropAside();
        throwDbError(ErrorCode::Io, QStringLiteral("Súbor poznámok tabuľky nemožno nahradiť: %1").arg(err), dbf);
    }
    if (::rename(native(newDbf).constData(), native(dbf).constData()) != 0) {
        const QString err = systemText();
        // The old table must keep its own memo file.
        if (!newMemo.isEmpty()) {
            if (!asideMemo.isEmpty())
                ::rename(native(asideMemo).constData(), native(oldMemo).constData());
            else if (oldMemo.isEmpty())
                unlinkQuietly(targetMemo);
        }
        dropAside();
        throwDbError(ErrorCode::Io, QStringLiteral("Tabuľku nemožno nahradiť: %1").arg(err), dbf);
    }
    if (newMemo.isEmpty() && !oldMemo.isEmpty())
        unlinkQuietly(oldMemo);
    // Index files describe the old records.
    const QFileInfo info(dbf);
    const QString base = info.absolutePath() + QLatin1Char('/') + info.completeBaseName();
    TableFiles::removeIfUnused(base + QStringLiteral(".mdx"));
    TableFiles::removeIfUnused(base + QStringLiteral(".cdx"));
    // The tags and change log of the old table describe other records; those of the new
    // one are left under its temporary name.
    for (const QString& t : {dbf, newDbf}) {
        TagCache::discard(t);
        ChangeLog::discard(t);
    }
    dropAside();
    syncFolder(info.absolutePath());
    DbfFile::forget(dbf);
}

void writeAll(QFile& out, const QByteArray& bytes)
{
    if (out.write(bytes) != bytes.size())
        throwDbError(ErrorCode::Io, QStringLiteral("Novú tabuľku nemožno zapísať: %1").arg(out.errorString()), out.fileName());
}

// Writes the table anew beside itself, with its live records (or none) and only the memos
// they refer to, and puts the new files in place.
void rewrite(const QString& path, bool keepRecords)
{
    const QString dbf = PathResolver::resolveTable(QString(), path);
    SoleUse use(dbf, true, true);
    DbfFile& file = use.file();
    const QFileInfo info(dbf);

    // The header stays as it is, apart from the count, the date and the index flag: the
    // layout need not fit what this engine would create.
    QByteArray head(file.headerLength(), '\0');
    if (::pread(file.locks().fd(), head.data(), size_t(head.size()), 0) != head.size())
        throwDbError(ErrorCode::DamagedFile, QStringLiteral("Hlavičku tabuľky nemožno prečítať."), dbf);
    std::vector<int> memoFields;
    for (int i = 0; i < file.fieldCount(); ++i)
        if (isMemoType(file.field(i).type))
            memoFields.push_back(i);
    const bool hasMemo = !memoFields.empty();
    const QDate today = QDate::currentDate();
    head[1] = char(today.year() - 1900);
    head[2] = char(today.month());
    head[3] = char(today.day());
    head[DbfFile::OffIndexFlag] = 0;
    if (hasMemo && quint8(head[0]) == 0x83)
        head[0] = char(0x8B);   // the memos are written anew in the dBase IV format

    TempTable tmp(info.absolutePath(), QStringLiteral("pk"));
    QFile out(tmp.dbf());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throwDbError(ErrorCode::Io, QStringLiteral("Novú tabuľku nemožno vytvoriť: %1").arg(out.errorString()), tmp.dbf());
    std::unique_ptr<DbtFile> memo;
    if (hasMemo) {
        DbtFile::create(tmp.dbt(), info.completeBaseName());
        memo = std::make_unique<DbtFile>(tmp.dbt(), false);
    }
    writeAll(out, head);

    quint32 written = 0;
    if (keepRecords) {
        const int length = file.recordLength();
        QByteArray chunk;
        for (quint32 r = 1; r <= file.recordCount(); ++r) {
            const char* rec = file.record(r);
            if (!rec)
                throwDbError(ErrorCode::DamagedFile, QStringLiteral("Záznam %1 tabuľky nemožno prečítať.").arg(r), dbf);
            if (rec[0] == '*')
                continue;
            const qsizetype at = chunk.size();
            chunk.append(rec, length);
            for (int i : memoFields) {
                const DbfFieldInfo& fi = file.field(i);
                QByteArray contents;
                try {
                    // A reference to no memo reads as empty; packing must not drop it unnoticed.
                    if (!file.memoReferenceValid(rec, i))
                        throwDbError(ErrorCode::DamagedFile, QStringLiteral("Pole odkazuje na poznámku, ktorá v súbore poznámok nie je."), dbf);
                    contents = file.readMemo(rec, i);
                } catch (const DbError& e) {
                    throwDbError(e.code(), e.message() + QStringLiteral(" (záznam %1, pole %2)").arg(r).arg(fi.name), dbf);
                }
                const quint32 block = memo->write(0, contents);
                const QByteArray ref = block == 0 ? QByteArray(fi.width, ' ') : QByteArray::number(block).rightJustified(fi.width, ' ');
                if (ref.size() > fi.width)
                    throwDbError(ErrorCode::DamagedFile, QStringLiteral("Súbor poznámok je pre pole %1 príliš veľký.").arg(fi.name), dbf);
                std::memcpy(chunk.data() + at + fi.offset, ref.constData(), size_t(fi.width));
            }
            ++written;
            if (chunk.size() >= (1 << 20)) {
                file.checkMapping();
                writeAll(out, chunk);
                chunk.clear();
            }
        }
        file.checkMapping();   // nothing read from pages the file lost goes into the new table
        writeAll(out, chunk);
    }
    writeAll(out, QByteArray(1, '\x1A'));
    QByteArray count(4, '\0');
    qToLittleEndian<quint32>(written, count.data());
    if (!out.seek(DbfFile::OffRecordCount))
        throwDbError(ErrorCode::Io, QStringLiteral("Novú tabuľku nemožno zapísať: %1").arg(out.errorString()), tmp.dbf());
    writeAll(out, count);
    if (!out.flush() || ::fsync(out.handle()) != 0)
        throwDbError(ErrorCode::Io, QStringLiteral("Novú tabuľku nemožno zapísať: %1").arg(out.errorString()), tmp.dbf());
    out.close();
    if (memo) {
        memo->flush();
        memo.reset();
    }

    use.dropFile();
    install(tmp.dbf(), dbf);
    tmp.installed();
}

// Every file of the table in the folder; false when one is in use and stays.
bool removeTable(const QString& folder, const QString& table)
{
    bool all = true;
    for (const QString& f : TableFiles::filesOf(folder, table))
        all = TableFiles::removeIfUnused(f) && all;
    return all;
}

}  // namespace

void TableMaintenance::pack(const QString& path) { rewrite(path, true); }

void TableMaintenance::emptyTable(const QString& path) { rewrite(path, false); }

QStringList TableMaintenance::checkTable(const QString& path)
{
    const auto file = DbfFile::open(PathResolver::resolve(QString(), path));
    file->sync();
    QStringList findings;
    for (quint32 r = 1; r <= file->recordCount(); ++r) {
        const char* rec = file->record(r);
        if (!rec || rec[0] == '*')
            continue;
        for (int i = 0; i < file->fieldCount(); ++i) {
            const DbfFieldInfo& fi = file->field(i);
            const char* p = rec + fi.offset;
            const QString text = file->codec().decode(p, fi.width).trimmed();
            if ((fi.type == 'N' || fi.type == 'F') && !DbfFile::isNumberText(p, fi.width))
                findings << QStringLiteral("Záznam %1, pole %2: „%3“ nie je číslo.").arg(r).arg(fi.name, text);
            else if ((fi.type == 'M' || fi.type == 'B' || fi.type == 'G') && !file->memoReferenceValid(rec, i))
                findings << QStringLiteral("Záznam %1, pole %2: odkaz „%3“ nevedie k žiadnej poznámke.").arg(r).arg(fi.name, text);
        }
    }
    file->checkMapping();
    return findings;
}

void TableMaintenance::regenerateIndexes(const QString& path)
{
    const QString dbf = PathResolver::resolveTable(QString(), path);
    SoleUse use(dbf, true, true);
    use.dropFile();   // the next open builds every tag anew
    TagCache::discard(dbf);
    ChangeLog::discard(dbf);
    TableFiles::setIndexFlag(dbf, 0);
}

void TableMaintenance::renameTable(const QString& folder, const QString& oldName, const QString& newName)
{
    const QStringList files = TableFiles::filesOf(folder, oldName);
    if (files.isEmpty())
        throwDbError(ErrorCode::TableNotFound, QStringLiteral("Tabuľka %1 neexistuje.").arg(oldName), folder);
    QString newBase = newName;
    newBase.replace(QLatin1Char('\\'), QLatin1Char('/'));
    newBase = newBase.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
    if (newBase.isEmpty())
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Nové meno tabuľky je prázdne."), folder);

    const QString dir = QFileInfo(files.first()).absolutePath();
    QString dbf;
    QStringList targets;
    for (const QString& f : files) {
        const QString name = QFileInfo(f).fileName();
        const QString ext = name.mid(name.indexOf(QLatin1Char('.')));
        if (ext.compare(QStringLiteral(".dbf"), Qt::CaseInsensitive) == 0)
            dbf = f;
        const QString existing = PathResolver::findEntry(dir, newBase + ext);
        if (!existing.isEmpty() && !sameFile(dir + QLatin1Char('/') + existing, f))
            throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Tabuľka %1 už existuje.").arg(newBase), dir + QLatin1Char('/') + existing);
        targets << dir + QLatin1Char('/') + newBase + ext;
    }
    std::optional<SoleUse> use;
    if (!dbf.isEmpty())
        use.emplace(dbf, false, false);

    for (int i = 0; i < files.size(); ++i) {
        if (renameNoReplace(files[i], targets[i]))
            continue;
        const QString err = systemText();
        // All files or none: a table split between two names opens under neither.
        for (int k = i - 1; k >= 0; --k)
            ::rename(native(targets[k]).constData(), native(files[k]).constData());
        throwDbError(ErrorCode::Io, QStringLiteral("Súbor %1 nemožno premenovať: %2").arg(files[i], err), files[i]);
    }
    syncFolder(dir);
    for (const QString& t : targets)
        DbfFile::forget(t);
}

void TableMaintenance::rebuildFromTemplate(const QString& path, const QString& templatePath, const QStringList& extraMappings)
{
    const QString dbf = PathResolver::resolveTable(QString(), path);
    const QFileInfo info(dbf);
    const QString dir = info.absolutePath();
    const QString name = info.fileName();
    const QString oldName = QStringLiteral("u_") + name;

    const QString tpl = PathResolver::resolveTable(QString(), templatePath);
    if (!exists(tpl))
        throwDbError(ErrorCode::TableNotFound, QStringLiteral("Vzor tabuľky neexistuje."), tpl);
    if (exists(dbf) && sameFile(tpl, dbf))
        throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Tabuľka nemôže byť vzorom sama sebe."), dbf);
    std::vector<FieldDef> layout;
    CodePage codePage;
    {
        const auto t = DbfFile::open(tpl);
        layout = t->fieldDefs();
        codePage = t->codePage();
    }

    bool fromLeftover = false;
    QString oldDbf = PathResolver::resolve(dir, oldName);
    if (exists(oldDbf)) {
        if (exists(dbf)) {
            // An earlier rebuild put the new table in place but did not get to delete the old
            // one: a copy of it stays under "_" + its name, the table itself is current.
            for (const QString& f : TableFiles::filesOf(dir, oldName)) {
                const QString copy = PathResolver::resolve(dir, QLatin1Char('_') + QFileInfo(f).fileName());
                QFile::remove(copy);
                QFile::copy(f, copy);
            }
            if (!removeTable(dir, oldName))
                busy(oldDbf);
        } else {
            // An earlier rebuild broke off after the rename: the rows are in the old table.
            fromLeftover = true;
        }
    }
    if (!fromLeftover) {
        if (!exists(dbf))
            throwDbError(ErrorCode::TableNotFound, QStringLiteral("Tabuľka neexistuje."), dbf);
        renameTable(dir, name, oldName);
        oldDbf = dir + QLatin1Char('/') + oldName;
    }

    try {
        TempTable tmp(dir, QStringLiteral("rb"));
        DbfFile::create(tmp.dbf(), layout, codePage);
        {
            Table source(nullptr, oldDbf);
            source.setExclusive(true);
            source.setReadOnly(true);
            source.open();
            Table target(nullptr, tmp.dbf());
            target.setExclusive(true);
            target.open();
            QStringList mappings;
            QStringList targetFields;
            for (int i = 0; i < source.file()->fieldCount(); ++i) {
                const QString f = source.file()->field(i).name;
                if (target.file()->fieldIndex(f) >= 0) {
                    mappings << f + QLatin1Char('=') + f;
                    targetFields << f;
                }
            }
            for (const QString& m : extraMappings) {
                const int eq = m.indexOf(QLatin1Char('='));
                const QString to = m.left(eq).trimmed();
                const QString from = eq < 0 ? to : m.mid(eq + 1).trimmed();
                if (target.file()->fieldIndex(to) < 0 || source.file()->fieldIndex(from) < 0)
                    continue;
                const int k = targetFields.indexOf(to.toUpper());
                if (k >= 0) {
                    mappings.removeAt(k);
                    targetFields.removeAt(k);
                }
                mappings << to + QLatin1Char('=') + from;
                targetFields << to.toUpper();
            }
            BatchMove move(source, target, BatchMove::Mode::Append, mappings);
            move.transliterate = false;
            move.execute();
            target.flush();
        }
        if (exists(dbf))
            busy(dbf);   // made meanwhile by someone else: theirs stays
        install(tmp.dbf(), dbf);
        tmp.installed();
    } catch (...) {
        if (!fromLeftover) {
            try {
                renameTable(dir, oldName, name);
            } catch (...) {
                // The rows stay in the old table; the next rebuild starts from it.
            }
        }
        throw;
    }
    removeTable(dir, oldName);   // one in use stays and is cleared by the next rebuild
    DbfFile::forget(oldDbf);
}

void TableMaintenance::installTable(const QString& newDbfPath, const QString& dbfPath)
{
    const QString dbf = PathResolver::resolve(QString(), dbfPath);
    try {
        std::optional<SoleUse> use;
        if (exists(dbf))
            use.emplace(dbf, false, true);
        install(newDbfPath, dbf);
    } catch (...) {
        const QString memo = memoOf(newDbfPath);
        DbfFile::forget(newDbfPath);
        unlinkQuietly(newDbfPath);
        unlinkQuietly(memo);
        throw;
    }
}

}  // namespace db
