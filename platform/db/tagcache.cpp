#include "tagcache.h"

#include "changelog.h"
#include "checksum.h"
#include "filemodes.h"
#include "memindex.h"

#include <QFile>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <signal.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace db {

namespace {

constexpr char Magic[8] = {'T', 'G', 'C', 'A', 'C', 'H', 'E', '\x1A'};
constexpr quint32 Version = 1;
constexpr size_t HeaderSize = 64;
constexpr size_t OffVersion = 8, OffTags = 12, OffDev = 16, OffIno = 24, OffDirSize = 32, OffFileSize = 40,
                 OffCheck = 56;
constexpr size_t EntrySize = 64;   // then the signature, padded to 8


size_t pad8(size_t n) { return (n + 7) & ~size_t(7); }

struct Entry {
    QByteArray signature;
    quint32 stamp = 0, records = 0;
    quint64 epoch = 0, dbfSize = 0, mtimeNs = 0, offset = 0, length = 0, sum = 0;
};

// The header and directory of a cache file's bytes; false when they are not sound.
bool parse(const char* data, size_t size, quint64& dev, quint64& ino, std::vector<Entry>& entries)
{
    if (size < HeaderSize || std::memcmp(data, Magic, sizeof Magic) != 0 || fieldAt<quint32>(data, OffVersion) != Version)
        return false;
    const quint64 dirSize = fieldAt<quint64>(data, OffDirSize);
    if (fieldAt<quint64>(data, OffFileSize) != size || dirSize > size - HeaderSize)
        return false;
    const quint64 sum = checksum64(data + HeaderSize, size_t(dirSize), checksum64(data, OffCheck));
    if (sum != fieldAt<quint64>(data, OffCheck))
        return false;
    dev = fieldAt<quint64>(data, OffDev);
    ino = fieldAt<quint64>(data, OffIno);
    const quint32 tags = fieldAt<quint32>(data, OffTags);
    size_t at = HeaderSize;
    const size_t dirEnd = HeaderSize + size_t(dirSize);
    for (quint32 i = 0; i < tags; ++i) {
        if (at + EntrySize > dirEnd)
            return false;
        const char* e = data + at;
        Entry x;
        const quint32 sigLen = fieldAt<quint32>(e, 0);
        x.stamp = fieldAt<quint32>(e, 4);
        x.records = fieldAt<quint32>(e, 8);
        x.epoch = fieldAt<quint64>(e, 16);
        x.dbfSize = fieldAt<quint64>(e, 24);
        x.mtimeNs = fieldAt<quint64>(e, 32);
        x.offset = fieldAt<quint64>(e, 40);
        x.length = fieldAt<quint64>(e, 48);
        x.sum = fieldAt<quint64>(e, 56);
        if (sigLen > dirEnd - at - EntrySize || x.offset < dirEnd || x.offset > size || x.length > size - x.offset
            || x.offset % 8 != 0)
            return false;
        x.signature = QByteArray(e + EntrySize, int(sigLen));
        at += EntrySize + pad8(sigLen);
        entries.push_back(std::move(x));
    }
    return at <= dirEnd;
}

// ---------------------------------------------------------------- the writing thread

class Writer {
public:
    static Writer& get()
    {
        static Writer w;
        return w;
    }
    ~Writer()
    {
        {
            std::lock_guard<std::mutex> g(m_);
            stop_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }
    void post(std::string path, std::string bytes)
    {
        {
            std::lock_guard<std::mutex> g(m_);
            // A newer picture of the same table replaces one not written yet.
            bool replaced = false;
            for (auto& job : queue_) {
                if (job.first == path) {
                    job.second = std::move(bytes);
                    replaced = true;
                }
            }
            if (!replaced)
                queue_.emplace_back(std::move(path), std::move(bytes));
            if (!thread_.joinable())
                thread_ = std::thread([this] { run(); });
        }
        cv_.notify_all();
    }
    void wait()
    {
        std::unique_lock<std::mutex> g(m_);
        idle_.wait(g, [this] { return queue_.empty() && !busy_; });
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> g(m_);
        for (;;) {
            cv_.wait(g, [this] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) {
                if (stop_)
                    return;
                continue;
            }
            auto job = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            g.unlock();
            write(job.first, job.second);
            g.lock();
            busy_ = false;
            idle_.notify_all();
        }
    }

    // Temporary files of writers that died before their rename.
    static void removeOrphans(const std::string& path)
    {
        const size_t slash = path.rfind('/');
        const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
        const std::string prefix = path.substr(slash + 1) + ".";
        DIR* d = ::opendir(dir.c_str());
        if (!d)
            return;
        while (dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0
                || name.compare(name.size() - 4, 4, ".tmp") != 0)
                continue;
            const long pid = std::atol(name.c_str() + prefix.size());
            if (pid > 0 && pid != long(::getpid()) && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
                ::unlink((dir + "/" + name).c_str());
        }
        ::closedir(d);
    }

    static bool writeAll(int fd, const std::string& bytes)
    {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                return false;
            done += size_t(n);
        }
        return ::fsync(fd) == 0;
    }

