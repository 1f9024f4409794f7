// Fuzz target for the table engine on damaged tables.
//
// An input is 4 bytes (little-endian length n in the low 30 bits), n bytes of a .DBF image and
// the rest as the .DBT image (no memo file when the rest is empty). Each input is read the way
// the program reads tables: every value of every record, walks in both directions, index tags
// on a text and a numeric column, key searches and ranges. Then a copy gets one edit and one
// append, plain or inside a transaction (top bit: rolled back, next bit: committed).
//
// A db::DbError is the expected answer to damage; anything else stops the run. Reading must
// leave the files untouched; after the writes the copy must still be a consistent table, and
// no byte outside what the two writes own (header counters, the edited record, the appended
// record, new memo blocks and the memo file's next-free pointer) may have changed.
//
// Every input is also read as a tag cache file and as a change log (TagCache::inspect,
// ChangeLog::parseHeader and entriesSince), with their checksums made to fit so that the
// checks behind them see the changed bytes: they must refuse what they cannot use, never
// read outside it.
//
// Seeds: `dbf_fuzz --make-seeds DIR` writes a few valid tables in the input format, and a
// tag cache file and a change log.

#include "db/changelog.h"
#include "db/checksum.h"
#include "db/database.h"
#include "db/dberror.h"
#include "db/dbffile.h"
#include "db/memindex.h"
#include "db/table.h"
#include "db/tagcache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

using namespace db;

namespace {

// ---------------------------------------------------------------- files

const QString& workFolder()
{
    // One folder per process, reused by every input, so parallel jobs never share files.
    static const QString dir = [] {
        // Folders of jobs that died on a finding are left behind; their pid is gone.
        const QStringList old = QDir(QStringLiteral("/tmp")).entryList({QStringLiteral("dbf_fuzz.*")}, QDir::Dirs);
        for (const QString& name : old) {
            bool ok = false;
            const int pid = name.mid(9).toInt(&ok);
            if (ok && pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH)
                QDir(QStringLiteral("/tmp/") + name).removeRecursively();
        }
        const QString d = QStringLiteral("/tmp/dbf_fuzz.%1").arg(::getpid());
        QDir().mkpath(d);
        std::atexit([] { QDir(QStringLiteral("/tmp/dbf_fuzz.%1").arg(::getpid())).removeRecursively(); });
        return d;
    }();
    return dir;
}

QString filePath(const char* name) { return workFolder() + QLatin1Char('/') + QLatin1String(name); }

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Written anew, never over a mapping: every table of the previous input is closed by now.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "dbf_fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// DBF_FUZZ_VERBOSE=1 prints every expected error, to see how far an input gets.
void note(const DbError& e)
{
    static const bool verbose = qEnvironmentVariableIsSet("DBF_FUZZ_VERBOSE");
    if (verbose)
        std::fprintf(stderr, "dbf_fuzz: %s\n", e.what());
}

// A finding already reported can be set aside (DBF_FUZZ_IGNORE=memo-growth,...) so a run
// explores past it; the input is then dropped instead of stopping the run.
struct SetAside {};

[[noreturn]] void fail(const char* id, const char* what, const QString& detail = {})
{
    static const QStringList ignored = qEnvironmentVariable("DBF_FUZZ_IGNORE").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (ignored.contains(QLatin1String(id)))
        throw SetAside{};
    std::fprintf(stderr, "dbf_fuzz: [%s] %s %s\n", id, what, qPrintable(detail));
    std::abort();
}

quint32 le32(const QByteArray& b, int at)
{
    if (b.size() < at + 4)
        return 0;
    const auto* u = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24);
}

int le16(const QByteArray& b, int at)
{
    if (b.size() < at + 2)
        return 0;
    const auto* u = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return int(u[0]) | (int(u[1]) << 8);
}

