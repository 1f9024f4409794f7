// How a table file's tags are brought up to date: following the change log from the stamp a
// tag shows, taking the tag from the tag cache, or building it (and keeping it there).

#include "changelog.h"
#include "dbffile.h"
#include "lockfile.h"
#include "memindex.h"
#include "tagcache.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace db {

namespace {

// Bumped whenever the bytes of keys change meaning (KeyEncoder) or a tag's image changes:
// tags kept under another signature are rebuilt.
constexpr const char* KeyFormat = "keys-1";

IndexStore::TableState stateOf(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return {};
    return {quint64(st.st_dev), quint64(st.st_ino), quint64(st.st_size),
            quint64(st.st_mtim.tv_sec) * 1000000000ull + quint64(st.st_mtim.tv_nsec)};
}

}  // namespace

bool DbfFile::tagMapLost() const
{
    for (const auto& m : tagMaps_)
        if (m->lost())
            return true;
    return false;
}

// What the keys of the tag are made of: a tag kept for another definition, or for another
// layout of the table, is not this one.
QByteArray DbfFile::tagSignature(const MemIndex& idx) const
{
    const IndexDef& d = idx.def();
    QByteArray s = KeyFormat;
    s += '|' + d.name.toUpper().toUtf8() + '|' + d.expression.toUtf8() + '|';
    s += d.unique ? 'U' : '-';
    s += d.descending ? 'D' : '-';
    s += d.caseInsensitive ? 'I' : '-';
    s += '|' + QByteArray::number(int(codePage_)) + '|' + QByteArray::number(recordLength_);
    const KeyEncoder& e = idx.encoder();
    for (int i = 0; i < e.partCount(); ++i) {
        const KeyEncoder::Part& p = e.part(i);
        const DbfFieldInfo& f = fields_[size_t(p.field)];
        s += '|' + f.name.toUtf8() + ':' + p.type + ':' + QByteArray::number(p.width) + ':'
             + QByteArray::number(f.offset) + ':' + QByteArray::number(int(p.def.transform)) + ':'
             + QByteArray::number(p.def.width) + ':' + QByteArray::number(p.def.decimals)
             + (p.def.descending ? ":D" : ":-");
    }
    return s;
}

void DbfFile::refresh(MemIndex& idx)
{
    if (!idx.stale)
        return;
    bool declared = false;
    for (auto& [name, t] : built_)
        declared = declared || t.get() == &idx;
    // A unique tag keeps the first record of each key: which one that is after a change
    // only a build knows.
    const bool followable = !idx.def().unique;
    if (followable && idx.logEpoch != 0 && catchUp(idx)) {
        lastRefresh_ = Refresh::FollowedLog;
        return;
    }
    if (declared && followable && restoreTag(idx)) {
        lastRefresh_ = Refresh::FromCache;
        return;
    }
    buildTag(idx, declared);
    lastRefresh_ = Refresh::Built;
}

// Reads again the records the change log lists since the stamp the tag shows. Under the
// header lock: no writer moves the table while the tag catches up with it.
bool DbfFile::catchUp(MemIndex& idx)
{
    HeaderLock guard(*locks_);
    sync();
    std::vector<quint32> recnos;
    // Beyond an eighth of the table a build is as quick.
    const size_t limit = std::max<size_t>(64, recordCount_ / 8);
    if (!log_->changesSince(idx.logEpoch, idx.stampAt, stamp_, limit, recnos))
        return false;
    std::sort(recnos.begin(), recnos.end());
    recnos.erase(std::unique(recnos.begin(), recnos.end()), recnos.end());
    std::string key;
    for (quint32 r : recnos) {
        if (r == 0)
            continue;
        const char* rec = record(r);
        if (!rec) {   // given back: beyond the count now
            idx.update(r, {}, false);
            continue;
        }
        idx.encoder().encodeRecord(*this, rec, key);
        const bool live = rec[0] != '*';
        checkMapping();
        idx.update(r, key, live);
    }
    idx.stale = false;
    return true;
}