    // The file is written without a name and named only when complete, so that a folder
    // listed meanwhile (a backup, a copy of the firm) sees no half-written file come and go.
    static void write(const std::string& path, const std::string& bytes)
    {
        removeOrphans(path);
        const std::string tmp = path + "." + std::to_string(::getpid()) + ".tmp";
        const size_t slash = path.rfind('/');
        const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
        int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, FileModes::File);
        if (fd >= 0) {
            const std::string self = "/proc/self/fd/" + std::to_string(fd);
            ::unlink(tmp.c_str());
            const bool ok = writeAll(fd, bytes)
                            && ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, tmp.c_str(), AT_SYMLINK_FOLLOW) == 0;
            ::close(fd);
            if (!ok)
                return;
        } else {
            // A file system without unnamed files.
            fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, FileModes::File);
            if (fd < 0)
                return;   // a folder we may not write to: no cache
            const bool ok = writeAll(fd, bytes);
            ::close(fd);
            if (!ok) {
                ::unlink(tmp.c_str());
                return;
            }
        }
        if (::rename(tmp.c_str(), path.c_str()) != 0)
            ::unlink(tmp.c_str());
    }

    std::mutex m_;
    std::condition_variable cv_, idle_;
    std::deque<std::pair<std::string, std::string>> queue_;
    bool busy_ = false, stop_ = false;
    std::thread thread_;
};

}  // namespace

// ---------------------------------------------------------------- the cache

struct TagCache::Mapping {
    MappedFile file;
    int fd = -1;
    dev_t dev = 0;
    ino_t ino = 0;
    size_t size = 0;
    ~Mapping()
    {
        file.unmap();
        if (fd >= 0)
            ::close(fd);
    }
};

TagCache::TagCache(const QString& dbfPath) : path_(pathFor(dbfPath)) {}

QString TagCache::pathFor(const QString& dbfPath) { return sideFilePath(dbfPath, "tgc"); }

void TagCache::discard(const QString& dbfPath) { ::unlink(QFile::encodeName(pathFor(dbfPath)).constData()); }

void TagCache::waitForWrites() { Writer::get().wait(); }

// The mapping of the file now under the name: the one we hold while the name still names it.
std::shared_ptr<TagCache::Mapping> TagCache::current(const TableState&)
{
    const QByteArray native = QFile::encodeName(path_);
    struct stat st;
    if (::stat(native.constData(), &st) != 0) {
        map_.reset();
        return {};
    }
    if (map_ && map_->dev == st.st_dev && map_->ino == st.st_ino && map_->size == size_t(st.st_size)
        && !map_->file.lost())
        return map_;
    map_.reset();
    auto m = std::make_shared<Mapping>();
    m->fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (m->fd < 0 || ::fstat(m->fd, &st) != 0 || size_t(st.st_size) < HeaderSize)
        return {};
    m->dev = st.st_dev;
    m->ino = st.st_ino;
    m->size = size_t(st.st_size);
    if (!m->file.map(m->fd, m->size))
        return {};
    map_ = m;
    return map_;
}

bool TagCache::restore(const TableState& table, const QByteArray& signature, MemIndex& idx, Kept& found)
{
    const std::shared_ptr<Mapping> m = current(table);
    if (!m)
        return false;
    const char* data = m->file.data();
    quint64 dev = 0, ino = 0;
    std::vector<Entry> entries;
    if (!parse(data, m->size, dev, ino, entries) || dev != table.dev || ino != table.ino || m->file.lost())
        return false;
    for (const Entry& e : entries) {
        if (e.signature != signature)
            continue;
        const char* bytes = data + e.offset;
        if (checksum64(bytes, size_t(e.length)) != e.sum || m->file.lost())
            return false;
        // The keys stay in the mapping: the tag holds it.
        if (!idx.load(bytes, size_t(e.length), std::shared_ptr<const void>(m, bytes)) || m->file.lost()
            || idx.size() > e.records) {
            idx.load(nullptr, 0, {});   // leaves it empty and stale
            return false;
        }
        found.signature = signature;
        found.stamp = e.stamp;
        found.records = e.records;
        found.epoch = e.epoch;
        found.table = {dev, ino, e.dbfSize, e.mtimeNs};
        found.mapping = std::shared_ptr<const MappedFile>(m, &m->file);
        return true;
    }
    return false;
}