// Puts the two images in place under the base name; the memo file is absent when empty.
void placeImages(const char* base, const QByteArray& dbf, const QByteArray& dbt)
{
    const QString dbfPath = filePath(base) + QStringLiteral(".DBF");
    const QString dbtPath = filePath(base) + QStringLiteral(".DBT");
    // The tags and log of the last input's table describe another table written in place.
    TagCache::waitForWrites();
    TagCache::discard(dbfPath);
    ChangeLog::discard(dbfPath);
    writeFile(dbfPath, dbf);
    if (dbt.isEmpty())
        QFile::remove(dbtPath);
    else
        writeFile(dbtPath, dbt);
}

Database& database()
{
    static Database* d = [] {
        auto* db = new Database();
        db->setFolder(workFolder());
        return db;
    }();
    return *d;
}

// ---------------------------------------------------------------- reading

constexpr int kMaxWalk = 4000;   // enough to reach every record of a small table, bounded for big ones

void touchValues(Table& t)
{
    for (int i = 0; i < t.fieldCount(); ++i) {
        const Field& f = t.field(i);
        try {
            (void)f.isNull();
            (void)f.asString();
            (void)f.asFloat();
            (void)f.asInteger();
            (void)f.asBoolean();
            (void)f.asDate();
            (void)f.asSerialDate();
            (void)f.displayText();
            (void)f.editText();
            (void)f.asBytes();
        } catch (const DbError& e) {
            note(e);
            // A damaged value (a memo block past the end) spoils that value only.
        }
    }
}

void walk(Table& t, bool values)
{
    try {
        int n = 0;
        for (t.first(); !t.eof() && n < kMaxWalk; t.next(), ++n)
            if (values)
                touchValues(t);
        n = 0;
        for (t.last(); !t.bof() && n < 64; t.prior(), ++n)
            (void)t.recNo();
        (void)t.recordCount();
    } catch (const DbError& e) {
        note(e);
    }
}

// The current record's values of the key's fields, as a search key.
std::vector<Value> keyOfCurrent(Table& t, const std::vector<int>& fields)
{
    std::vector<Value> key;
    for (int i : fields)
        key.push_back(t.field(i).value());
    return key;
}

void searches(Table& t, const std::vector<int>& fields)
{
    try {
        std::vector<Value> key;
        t.first();
        if (!t.eof())
            key = keyOfCurrent(t, fields);
        t.last();
        std::vector<Value> lastKey = t.eof() ? std::vector<Value>{} : keyOfCurrent(t, fields);
        (void)t.findKey(key);
        (void)t.findKey(lastKey);
        t.findNearest(key);
        if (!key.empty()) {
            std::vector<Value> partial(key.begin(), key.begin() + 1);
            (void)t.findKey(partial);
            t.findNearest(partial);
        }
        (void)t.findKey({Value(QStringLiteral("Č"))});
        t.findNearest({Value(qint64(-1))});
        t.findNearest({Value()});
        (void)t.findKey({});
        t.setRange(key, lastKey);
        walk(t, false);
        t.setRange(lastKey, key);
        walk(t, false);
        t.cancelRange();
    } catch (const DbError& e) {
        note(e);
    }
}

KeyPart keyPart(const DbfFieldInfo& fi, KeyPart::Transform tr = KeyPart::Transform::None)
{
    KeyPart p;
    p.field = fi.name;
    p.transform = tr;
    return p;
}

struct Tag {
    IndexDef def;
    std::vector<int> fields;   // columns of the key, for search values
};