bool DbfFile::restoreTag(MemIndex& idx)
{
    if (recordCount_ < MinRecordsToKeepTags)
        return false;
    const IndexStore::TableState now = stateOf(locks_->fd());
    IndexStore::Kept found;
    if (!store_->restore(now, tagSignature(idx), idx, found))
        return false;
    // Mappings no tag reads from any more (the file was written anew since) are let go.
    tagMaps_.erase(std::remove_if(tagMaps_.begin(), tagMaps_.end(), [](const auto& m) { return m.use_count() == 1; }),
                   tagMaps_.end());
    if (found.mapping && std::find(tagMaps_.begin(), tagMaps_.end(), found.mapping) == tagMaps_.end())
        tagMaps_.push_back(found.mapping);
    auto discard = [&] {
        idx.load(nullptr, 0, {});
        return false;
    };
    if (found.stamp == stamp_ && found.records == recordCount_ && found.table.size == now.size
        && found.table.mtimeNs == now.mtimeNs && found.table.mtimeNs != 0) {
        // The table file is as it was when the tag was kept.
        HeaderLock guard(*locks_);
        idx.logEpoch = log_->epochCovering(stamp_);
        idx.stale = false;
    } else {
        idx.stampAt = found.stamp;
        idx.logEpoch = found.epoch;
        if (found.epoch == 0 || !catchUp(idx))
            return discard();
    }
    if (!spotCheck(idx))
        return discard();
    return true;
}

// A few records read again against the keys of a tag taken from the cache: a tag kept by a
// program that encoded keys otherwise, or bytes that lie, are not used.
bool DbfFile::spotCheck(MemIndex& idx)
{
    const quint32 n = recordCount_;
    std::string key;
    for (quint32 i = 0; i < 8 && n > 0; ++i) {
        const quint32 r = 1 + quint32((quint64(n - 1) * i) / 7);
        const char* rec = record(r);
        if (!rec)
            return false;
        const bool live = rec[0] != '*';
        idx.encoder().encodeRecord(*this, rec, key);
        checkMapping();
        if (live && idx.contains(r) && idx.keyOf(r) != key)
            return false;
        if (!live && idx.contains(r))
            return false;
    }
    // The order: neighbours at a few places.
    const quint32 size = idx.size();
    for (quint32 i = 0; i < 8 && size > 1; ++i) {
        const quint32 o = quint32((quint64(size - 2) * i) / 7);
        const std::string_view a = idx.keyOf(idx.at(o)), b = idx.keyOf(idx.at(o + 1));
        const int c = a.compare(b);
        if (idx.def().descending ? c < 0 : c > 0)
            return false;
    }
    return idx.size() <= n;
}

void DbfFile::buildTag(MemIndex& idx, bool keep)
{
    // The log's epoch that holds every change after the stamp the build starts from: writes
    // during the build come after it, and the tag catches up with them.
    const quint32 from = stamp_;
    quint64 epoch = 0;
    if (!idx.def().unique) {
        HeaderLock guard(*locks_);
        epoch = log_->epochCovering(from);
    }
    idx.build(*this);
    checkMapping();
    idx.stale = false;
    idx.logEpoch = epoch;
    if (keep)
        keepTags();
}

// Hands every current declared tag to the tag cache. The table size and time go with them
// only while the file shows the stamp the tags show.
void DbfFile::keepTags()
{
    if (recordCount_ < MinRecordsToKeepTags)
        return;
    IndexStore::TableState state;
    quint64 epoch = 0;
    {
        HeaderLock guard(*locks_);
        state = stateOf(locks_->fd());
        const char* h = map_.data();
        quint32 stamp, count;
        std::memcpy(&stamp, h + OffChangeStamp, 4);
        std::memcpy(&count, h + OffRecordCount, 4);
        checkMapping();
        if (stamp != stamp_ || count != recordCount_)
            state.size = state.mtimeNs = 0;
        epoch = log_->epochCovering(stamp_);
    }
    std::vector<IndexStore::Kept> kept;
    for (auto& [name, idx] : built_) {
        if (idx->stale || idx->def().unique)
            continue;
        IndexStore::Kept k;
        k.signature = tagSignature(*idx);
        k.tag = idx.get();
        k.stamp = stamp_;
        k.records = recordCount_;
        k.epoch = idx->logEpoch == epoch ? epoch : 0;
        k.table = state;
        kept.push_back(std::move(k));
    }
    if (!kept.empty())
        store_->keep(state, kept, stamp_, epoch);
}

}  // namespace db
