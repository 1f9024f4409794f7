#include "benchrows.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace bench {

const char* const kAccounts[kSyntets] = {"311", "321", "343", "221", "211", "501", "504", "518",
                                         "602", "604", "395", "012", "022", "112", "331", "336"};

// Names of the synthetic accounts; an analytic account adds its number, so the names of one
// synthetic account share a long prefix, as in a real chart.
const char16_t* const kAccountNames[kSyntets] = {
    u"Odberatelia", u"Dodávatelia", u"Daň z pridanej hodnoty", u"Bankové účty", u"Pokladnica",
    u"Spotreba materiálu", u"Predaný tovar", u"Ostatné služby", u"Tržby za vlastné výkony",
    u"Tržby z predaja tovaru", u"Vnútorné zúčtovanie", u"Samostatné hnuteľné veci",
    u"Dopravné prostriedky", u"Materiál na sklade", u"Zamestnanci", u"Zúčtovanie s inštitúciami SZ a ZP"};

const std::vector<db::FieldDef>& layout()
{
    static const std::vector<db::FieldDef> f = {
        {"CISLOMR", 'C', 10, 0}, {"RIADOK", 'N', 4, 0},    {"DATUM", 'D', 8, 0},
        {"SYNTET", 'C', 3, 0},   {"ANALYT", 'C', 6, 0},    {"STREDISKO", 'C', 6, 0},
        {"POPIS", 'C', 60, 0},   {"CIASTKA", 'N', 14, 2},  {"MENA", 'C', 3, 0},
        {"KURZ", 'N', 13, 6},    {"AKTIVNI", 'L', 1, 0},   {"ICO", 'C', 8, 0},
        {"VARSYM", 'C', 10, 0},  {"UCET", 'C', 9, 0},
    };
    return f;
}

Row RowGenerator::next()
{
    if (line_ >= lines_)
        startDocument();
    Row r;
    r.cislomr = doc_;
    r.riadok = ++line_;
    r.datum = date_;
    r.syntet = QString::fromLatin1(kAccounts[rng_.below(kSyntets)]);
    r.analyt = QStringLiteral("%1").arg(rng_.below(kAnalyts) * 100, 6, 10, QLatin1Char('0'));
    r.ucet = r.syntet + r.analyt;
    r.stredisko = QStringLiteral("ST%1").arg(rng_.below(40), 4, 10, QLatin1Char('0'));
    static const char16_t* const words[] = {
        u"Úhrada", u"faktúry", u"dobropis", u"záloha", u"nájomné", u"služby", u"tovar",
        u"čistiace", u"prostriedky", u"oprava", u"údržba", u"vozidla", u"kancelárske",
        u"potreby", u"mzdy", u"odvody", u"poistné", u"daň", u"z", u"pridanej", u"hodnoty",
        u"Košice", u"Žilina", u"Bratislava", u"Prešov", u"Nitra", u"Trenčín", u"Banská",
        u"Bystrica", u"ďalšie", u"účtovné", u"obdobie", u"vklad", u"výber", u"pokladňa",
        u"bankový", u"výpis", u"ľadový", u"žltý", u"kôň", u"Ťahanovce", u"Ľubovňa"};
    const int len = 12 + rng_.below(48);
    QString p;
    while (p.size() < len) {
        if (!p.isEmpty())
            p += QLatin1Char(' ');
        p += QString::fromUtf16(words[rng_.below(int(std::size(words)))]);
    }
    r.popis = p.left(60).trimmed();
    r.ciastka = double(qint64(rng_.next() % 55'000'000) - 5'000'000) / 100.0;
    static const char* const currencies[] = {"EUR", "EUR", "EUR", "CZK", "USD"};
    r.mena = QString::fromLatin1(currencies[rng_.below(5)]);
    r.kurz = r.mena == QLatin1String("EUR") ? 1.0 : double(1'000'000 + rng_.below(30'000'000)) / 1e6;
    r.aktivni = rng_.below(10) != 0;
    r.ico = ico_;
    r.varsym = QStringLiteral("%1").arg(rng_.next() % 10'000'000'000ull, 10, 10, QLatin1Char('0'));
    return r;
}

void RowGenerator::startDocument()
{
    static const char* const agendas[] = {"FV", "FP", "BV", "PD", "ID", "PP"};
    const int a = rng_.below(6);
    doc_ = QStringLiteral("%1%2").arg(QLatin1String(agendas[a])).arg(++counters_[a], 8, 10, QLatin1Char('0'));
    lines_ = 1 + rng_.below(8);
    line_ = 0;
    date_ = QDate(2020, 1, 1).addDays(rng_.below(6 * 365));
    ico_ = rng_.below(3) == 0 ? QString() : QStringLiteral("%1").arg(10'000'000 + rng_.below(89'999'999));
}

std::vector<db::Value> toValues(const Row& r)
{
    return {r.cislomr, r.riadok, r.datum, r.syntet, r.analyt, r.stredisko, r.popis,
            r.ciastka, r.mena, r.kurz, r.aktivni, r.ico, r.varsym, r.ucet};
}

SqlRow toSql(const Row& r)
{
    return {r.cislomr.toStdString(), r.syntet.toStdString(), r.analyt.toStdString(),
            r.stredisko.toStdString(), r.popis.toStdString(), r.mena.toStdString(),
            r.ico.toStdString(), r.varsym.toStdString(), r.ucet.toStdString(), r.riadok,
            r.datum.toJulianDay(), r.ciastka, r.kurz, r.aktivni};
}

void check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

void exec(sqlite3* db, const std::string& sql)
{
    check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, sql.c_str());
}