// Tags on the first text, numeric and date columns, declared on the file (built on first use).
std::vector<Tag> declareTags(DbfFile& f)
{
    int text = -1, number = -1, date = -1;
    for (int i = 0; i < f.fieldCount(); ++i) {
        const char type = f.field(i).type;
        if (type == 'C' && text < 0)
            text = i;
        else if ((type == 'N' || type == 'F') && number < 0)
            number = i;
        else if (type == 'D' && date < 0)
            date = i;
    }
    std::vector<Tag> tags;
    if (text >= 0) {
        Tag tag;
        tag.def.name = QStringLiteral("FZTEXT");
        tag.def.parts = {keyPart(f.field(text), KeyPart::Transform::Upper)};
        tag.fields = {text};
        tags.push_back(tag);
    }
    if (number >= 0) {
        Tag tag;
        tag.def.name = QStringLiteral("FZNUM");
        tag.def.parts = {keyPart(f.field(number))};
        tag.def.descending = true;
        tag.fields = {number};
        tags.push_back(tag);
    }
    if (text >= 0 && number >= 0) {
        Tag tag;
        tag.def.name = QStringLiteral("FZBOTH");
        tag.def.parts = {keyPart(f.field(text)), keyPart(f.field(number), KeyPart::Transform::Str)};
        tag.fields = {text, number};
        if (date >= 0) {
            tag.def.parts.push_back(keyPart(f.field(date), KeyPart::Transform::DtoS));
            tag.fields.push_back(date);
        }
        tag.def.unique = true;
        tags.push_back(tag);
    }
    for (const Tag& tag : tags)
        f.declareIndex(tag.def);
    return tags;
}

void exerciseIndexes(Table& t)
{
    DbfFile* f = t.file();
    const std::vector<Tag> tags = declareTags(*f);
    for (const Tag& tag : tags) {
        try {
            t.setIndexName(tag.def.name);
            walk(t, false);
            searches(t, tag.fields);
        } catch (const DbError& e) {
            note(e);
        }
    }
    if (tags.size() == 3) {
        const int text = tags[2].fields[0], number = tags[2].fields[1];
        try {
            t.setIndexFieldNames(f->field(text).name + QLatin1Char(';') + f->field(number).name);
            walk(t, false);
            searches(t, {text, number});
        } catch (const DbError& e) {
            note(e);
        }
    }
    try {
        t.setIndexName(QString());
    } catch (const DbError& e) {
        note(e);
    }
}

void readAll(const char* base, bool indexes)
{
    try {
        Table t(&database(), QLatin1String(base));
        t.open();
        walk(t, true);
        if (indexes)
            exerciseIndexes(t);
    } catch (const DbError& e) {
        note(e);
    }
}

// ---------------------------------------------------------------- the engine's own files

void readSideFiles(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    TagCache::inspect(bytes, size, true);
    TagCache::inspect(bytes, size, false);
    ChangeLog::Header h;
    std::vector<quint32> recnos;
    if (ChangeLog::parseHeader(bytes, size, h))
        ChangeLog::entriesSince(bytes, size, h, 0, 1u << 20, recnos);
    if (size >= ChangeLog::HeaderSize) {
        std::string copy(bytes, size);
        const quint64 sum = checksum64(copy.data(), 56);   // the header's checksum field
        std::memcpy(copy.data() + 56, &sum, 8);
        if (ChangeLog::parseHeader(copy.data(), size, h))
            ChangeLog::entriesSince(copy.data(), size, h, h.first, 1u << 20, recnos);
    }
}

// ---------------------------------------------------------------- writing

const QString& memoText()
{
    // Longer than one block, with letters outside ASCII.
    static const QString s = QStringLiteral("Poznámka ďžčšľ ") + QString(700, QLatin1Char('x'));
    return s;
}

const QByteArray& blobBytes()
{
    static const QByteArray b(300, '\x01');
    return b;
}

void setValues(Table& t)
{
    DbfFile* f = t.file();
    for (int i = 0; i < t.fieldCount() && i < f->fieldCount(); ++i) {
        const DbfFieldInfo& fi = f->field(i);
        Field& field = t.field(i);
        try {
            switch (fi.type) {
            case 'C': field.setValue(Value(QStringLiteral("Čučoriedka ž").left(fi.width))); break;
            case 'N':
            case 'F': field.setValue(fi.decimals ? Value(-12.5) : Value(qint64(7))); break;
            case 'D': field.setValue(Value(QDate(2024, 2, 29))); break;
            case 'L': field.setValue(Value(true)); break;
            case 'M': field.setValue(Value(memoText())); break;
            default: field.setValue(Value(blobBytes())); break;
            }
        } catch (const DbError& e) {
            note(e);
        }
    }
}

