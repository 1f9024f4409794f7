#include "dbfvtab.h"

#include "codec.h"
#include "database.h"
#include "dberror.h"
#include "dbffile.h"
#include "lockfile.h"
#include "memindex.h"
#include "sqlorder.h"
#include "transaction.h"

#include <QDate>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace db {

namespace {

struct ModuleContext {
    Database* database;
    VtabError* error;
};

// Records in the order of ORDER BY or GROUP BY columns, kept while the file is unchanged.
struct SortedOrder {
    std::string columns;            // as in idxStr
    std::weak_ptr<const DbfFile> file;
    quint64 version = 0;            // the file's localVersion
    std::shared_ptr<const std::vector<quint32>> recnos;
};

struct Vtab : sqlite3_vtab {
    ModuleContext* ctx = nullptr;
    sqlite3* db = nullptr;
    std::shared_ptr<DbfFile> file;
    std::vector<std::string> utf8;  // scratch
    bool batching = false;          // a statement is writing: the file's write batch is open
    std::vector<SortedOrder> sorted;   // the last few, newest last
};

// Plans of xBestIndex, in idxNum; idxStr names the order ("t:<tag>" or "c:<field>", or
// "s:<field>,<field>..." for Sorted).
enum Plan { Scan = 0, Equal = 1, Range = 2, Ordered = 3, Sorted = 4 };
constexpr int HasLow = 16, HasHigh = 32, LowInclusive = 64, HighInclusive = 128;

struct Cursor : sqlite3_vtab_cursor {
    std::shared_ptr<DbfFile> file;  // the table's file when the statement started
    quint32 recno = 0;          // physical scans
    MemIndex* index = nullptr;  // index scans
    std::shared_ptr<const std::vector<quint32>> sorted;   // Sorted scans
    quint32 ord = 0, end = 0;
    quint64 version = 0;
    std::string lowKey;         // equality: every entry must begin with it
    bool prefixCheck = false;
    bool eof = true;
    // The index of the last plan: the inner table of a join is filtered once per outer row.
    std::string planStr;
    MemIndex* planIndex = nullptr;
};

Vtab* vt(sqlite3_vtab* v) { return static_cast<Vtab*>(v); }
Cursor* cur(sqlite3_vtab_cursor* c) { return static_cast<Cursor*>(c); }

bool isText(char t) { return t == 'C' || t == 'M'; }

QString sqlDeclaration(const DbfFile& f)
{
    QString s = QStringLiteral("CREATE TABLE x(");
    for (int i = 0; i < f.fieldCount(); ++i) {
        const DbfFieldInfo& fi = f.field(i);
        if (i)
            s += QLatin1Char(',');
        s += QLatin1Char('"') + fi.name + QStringLiteral("\" ");
        switch (fi.type) {
        case 'C': s += QStringLiteral("TEXT COLLATE SK"); break;
        case 'N':
        case 'F': s += fi.decimals == 0 ? QStringLiteral("INTEGER") : QStringLiteral("REAL"); break;
        case 'D': s += QStringLiteral("DATE"); break;
        case 'L': s += QStringLiteral("BOOLEAN"); break;
        case 'M': s += QStringLiteral("TEXT"); break;
        default: s += QStringLiteral("BLOB"); break;
        }
    }
    return s + QLatin1Char(')');
}

void setError(sqlite3_vtab* v, const DbError& e)
{
    Vtab* t = vt(v);
    sqlite3_free(v->zErrMsg);
    v->zErrMsg = sqlite3_mprintf("%s", e.message().toUtf8().constData());
    *t->ctx->error = VtabError{e.codeNumber(), e.message(), e.fileName()};
}

int connect(sqlite3* db, void* aux, int argc, const char* const* argv, sqlite3_vtab** out, char** err)
{
    auto* ctx = static_cast<ModuleContext*>(aux);
    if (argc < 4) {
        *err = sqlite3_mprintf("dbf: chýba cesta k tabuľke");
        return SQLITE_ERROR;
    }
    // The host passes the path as hex (see SqliteHost::attachTable).
    QByteArray arg(argv[3]);
    if (arg.size() >= 2 && arg.startsWith('\'') && arg.endsWith('\''))
        arg = arg.mid(1, arg.size() - 2);
    const QString path = QString::fromUtf8(QByteArray::fromHex(arg));
    auto* t = new Vtab();
    t->ctx = ctx;
    t->db = db;
    try {
        t->file = DbfFile::open(path);
    } catch (const DbError& e) {
        *err = sqlite3_mprintf("%s [%s]", e.message().toUtf8().constData(), path.toUtf8().constData());
        *ctx->error = VtabError{e.codeNumber(), e.message(), e.fileName()};
        delete t;
        return SQLITE_ERROR;
    }
    const int rc = sqlite3_declare_vtab(db, sqlDeclaration(*t->file).toUtf8().constData());
    if (rc != SQLITE_OK) {
        delete t;
        return rc;
    }
    *out = t;
    return SQLITE_OK;
}

// Ends the write batch of the statement that wrote (see DbfFile::beginWriteBatch).
int endBatch(sqlite3_vtab* v)
{
    Vtab* t = vt(v);
    if (!t->batching)
        return SQLITE_OK;
    t->batching = false;
    try {
        t->file->endWriteBatch();
    } catch (const DbError& e) {
        setError(v, e);
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int begin(sqlite3_vtab*) { return SQLITE_OK; }  // the batch opens with the first write

int disconnect(sqlite3_vtab* v)
{
    endBatch(v);
    delete vt(v);
    return SQLITE_OK;
}

// A tag of the file whose key starts with the field (as its value orders it), or -1.
QString tagFor(DbfFile& f, int field)
{
    for (const QString& name : f.indexNames()) {
        const IndexDef* d = f.indexDef(name);
        if (!d || d->unique || d->descending)
            continue;
        std::vector<KeyPart> parts = d->parts;
        if (parts.empty()) {
            try {
                parts = parseKeyExpression(d->expression, f.fieldDefs());
            } catch (const DbError&) {
                continue;
            }
        }
        const KeyPart& p = parts.front();
        if (p.field.compare(f.field(field).name, Qt::CaseInsensitive) != 0)
            continue;
        if (p.transform == KeyPart::Transform::Substr)
            continue;
        return name;
    }
    return {};
}

int bestIndex(sqlite3_vtab* v, sqlite3_index_info* info)
{
    Vtab* t = vt(v);
    DbfFile& f = *t->file;
    f.sync();
    const double rows = std::max<double>(1.0, f.recordCount());
    const double logRows = std::log2(rows + 1);
    int eqCol = -1, eqCon = -1;
    int lowCon = -1, highCon = -1, rangeCol = -1;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        if (!c.usable || c.iColumn < 0)
            continue;
        if (c.op == SQLITE_INDEX_CONSTRAINT_EQ) {
            // A tagged column first: its index exists already.
            if (eqCol < 0 || (!tagFor(f, c.iColumn).isEmpty() && tagFor(f, eqCol).isEmpty())) {
                eqCol = c.iColumn;
                eqCon = i;
            }
        }
    }
    for (int i = 0; i < info->nConstraint && eqCol < 0; ++i) {
        const auto& c = info->aConstraint[i];
        if (!c.usable || c.iColumn < 0 || tagFor(f, c.iColumn).isEmpty())
            continue;
        if (rangeCol >= 0 && c.iColumn != rangeCol)
            continue;
        if (c.op == SQLITE_INDEX_CONSTRAINT_GT || c.op == SQLITE_INDEX_CONSTRAINT_GE) {
            rangeCol = c.iColumn;
            lowCon = i;
        } else if (c.op == SQLITE_INDEX_CONSTRAINT_LT || c.op == SQLITE_INDEX_CONSTRAINT_LE) {
            rangeCol = c.iColumn;
            highCon = i;
        }
    }
    // ORDER BY one number or date column of a tag: the tag gives the order. Text orders stay
    // with SQLite, since equal collation keys keep record order in a tag.
    int orderCol = -1;
    if (info->nOrderBy == 1 && !info->aOrderBy[0].desc) {
        const int c = info->aOrderBy[0].iColumn;
        if (c >= 0 && !isText(f.field(c).type) && !tagFor(f, c).isEmpty())
            orderCol = c;
    }
    if (eqCol >= 0) {
        const QString tag = tagFor(f, eqCol);
        info->idxNum = Equal;
        const QString s = tag.isEmpty() ? QStringLiteral("c:%1").arg(eqCol) : QStringLiteral("t:") + tag;
        info->idxStr = sqlite3_mprintf("%s", s.toUtf8().constData());
        info->needToFreeIdxStr = 1;
        info->aConstraintUsage[eqCon].argvIndex = 1;
        info->aConstraintUsage[eqCon].omit = 0;  // SQLite checks the exact value again
        // An index the engine builds for a column without a tag is kept while the file is
        // unchanged: a join pays for it once, not per outer row, so a look-up through it
        // costs little more than through a tag (and a join can take the rows of the small
        // table in the order its ORDER BY or GROUP BY asks for, instead of sorting them all).
        info->estimatedCost = tag.isEmpty() ? logRows + 20 : logRows + 10;
        info->estimatedRows = 10;
        if (orderCol == eqCol)
            info->orderByConsumed = 1;
        return SQLITE_OK;
    }
    if (rangeCol >= 0) {
        int idx = Range;
        int argv = 1;
        if (lowCon >= 0) {
            idx |= HasLow;
            if (info->aConstraint[lowCon].op == SQLITE_INDEX_CONSTRAINT_GE)
                idx |= LowInclusive;
            info->aConstraintUsage[lowCon].argvIndex = argv++;
        }
        if (highCon >= 0) {
            idx |= HasHigh;
            if (info->aConstraint[highCon].op == SQLITE_INDEX_CONSTRAINT_LE)
                idx |= HighInclusive;
            info->aConstraintUsage[highCon].argvIndex = argv++;
        }
        info->idxNum = idx;
        info->idxStr = sqlite3_mprintf("t:%s", tagFor(f, rangeCol).toUtf8().constData());
        info->needToFreeIdxStr = 1;
        info->estimatedCost = rows / ((lowCon >= 0 && highCon >= 0) ? 8 : 3) + logRows;
        info->estimatedRows = sqlite3_int64(rows / 4);
        if (orderCol == rangeCol)
            info->orderByConsumed = 1;
        return SQLITE_OK;
    }
    // Otherwise ORDER BY or GROUP BY columns (ascending, each ordered as SQL orders it) come
    // from an order the engine sorts once for the unchanged file: SQLite would sort every
    // row through the collation.
    std::string sortedColumns;
    for (int i = 0; i < info->nOrderBy && orderCol < 0; ++i) {
        const auto& o = info->aOrderBy[i];
        if (o.desc || !sqlOrderable(f, o.iColumn)) {
            sortedColumns.clear();
            break;
        }
        sortedColumns += (i ? "," : "s:") + std::to_string(o.iColumn);
    }
    if (!sortedColumns.empty()) {
        info->idxNum = Sorted;
        info->idxStr = sqlite3_mprintf("%s", sortedColumns.c_str());
        info->needToFreeIdxStr = 1;
        info->orderByConsumed = 1;
        info->estimatedCost = rows * 1.2;
        info->estimatedRows = sqlite3_int64(rows);
        return SQLITE_OK;
    }
    if (orderCol >= 0) {
        info->idxNum = Ordered;
        info->idxStr = sqlite3_mprintf("t:%s", tagFor(f, orderCol).toUtf8().constData());
        info->needToFreeIdxStr = 1;
        info->orderByConsumed = 1;
        info->estimatedCost = rows * 1.1;
        info->estimatedRows = sqlite3_int64(rows);
        return SQLITE_OK;
    }
    info->idxNum = Scan;
    info->estimatedCost = rows;
    info->estimatedRows = sqlite3_int64(rows);
    return SQLITE_OK;
}

int open(sqlite3_vtab* v, sqlite3_vtab_cursor** out)
{
    Vtab* t = vt(v);
    try {
        // Once a statement (a join filters its inner table once per outer row): a table
        // replaced by maintenance elsewhere is read anew.
        if (t->file->replaced())
            t->file = DbfFile::open(t->file->path());
    } catch (const DbError& e) {
        setError(v, e);
        return SQLITE_ERROR;
    }
    auto* c = new Cursor();
    c->file = t->file;
    *out = c;
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* c)
{
    delete cur(c);
    return SQLITE_OK;
}

Value fromSqlite(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return Value(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return Value(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return Value(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    case SQLITE_BLOB:
        return Value(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default: return {};
    }
}

void skipDeleted(Cursor* c, DbfFile& f)
{
    while (c->recno <= f.recordCount() && f.isDeleted(c->recno))
        ++c->recno;
    c->eof = c->recno > f.recordCount();
}

// Records deleted since the order was made are passed over.
void settleSorted(Cursor* c, DbfFile& f)
{
    while (c->ord < c->end && f.isDeleted((*c->sorted)[c->ord]))
        ++c->ord;
    c->eof = c->ord >= c->end;
    if (!c->eof)
        c->recno = (*c->sorted)[c->ord];
}

std::shared_ptr<const std::vector<quint32>> sortedOrder(Vtab* t, const std::shared_ptr<DbfFile>& file, const char* idxStr)
{
    DbfFile& f = *file;
    for (SortedOrder& o : t->sorted)
        if (o.columns == idxStr && o.file.lock() == file && o.version == f.localVersion())
            return o.recnos;
    std::vector<int> columns;
    for (const QString& n : QString::fromLatin1(idxStr + 2).split(QLatin1Char(',')))
        columns.push_back(n.toInt());
    SortedOrder o{idxStr, file, f.localVersion(), std::make_shared<const std::vector<quint32>>(sqlOrder(f, columns))};
    std::erase_if(t->sorted, [&](const SortedOrder& x) { return x.columns == o.columns; });
    if (t->sorted.size() >= 4)
        t->sorted.erase(t->sorted.begin());
    t->sorted.push_back(o);
    return o.recnos;
}

void settleIndex(Cursor* c)
{
    c->eof = c->ord >= c->end;
    if (!c->eof) {
        c->recno = c->index->at(c->ord);
        if (c->prefixCheck) {
            const std::string_view k = c->index->keyOf(c->recno);
            if (k.substr(0, c->lowKey.size()) != c->lowKey)
                c->eof = true;
        }
    }
}

int filter(sqlite3_vtab_cursor* vc, int idxNum, const char* idxStr, int argc, sqlite3_value** argv)
{
    Cursor* c = cur(vc);
    try {
        DbfFile& f = *c->file;
        f.sync();
        const int plan = idxNum & 15;
        c->index = nullptr;
        c->sorted.reset();
        c->prefixCheck = false;
        if (plan == Scan) {
            c->recno = 1;
            skipDeleted(c, f);
            return SQLITE_OK;
        }
        if (plan == Sorted) {
            c->sorted = sortedOrder(vt(vc->pVtab), c->file, idxStr);
            c->ord = 0;
            c->end = quint32(c->sorted->size());
            settleSorted(c, f);
            return SQLITE_OK;
        }
        if (c->planIndex && !c->planIndex->stale && c->planStr == idxStr) {
            c->index = c->planIndex;
        } else {
            const QString which = QString::fromUtf8(idxStr + 2);
            if (idxStr[0] == 't')
                c->index = &f.index(which);
            else
                c->index = &f.adHocIndex({KeyPart{f.field(which.toInt()).name}});
            c->planStr = idxStr;
            c->planIndex = c->index;
        }
        MemIndex& idx = *c->index;
        c->version = idx.version();
        c->ord = 0;
        c->end = idx.size();
        if (plan == Equal) {
            if (argc < 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
                c->eof = true;  // nothing equals null
                return SQLITE_OK;
            }
            // Only the first key part is matched, so the end mark of a text part stays.
            std::string& k = c->lowKey;
            if (sqlite3_value_type(argv[0]) != SQLITE_TEXT
                || !idx.encoder().encodeFirstText(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                                  sqlite3_value_bytes(argv[0]), k))
                k = idx.encoder().encodeValues({fromSqlite(argv[0])});
            c->prefixCheck = true;
            c->ord = idx.lowerBound(k, 0);
        } else if (plan == Range) {
            int a = 0;
            if (idxNum & HasLow) {
                const std::string k = idx.encoder().encodeValues({fromSqlite(argv[a++])});
                c->ord = idx.lowerBound(k, 0);
            }
            if (idxNum & HasHigh) {
                const std::string k = idx.encoder().encodeValues({fromSqlite(argv[a++])});
                c->end = idx.upperBoundPrefix(k);
            }
            // Blank numbers and dates sort first but compare as null: SQLite drops them.
        }
        settleIndex(c);
    } catch (const DbError& e) {
        setError(vc->pVtab, e);
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor* vc)
{
    Cursor* c = cur(vc);
    DbfFile& f = *c->file;
    if (c->sorted) {
        ++c->ord;
        settleSorted(c, f);
        return SQLITE_OK;
    }
    if (!c->index) {
        ++c->recno;
        try {
            skipDeleted(c, f);
        } catch (const DbError& e) {
            setError(vc->pVtab, e);   // the file shrank under the scan
            return SQLITE_ERROR;
        }
        return SQLITE_OK;
    }
    if (c->version != c->index->version()) {
        // A write of this statement moved entries: go on after the current record's key.
        const std::string_view k = c->index->keyOf(c->recno);
        c->ord = k.empty() ? c->ord : c->index->lowerBound(k, c->recno + 1);
        c->end = std::min<quint32>(c->end, c->index->size());
        c->version = c->index->version();
    } else {
        ++c->ord;
    }
    settleIndex(c);
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* vc) { return cur(vc)->eof ? 1 : 0; }

int decodeColumn(sqlite3_vtab_cursor* vc, sqlite3_context* ctx, int i)
{
    // An UPDATE reads the columns it does not set only to hand them back: left without a
    // result they reach update() marked unchanged, and are neither decoded nor written.
    if (sqlite3_vtab_nochange(ctx))
        return SQLITE_OK;
    Cursor* c = cur(vc);
    DbfFile& f = *c->file;
    const char* rec;
    try {
        rec = f.record(c->recno);
    } catch (const DbError& e) {
        setError(vc->pVtab, e);
        return SQLITE_ERROR;
    }
    if (!rec) {
        sqlite3_result_null(ctx);
        return SQLITE_OK;
    }
    const DbfFieldInfo& fi = f.field(i);
    const char* p = rec + fi.offset;
    switch (fi.type) {
    case 'C': {
        // Straight from the record bytes to UTF-8, the hot path of every scan: ASCII as it
        // stands, other texts through the code page.
        int n = fi.width;
        while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
            --n;
        bool ascii = true;
        for (int k = 0; k < n && ascii; ++k)
            ascii = (p[k] & 0x80) == 0;
        if (ascii) {
            sqlite3_result_text(ctx, p, n, SQLITE_TRANSIENT);
            return SQLITE_OK;
        }
        thread_local std::string s;
        s.clear();
        f.codec().appendUtf8Trimmed(p, n, s);
        sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
        return SQLITE_OK;
    }
    case 'N':
    case 'F': {
        bool isNull = false;
        const double v = DbfFile::decodeNumber(p, fi.width, &isNull);
        if (isNull)
            sqlite3_result_null(ctx);
        else if (fi.decimals == 0)
            sqlite3_result_int64(ctx, sqlite3_int64(v));
        else
            sqlite3_result_double(ctx, v);
        return SQLITE_OK;
    }
    case 'D': {
        if (!sqlDateDigits(p)) {
            sqlite3_result_null(ctx);
            return SQLITE_OK;
        }
        char iso[10] = {p[0], p[1], p[2], p[3], '-', p[4], p[5], '-', p[6], p[7]};
        sqlite3_result_text(ctx, iso, 10, SQLITE_TRANSIENT);
        return SQLITE_OK;
    }
    case 'L':
        if (const int b = sqlLogical(p[0]); b >= 0)
            sqlite3_result_int(ctx, b);
        else
            sqlite3_result_null(ctx);
        return SQLITE_OK;
    default:
        try {
            const QByteArray b = f.readMemo(rec, i);
            if (fi.type == 'M') {
                const QByteArray u = f.codec().decode(b.constData(), int(b.size())).toUtf8();
                sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_result_blob(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            }
        } catch (const DbError& e) {
            setError(vc->pVtab, e);
            return SQLITE_ERROR;
        }
        return SQLITE_OK;
    }
}

int column(sqlite3_vtab_cursor* vc, sqlite3_context* ctx, int i)
{
    const int rc = decodeColumn(vc, ctx, i);
    // A value read from pages the file lost meanwhile is zeros, never a result.
    try {
        cur(vc)->file->checkMapping();
    } catch (const DbError& e) {
        setError(vc->pVtab, e);
        return SQLITE_ERROR;
    }
    return rc;
}

int rowid(sqlite3_vtab_cursor* vc, sqlite3_int64* out)
{
    *out = cur(vc)->recno;
    return SQLITE_OK;
}

// Writes go through the record locks and the database's transaction like a cursor's post.
int update(sqlite3_vtab* v, int argc, sqlite3_value** argv, sqlite3_int64* rowidOut)
{
    Vtab* t = vt(v);
    DbfFile& f = *t->file;
    Transaction* tx = t->ctx->database->transaction();
    const void* owner = tx ? tx->lockOwner() : static_cast<const void*>(t);
    quint32 locked = 0;
    try {
        if (!t->batching) {
            f.beginWriteBatch();
            t->batching = true;
        }
        f.sync();
        auto lock = [&](quint32 r) {
            if (tx && tx->holdsLock(f, r))
                return;
            if (!f.locks().tryLockRecord(r, owner))
                throwDbError(ErrorCode::RecordLocked, QStringLiteral("Dáta sú uzamknuté iným užívateľom."), f.path());
            if (tx)
                tx->holdLock(f, r);
            else
                locked = r;
        };
        if (argc == 1) {
            const quint32 r = quint32(sqlite3_value_int64(argv[0]));
            lock(r);
            if (tx)
                tx->saveImage(f, r);
            f.setDeleted(r, true);
        } else {
            std::string rec;
            const bool inserting = sqlite3_value_type(argv[0]) == SQLITE_NULL;
            quint32 r = 0;
            if (inserting) {
                rec.assign(size_t(f.recordLength()), ' ');
            } else {
                r = quint32(sqlite3_value_int64(argv[0]));
                if (sqlite3_value_int64(argv[1]) != sqlite3_value_int64(argv[0]))
                    throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Číslo záznamu nemožno meniť."), f.path());
                lock(r);
                const char* old = f.record(r);
                if (!old || old[0] == '*')
                    throwDbError(ErrorCode::InvalidOperation, QStringLiteral("Záznam medzitým zmazal iný užívateľ."), f.path());
                rec.assign(old, size_t(f.recordLength()));
                f.checkMapping();
            }
            for (int i = 0; i < f.fieldCount(); ++i) {
                sqlite3_value* val = argv[2 + i];
                if (!inserting && sqlite3_value_nochange(val))
                    continue;
                Value value = fromSqlite(val);
                const char type = f.field(i).type;
                if (type == 'L' && value.type() == Value::Type::Int)
                    value = Value(value.toInt() != 0);
                else if (type == 'D' && value.type() == Value::Type::String)
                    value = Value(parseDateText(value.toString()));
                f.writeValue(rec.data(), i, value);
            }
            if (inserting) {
                rec[0] = ' ';
                r = tx ? f.appendRecord(rec.data(), [&](quint32 n) { tx->noteAppend(f, n); }) : f.appendRecord(rec.data());
                *rowidOut = r;
            } else {
                if (tx)
                    tx->saveImage(f, r);
                f.writeRecord(r, rec.data());
            }
        }
    } catch (const DbError& e) {
        if (locked)
            f.locks().unlockRecord(locked, owner);
        setError(v, e);
        return e.code() == ErrorCode::RecordLocked ? SQLITE_BUSY : SQLITE_ERROR;
    }
    if (locked)
        f.locks().unlockRecord(locked, owner);
    return SQLITE_OK;
}

sqlite3_module dbfModule()
{
    sqlite3_module m{};
    m.iVersion = 1;
    m.xCreate = connect;
    m.xConnect = connect;
    m.xBestIndex = bestIndex;
    m.xDisconnect = disconnect;
    m.xDestroy = disconnect;
    m.xOpen = open;
    m.xClose = close;
    m.xFilter = filter;
    m.xNext = next;
    m.xEof = eof;
    m.xColumn = column;
    m.xRowid = rowid;
    m.xUpdate = update;
    // SQLite ends every writing statement (or transaction) with xCommit or xRollback, and
    // calls them only on tables that have xBegin.
    m.xBegin = begin;
    m.xCommit = endBatch;
    m.xRollback = endBatch;
    return m;
}

}  // namespace

void registerDbfModule(sqlite3* db, Database& database, VtabError* errorSink)
{
    static const sqlite3_module module = dbfModule();
    auto* ctx = new ModuleContext{&database, errorSink};
    sqlite3_create_module_v2(db, "dbf", &module, ctx, [](void* p) { delete static_cast<ModuleContext*>(p); });
}

}  // namespace db