std::string createSql(const char* table)
{
    return std::string("CREATE TABLE ") + table
           + "(CISLOMR TEXT, RIADOK INTEGER, DATUM INTEGER, SYNTET TEXT, ANALYT TEXT, STREDISKO TEXT,"
             " POPIS TEXT, CIASTKA REAL, MENA TEXT, KURZ REAL, AKTIVNI INTEGER, ICO TEXT, VARSYM TEXT, UCET TEXT)";
}

std::string insertSql(const char* table)
{
    return std::string("INSERT INTO ") + table + " VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
}

void bindRow(sqlite3_stmt* s, const SqlRow& r)
{
    auto text = [s](int i, const std::string& t) { sqlite3_bind_text(s, i, t.data(), int(t.size()), SQLITE_STATIC); };
    text(1, r.cislomr);
    sqlite3_bind_int(s, 2, r.riadok);
    sqlite3_bind_int64(s, 3, r.datum);
    text(4, r.syntet);
    text(5, r.analyt);
    text(6, r.stredisko);
    text(7, r.popis);
    sqlite3_bind_double(s, 8, r.ciastka);
    text(9, r.mena);
    sqlite3_bind_double(s, 10, r.kurz);
    sqlite3_bind_int(s, 11, r.aktivni ? 1 : 0);
    text(12, r.ico);
    text(13, r.varsym);
    text(14, r.ucet);
}

sqlite3* openSqlite(const std::string& path)
{
    sqlite3* db = nullptr;
    check(sqlite3_open(path.c_str(), &db), db, "open");
    exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA temp_store=MEMORY;"
             " PRAGMA cache_size=-524288; PRAGMA mmap_size=4294967296");
    return db;
}

bool usesIndex(sqlite3* db, const std::string& sql, const char* index)
{
    Statement plan(db, ("EXPLAIN QUERY PLAN " + sql).c_str());
    bool indexed = false;
    while (sqlite3_step(plan) == SQLITE_ROW)
        indexed = indexed || std::strstr(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)), index);
    return indexed;
}

qint64 pragmaValue(sqlite3* db, const char* sql)
{
    Statement q(db, sql);
    sqlite3_step(q);
    return sqlite3_column_int64(q, 0);
}

}  // namespace bench

namespace bench {

const JournalTag kJournalTags[3] = {
    {"CISRIAD", "CISLOMR+STR(RIADOK,4)", "j_cisriad", "CISLOMR, RIADOK",
     "SELECT CIASTKA FROM t WHERE CISLOMR = ?1 AND RIADOK = ?2"},
    {"UCET", "SYNTET+ANALYT", "j_ucet", "SYNTET, ANALYT", "SELECT CIASTKA FROM t WHERE SYNTET = ?1 AND ANALYT = ?2 LIMIT 1"},
    {"DATUM", "DTOS(DATUM)", "j_datum", "DATUM", "SELECT CIASTKA FROM t WHERE DATUM = ?1 LIMIT 1"},
};

std::vector<db::Value> probeValues(const Row& probe, int tag)
{
    switch (tag) {
    case 0: return {probe.cislomr, probe.riadok};
    case 1: return {probe.syntet, probe.analyt};
    default: return {probe.datum};
    }
}

void bindProbe(sqlite3_stmt* s, const Row& probe, int tag)
{
    sqlite3_reset(s);
    auto text = [s](int i, const QString& t) {
        const QByteArray u = t.toUtf8();
        sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    };
    switch (tag) {
    case 0:
        text(1, probe.cislomr);
        sqlite3_bind_int(s, 2, probe.riadok);
        break;
    case 1:
        text(1, probe.syntet);
        text(2, probe.analyt);
        break;
    default: sqlite3_bind_int64(s, 1, probe.datum.toJulianDay()); break;
    }
}

}  // namespace bench