struct Region {
    qint64 from, to;   // [from, to)
    bool contains(qint64 i) const { return i >= from && i < to; }
};

qint64 roundUp(qint64 n, qint64 unit) { return (n + unit - 1) / unit * unit; }

void checkUnchanged(const char* id, const char* what, const QByteArray& before, const QByteArray& after)
{
    if (before != after)
        fail(id, what, QStringLiteral("(%1 -> %2 bytes)").arg(before.size()).arg(after.size()));
}

enum class WriteMode { Plain, Commit, Rollback };

// One edit and one append on a copy, with index tags kept up to date, optionally inside a
// transaction; then the copy must be a consistent table whose other bytes are those of the
// original, and a rollback must have given back the original records and count.
void editAndAppend(const QByteArray& dbf, const QByteArray& dbt, WriteMode mode)
{
    placeImages("K", dbf, dbt);
    const QString dbfPath = filePath("K.DBF");
    const QString dbtPath = filePath("K.DBT");

    int headerLength = 0, recordLength = 0, memoFields = 0;
    quint32 count = 0;
    quint32 edited = 0;
    bool opened = false;
    bool rolledBack = false;
    {
        Table k(&database(), QStringLiteral("K"));
        try {
            k.open();
            opened = true;
            DbfFile* f = k.file();
            headerLength = f->headerLength();
            recordLength = f->recordLength();
            count = f->recordCount();
            for (int i = 0; i < f->fieldCount(); ++i)
                if (f->field(i).type == 'M' || f->field(i).type == 'B' || f->field(i).type == 'G')
                    ++memoFields;
            // Every tag built before the writes, so the writes maintain them all.
            for (const Tag& tag : declareTags(*f)) {
                try {
                    k.setIndexName(tag.def.name);
                } catch (const DbError& e) {
                    note(e);
                }
            }
            if (mode != WriteMode::Plain)
                database().startTransaction();
            k.first();
            if (!k.eof()) {
                edited = k.physicalRecNo();
                try {
                    k.edit();
                    setValues(k);
                    k.post();
                } catch (const DbError& e) {
                    note(e);
                    k.cancel();
                }
            }
            try {
                k.append();
                setValues(k);
                k.post();
            } catch (const DbError& e) {
                note(e);
                k.cancel();
            }
            walk(k, false);
            if (mode == WriteMode::Commit) {
                database().commit();
            } else if (mode == WriteMode::Rollback) {
                database().rollback();
                rolledBack = true;
                walk(k, false);
            }
        } catch (const DbError& e) {
            note(e);
        }
        if (database().inTransaction()) {
            try {
                database().rollback();
            } catch (const DbError& e) {
                note(e);
            }
        }
    }
    // A memo write far past the end leaves a sparse file too big to read back: judge it by its size.
    int bs = le16(dbt, 20);
    if (bs == 0)
        bs = 512;
    const qint64 perMemo = roundUp(qint64(std::max(memoText().size() * 2, blobBytes().size())) + 8, bs);
    const qint64 memoLimit = roundUp(dbt.size(), bs) + 2 * memoFields * perMemo;
    const qint64 dbtSize = dbt.isEmpty() ? 0 : QFileInfo(dbtPath).size();
    if (dbtSize > memoLimit && dbtSize > dbt.size())
        fail("memo-growth", "the memo file grew beyond the memos written", QStringLiteral("%1 -> %2 bytes").arg(dbt.size()).arg(dbtSize));
    const QByteArray newDbf = readFile(dbfPath);
    const QByteArray newDbt = dbt.isEmpty() ? QByteArray() : readFile(dbtPath);
    if (!opened) {
        checkUnchanged("unopened-written", "a table that did not open was changed", dbf, newDbf);
        checkUnchanged("unopened-written", "the memo file of a table that did not open was changed", dbt, newDbt);
        return;
    }

    try {
        DbfFile::validateHeader(newDbf, newDbf.size(), dbfPath);
    } catch (const DbError& e) {
        fail("header-inconsistent", "the writes left the header inconsistent:", e.message());
    }
    if (le16(newDbf, DbfFile::OffHeaderLength) != headerLength || le16(newDbf, DbfFile::OffRecordLength) != recordLength)
        fail("header-inconsistent", "the writes changed the header or record length");
    const quint32 newCount = le32(newDbf, DbfFile::OffRecordCount);
    if (newCount != count && (newCount != count + 1 || rolledBack))
        fail(rolledBack ? "rollback" : "header-inconsistent", "record count after one append", QStringLiteral("%1 -> %2").arg(count).arg(newCount));

    // Bytes the writes own: counters and stamp, the edited record (unless rolled back), the
    // appended record and its end mark.
    std::vector<Region> owned{{1, 20}};
    if (edited && !rolledBack)
        owned.push_back({headerLength + qint64(edited - 1) * recordLength, headerLength + qint64(edited) * recordLength});
    const qint64 appendAt = headerLength + qint64(count) * recordLength;
    owned.push_back({appendAt, appendAt + recordLength + 1});
    const qint64 span = std::max(dbf.size(), newDbf.size());
    for (qint64 i = 0; i < span; ++i) {
        bool mine = false;
        for (const Region& r : owned)
            mine = mine || r.contains(i);
        if (mine)
            continue;
        if (i >= dbf.size() || i >= newDbf.size() || dbf[i] != newDbf[i])
            fail(rolledBack ? "rollback" : "foreign-bytes", "a write changed a byte it does not own at offset", QString::number(i));
    }

    if (!dbt.isEmpty()) {
        // Old memo blocks stay as they were; new ones go after the end, at most two posts' worth.
        if (newDbt.size() < dbt.size() || std::memcmp(dbt.constData() + std::min<qsizetype>(4, dbt.size()), newDbt.constData() + std::min<qsizetype>(4, dbt.size()),
                                                   size_t(dbt.size() - std::min<qsizetype>(4, dbt.size()))) != 0)
            fail("memo-overwritten", "a memo write changed existing memo blocks");
    }

    // What was written reads back (or fails with a clear error).
    readAll("K", false);
}