void TagCache::keep(const TableState& table, const std::vector<Kept>& tags, quint32 stamp, quint64 epoch)
{
    struct Section {
        Entry entry;
        std::string bytes;
    };
    std::vector<Section> sections;
    for (const Kept& k : tags) {
        Section s;
        s.entry.signature = k.signature;
        s.entry.stamp = k.stamp;
        s.entry.records = k.records;
        s.entry.epoch = k.epoch;
        s.entry.dbfSize = k.table.size;
        s.entry.mtimeNs = k.table.mtimeNs;
        k.tag->save(s.bytes);
        s.entry.sum = checksum64(s.bytes.data(), s.bytes.size());
        sections.push_back(std::move(s));
    }
    // Tags of other definitions already in the file stay while they can still be used.
    if (const std::shared_ptr<Mapping> m = current(table)) {
        quint64 dev = 0, ino = 0;
        std::vector<Entry> entries;
        if (parse(m->file.data(), m->size, dev, ino, entries) && dev == table.dev && ino == table.ino) {
            for (const Entry& e : entries) {
                bool kept = false;
                for (const Section& s : sections)
                    kept = kept || s.entry.signature == e.signature;
                if (kept || !(e.stamp == stamp || (epoch != 0 && e.epoch == epoch)))
                    continue;
                Section s;
                s.entry = e;
                s.bytes.assign(m->file.data() + e.offset, size_t(e.length));
                sections.push_back(std::move(s));
            }
        }
        if (m->file.lost())
            return;
    }
    size_t dirSize = 0;
    for (const Section& s : sections)
        dirSize += EntrySize + pad8(size_t(s.entry.signature.size()));
    size_t total = HeaderSize + dirSize;
    for (Section& s : sections) {
        s.entry.offset = total;
        s.entry.length = s.bytes.size();
        total += pad8(s.bytes.size());
    }
    std::string out(total, '\0');
    std::memcpy(out.data(), Magic, sizeof Magic);
    putFieldAt(out.data(), OffVersion, Version);
    putFieldAt(out.data(), OffTags, quint32(sections.size()));
    putFieldAt(out.data(), OffDev, table.dev);
    putFieldAt(out.data(), OffIno, table.ino);
    putFieldAt(out.data(), OffDirSize, quint64(dirSize));
    putFieldAt(out.data(), OffFileSize, quint64(total));
    size_t at = HeaderSize;
    for (const Section& s : sections) {
        const Entry& e = s.entry;
        putFieldAt(out.data(), at, quint32(e.signature.size()));
        putFieldAt(out.data(), at + 4, e.stamp);
        putFieldAt(out.data(), at + 8, e.records);
        putFieldAt(out.data(), at + 16, e.epoch);
        putFieldAt(out.data(), at + 24, e.dbfSize);
        putFieldAt(out.data(), at + 32, e.mtimeNs);
        putFieldAt(out.data(), at + 40, e.offset);
        putFieldAt(out.data(), at + 48, e.length);
        putFieldAt(out.data(), at + 56, e.sum);
        std::memcpy(out.data() + at + EntrySize, e.signature.constData(), size_t(e.signature.size()));
        at += EntrySize + pad8(size_t(e.signature.size()));
        std::memcpy(out.data() + e.offset, s.bytes.data(), s.bytes.size());
    }
    putFieldAt(out.data(), OffCheck, checksum64(out.data() + HeaderSize, dirSize, checksum64(out.data(), OffCheck)));
    Writer::get().post(QFile::encodeName(path_).toStdString(), std::move(out));
}

bool TagCache::inspect(const char* data, size_t size, bool checkSums)
{
    quint64 dev = 0, ino = 0;
    std::vector<Entry> entries;
    if (size < HeaderSize)
        return false;
    if (!checkSums) {
        // The checksum left out, so that the checks behind it see changed bytes too.
        std::string copy(data, size);
        const quint64 dirSize = fieldAt<quint64>(data, OffDirSize);
        if (dirSize > size - HeaderSize)
            return false;
        putFieldAt(copy.data(), OffCheck, checksum64(copy.data() + HeaderSize, size_t(dirSize), checksum64(copy.data(), OffCheck)));
        return parse(copy.data(), size, dev, ino, entries) && [&] {
            for (const Entry& e : entries) {
                MemIndex idx{IndexDef(), KeyEncoder()};
                if (!idx.load(copy.data() + e.offset, size_t(e.length), {}, true))
                    return false;
            }
            return true;
        }();
    }
    if (!parse(data, size, dev, ino, entries))
        return false;
    for (const Entry& e : entries) {
        if (checksum64(data + e.offset, size_t(e.length)) != e.sum)
            return false;
        MemIndex idx{IndexDef(), KeyEncoder()};
        if (!idx.load(data + e.offset, size_t(e.length), {}, true))
            return false;
    }
    return true;
}

}  // namespace db