// ---------------------------------------------------------------- seeds

void appendRow(Table& t, const std::vector<Value>& values)
{
    t.append();
    for (size_t i = 0; i < values.size() && int(i) < t.fieldCount(); ++i)
        t.field(int(i)).setValue(values[i]);
    t.post();
}

QByteArray packInput(const QByteArray& dbf, const QByteArray& dbt)
{
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char((dbf.size() >> (8 * i)) & 0xFF);
    return out + dbf + dbt;
}

// The old memo layout: contents ended by two 0x1A bytes in place of the length prefix. The
// converted memo keeps its blocks, so the table's block numbers stay right.
void toDBase3(QByteArray& dbf, QByteArray& dbt, int blockSize)
{
    dbf[0] = char(0x83);
    for (int at = blockSize; at + 8 <= dbt.size(); at += blockSize) {
        if (quint8(dbt[at]) != 0xFF || quint8(dbt[at + 1]) != 0xFF)
            continue;
        const int len = int(le32(dbt, at + 4)) - 8;
        const QByteArray text = dbt.mid(at + 8, len);
        dbt.replace(at, len + 8, text + QByteArray("\x1A\x1A") + QByteArray(6, '\0'));
    }
}

void makeSeeds(const QString& outDir)
{
    QDir().mkpath(outDir);
    enum class Variant { Plain, SmallBlocks, DBase3, WideNumber };
    struct Seed {
        const char* name;
        std::vector<FieldDef> fields;
        CodePage cp;
        std::vector<std::vector<Value>> rows;
        int deleteRow;   // 1-based, 0 for none
        Variant variant;
    };
    const QDate d1(2024, 3, 1), d2(1999, 12, 31);
    const std::vector<FieldDef> allTypes = {
        {"CISLO", 'C', 10, 0}, {"RIADOK", 'N', 4, 0}, {"NAZOV", 'C', 20, 0}, {"SUMA", 'N', 14, 2},
        {"KURZ", 'F', 10, 3}, {"DATUM", 'D', 8, 0}, {"AKTIV", 'L', 1, 0}, {"POZN", 'M', 10, 0}};
    const std::vector<std::vector<Value>> allRows = {
        {"A1", 2, "Čaj", 10.5, 1.25, d1, true, "krátka poznámka"},
        {"A1", 1, "cukor", -3.25, 0.0, d2, false, QString(900, QLatin1Char('m'))},
        {"B7", 1, "Šalát", 0.0, Value(), Value(), Value(), Value()},
        {"B7", 2, "Ábel", 1234567.89, 99.999, d1, true, "ďalšia"}};
    const std::vector<Seed> seeds = {
        {"all_types", allTypes, CodePage::Cp852, allRows, 3, Variant::Plain},
        {"small_blocks", allTypes, CodePage::Cp852, allRows, 0, Variant::SmallBlocks},
        {"dbase3_memo", allTypes, CodePage::Cp852, allRows, 0, Variant::DBase3},
        {"plain_1250",
         {{"MENO", 'C', 30, 0}, {"ID", 'N', 10, 0}, {"DATUM", 'D', 8, 0}},
         CodePage::Cp1250,
         {{"Žltý kôň", 1, d1}, {"", 2, Value()}, {"zz", Value(), d2}},
         0, Variant::Plain},
        {"empty_memo", {{"KOD", 'C', 5, 0}, {"TEXT", 'M', 10, 0}}, CodePage::Cp852, {}, 0, Variant::Plain},
        // Widened afterwards to N(30,20): a header may declare more than the program creates.
        {"wide_number", {{"CISLO", 'N', 20, 8}, {"TEXT", 'C', 12, 0}}, CodePage::Cp852, {}, 0, Variant::WideNumber},
        // Numbers near the edges of what the reader turns into integers and doubles.
        {"blob_wide",
         {{"KOD", 'C', 1, 0}, {"VELKE", 'N', 20, 0}, {"DATA", 'B', 10, 0}, {"X", 'L', 1, 0}, {"PRESNE", 'N', 20, 8}},
         CodePage::Raw,
         {{"a", qint64(910000000000000000), QByteArray("\x00\x01\xFF", 3), true, 123456789.12345678},
          {"b", -1.0, QByteArray(), false, -0.00000001},
          {"c", qint64(999999999999999999), Value(), Value(), Value()}},
         0, Variant::Plain},
    };
    for (const Seed& s : seeds) {
        const QString base = QStringLiteral("SEED_%1").arg(QLatin1String(s.name));
        const QString path = workFolder() + QLatin1Char('/') + base + QStringLiteral(".DBF");
        const QString memoPath = workFolder() + QLatin1Char('/') + base + QStringLiteral(".DBT");
        DbfFile::create(path, s.fields, s.cp);
        const int blockSize = s.variant == Variant::SmallBlocks ? 64 : 512;
        if (s.variant == Variant::SmallBlocks) {
            QByteArray memo = readFile(memoPath);
            memo[20] = char(blockSize);
            memo[21] = 0;
            writeFile(memoPath, memo);
        }
        {
            Table t(&database(), base);
            t.open();
            for (const auto& row : s.rows)
                appendRow(t, row);
            if (s.deleteRow) {
                t.first();
                for (int i = 1; i < s.deleteRow; ++i)
                    t.next();
                t.remove();
            }
        }
        QByteArray dbf = readFile(path);
        QByteArray dbt = readFile(memoPath);
        if (s.variant == Variant::DBase3)
            toDBase3(dbf, dbt, blockSize);
        if (s.variant == Variant::WideNumber) {
            dbf[32 + 16] = char(30);
            dbf[32 + 17] = char(20);
            dbf[64 + 16] = char(2);
        }
        const QByteArray input = packInput(dbf, dbt);
        writeFile(outDir + QLatin1Char('/') + QLatin1String(s.name), input);
        if (s.variant == Variant::Plain && s.deleteRow) {
            // The same writes inside a transaction, committed and rolled back.
            QByteArray inTransaction = input;
            inTransaction[3] = char(0x40);
            writeFile(outDir + QLatin1Char('/') + QLatin1String(s.name) + QStringLiteral("_commit"), inTransaction);
            inTransaction[3] = char(0x80);
            writeFile(outDir + QLatin1Char('/') + QLatin1String(s.name) + QStringLiteral("_rollback"), inTransaction);
        }
        QFile::remove(path);
        QFile::remove(memoPath);
    }
    // A tag cache file and a change log of a table large enough to keep them (one short tag,
    // so that the file stays within the inputs' usual length) and a few writes.
    const QString path = filePath("SEED") + QStringLiteral(".DBF");
    DbfFile::create(path, {{"CISLO", 'C', 4, 0}}, CodePage::Cp852);
    writeFile(ChangeLog::pathFor(path), QByteArray(int(ChangeLog::HeaderSize) + 16 * 8, '\0'));   // a ring of 16
    {
        Table t(&database(), QStringLiteral("SEED"));
        t.open();
        for (quint32 i = 0; i < DbfFile::MinRecordsToKeepTags + 8; ++i)
            t.appendRecord({QString::number(i % 700)});
        t.addIndex(QStringLiteral("CISLO"), QStringLiteral("CISLO"));
        t.setIndexName(QStringLiteral("CISLO"));
        t.setRecNo(2);
        t.remove();
    }
    TagCache::waitForWrites();
    writeFile(outDir + QStringLiteral("/tag_cache"), readFile(TagCache::pathFor(path)));
    writeFile(outDir + QStringLiteral("/change_log"), readFile(ChangeLog::pathFor(path)));
    TagCache::discard(path);
    ChangeLog::discard(path);
    DbfFile::forget(path);
    QFile::remove(path);
    QFile::remove(filePath("SEED") + QStringLiteral(".DBT"));
}

}  // namespace

// Undefined behaviour stops the run with a stack; UBSAN_OPTIONS adds to this (suppressions=FILE).
extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (*argc >= 3 && std::strcmp((*argv)[1], "--make-seeds") == 0) {
        try {
            makeSeeds(QString::fromLocal8Bit((*argv)[2]));
        } catch (const DbError& e) {
            std::fprintf(stderr, "dbf_fuzz: %s\n", e.what());
            std::exit(1);
        }
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const size_t declared = size_t(data[0]) | (size_t(data[1]) << 8) | (size_t(data[2]) << 16) | (size_t(data[3] & 0x3F) << 24);
    const WriteMode mode = (data[3] & 0x80) ? WriteMode::Rollback : (data[3] & 0x40) ? WriteMode::Commit : WriteMode::Plain;
    const size_t dbfSize = std::min(declared, size - 4);
    const QByteArray dbf(reinterpret_cast<const char*>(data + 4), qsizetype(dbfSize));
    const QByteArray dbt(reinterpret_cast<const char*>(data + 4 + dbfSize), qsizetype(size - 4 - dbfSize));

    readSideFiles(data, size);
    try {
        placeImages("T", dbf, dbt);
        readAll("T", true);
        checkUnchanged("read-written", "reading changed the table", dbf, readFile(filePath("T.DBF")));
        if (!dbt.isEmpty())
            checkUnchanged("read-written", "reading changed the memo file", dbt, readFile(filePath("T.DBT")));
        editAndAppend(dbf, dbt, mode);
    } catch (const SetAside&) {
        return -1;   // not added to the corpus
    }
    return 0;
}
