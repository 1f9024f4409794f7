#include "numberseries.h"
#include "common/finally.h"

#include "db/dberror.h"
#include "db/query.h"

#include <utility>

using common::Finally;

namespace data {

namespace {

const QString kSeriesLock = QStringLiteral("CisRLoc.DB");
const QString kIdLock = QStringLiteral("IdLoc.DB");

bool isStock(const QString& a) { return a == u"SP" || a == u"SV"; }
bool isJournal(const QString& a) { return a == u"UDPP" || a == u"UDPV"; }
bool isCashJournal(const QString& a) { return a == u"PDPP" || a == u"PDPV"; }

}  // namespace

// Holds the series lock for one operation; every take is matched by one release.
class NumberSeries::SeriesLockGuard {
public:
    explicit SeriesLockGuard(NumberSeries& s) : s_(s), held_(s.ZamkniCislRady()) {}
    ~SeriesLockGuard()
    {
        if (held_)
            s_.OdomkniCislRady();
    }
    explicit operator bool() const { return held_; }

private:
    NumberSeries& s_;
    bool held_;
};

NumberSeries::NumberSeries(db::Database& database, ui::IUserDialogs& dialogs, std::function<bool()> validacia,
                           Context context, const db::RetryClock& clock)
    : CislRad(&database, QStringLiteral("CISLRAD.dbf")),
      ID(&database, QStringLiteral("ID.DBF")),
      database_(database),
      dialogs_(dialogs),
      validacia_(std::move(validacia)),
      context_(std::move(context)),
      clock_(clock),
      cisRLoc_(QString(), kSeriesLock),
      idLoc_(QString(), kIdLock)
{
    CislRad.setIndexName(QStringLiteral("AGEND_PREF"));
    CislRad.events.afterOpen = [this](db::Dataset& ds) {
        CisRadValid = false;
        db::Field& aktiv = ds.fieldByName(QStringLiteral("AKTIV"));
        aktiv.onGetText = [](db::Field& f, QString& text, bool) {
            text = f.asBoolean() ? QStringLiteral("Áno") : QString();
        };
        aktiv.onSetText = [](db::Field&, const QString&) {};   // switched only by NastavAktivCislRad
    };
    CislRad.events.onFilterRecord = [this](db::Dataset& ds, bool& accept) {
        accept = ds.fieldByName(QStringLiteral("AGENDA")).asString() == filter_.agenda;
        if (accept && filter_.specif)
            accept = ds.fieldByName(QStringLiteral("SPECIFIK")).asString().trimmed() == filter_.specif->trimmed();
        if (accept && filter_.prefix)
            accept = ds.fieldByName(QStringLiteral("PREFIX")).asString() == *filter_.prefix;
    };
    CislRad.events.onNewRecord = [this](db::Dataset& ds) { onNewRecord(ds); };
    CislRad.events.beforePost = [this](db::Dataset& ds) { beforePost(ds); };
    CislRad.events.afterPost = [this](db::Dataset&) {
        if (postLockHeld_) {
            postLockHeld_ = false;
            OdomkniCislRady();
        }
    };
    CislRad.events.onPostError = [this](db::Dataset&, const db::DbError&) {
        // A save that failed after its lock was taken must not keep the series locked.
        if (postLockHeld_) {
            postLockHeld_ = false;
            OdomkniCislRady();
        }
        return db::ErrorAction::Fail;
    };
}

NumberSeries::~NumberSeries() { close(); }

void NumberSeries::open()
{
    cisRLoc_.close();
    idLoc_.close();
    cisRLoc_.setFolder(database_.folder());
    idLoc_.setFolder(database_.folder());
    cisRLoc_.open();
    idLoc_.open();
    ID.open();
    CislRad.open();
}

void NumberSeries::close()
{
    CislRad.close();
    ID.close();
    cisRLoc_.close();
    idLoc_.close();
}

bool NumberSeries::lockWithRule(db::LockTable& table, int code)
{
    return db::retryLock([&] { return table.tryLock(db::LockKind::Write); },
                         [&] {
                             return dialogs_.MessageDlgEx(db::retryLockQuestion(code), ui::MsgDlgType::Confirmation,
                                                          {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}) ==
                                    ui::ModalResult::Yes;
                         },
                         clock_);
}

bool NumberSeries::ZamkniCislRady() { return lockWithRule(cisRLoc_, SeriesLockCode); }

bool NumberSeries::OdomkniCislRady() { return cisRLoc_.tryUnlock(db::LockKind::Write); }

qint64 NumberSeries::VratIncID(const QString& FieldName)
{
    if (!lockWithRule(idLoc_, IdLockCode))
        throw db::Abort{};
    Finally release{[this] { idLoc_.tryUnlock(db::LockKind::Write); }};
    // Another program may have raised the counter since this one last read it.
    ID.refresh();
    ID.first();
    if (ID.eof()) {
        ID.append();
        ID.post();
    }
    ID.edit();
    db::Field& f = ID.fieldByName(FieldName);
    const qint64 value = f.asInteger() + 1;
    f.setAsInteger(value);
    ID.post();
    return value;
}

void NumberSeries::setFilter(Filter f)
{
    filter_ = std::move(f);
    // Off and on again, so that the records are tested against the new values.
    CislRad.setFiltered(false);
    CislRad.setFiltered(true);
}

void NumberSeries::SetFilterCislRady(const QString& Specif) { setFilter({AgendaCisRad, Specif, std::nullopt}); }
void NumberSeries::SetFilterCislRadyPreSklad() { SetFilterCislRady(ctx(context_.currentWarehouse)); }
void NumberSeries::SetFilterCislRadyPreUcDe() { SetFilterCislRady(ctx(context_.currentJournalSeries)); }
void NumberSeries::SetFilterCislRadyPrePenDe() { SetFilterCislRady(ctx(context_.currentCashAccount)); }

void NumberSeries::SetFilterCislRadyPreGenerPV()
{
    setFilter({QStringLiteral("FVX"), std::nullopt, ctx(context_.generPrefix)});
}

void NumberSeries::SetFilterCislRadyPreMesalo()
{
    setFilter({QStringLiteral("SV"), std::nullopt, ctx(context_.mesaloPrefix)});
}

bool NumberSeries::NajdiAktivCislRad()
{
    for (CislRad.first(); !CislRad.eof(); CislRad.next()) {
        if (CislRad.fieldByName(QStringLiteral("AKTIV")).asBoolean())
            return true;
    }
    CislRad.first();
    return false;
}

namespace {

// The running number after `old`, as wide as `old`; nullopt when `old` is no number or the
// result does not fit the width or the field.
std::optional<QString> incremented(const QString& prefix, const QString& old, int width, int fieldSize)
{
    bool ok = false;
    const qint64 n = old.toLongLong(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    const QString next = QString::number(n + 1).rightJustified(old.length(), QLatin1Char('0'));
    if (next.length() > old.length() && prefix.length() + next.length() > width)
        return std::nullopt;
    // A number cut to the field's width would start the series over: refused as well.
    if (next.length() > fieldSize)
        return std::nullopt;
    return next;
}

}  // namespace

QString NumberSeries::nextNumberOnCurrent(int width)
{
    AktPrefixCisRad.clear();
    AktCisloCisRad.clear();
    if (CislRad.isEmpty() || CislRad.eof())
        return {};
    // Edit reads the record again under its lock; the series lock keeps it ours until saved.
    CislRad.edit();
    const QString prefix = CislRad.fieldByName(QStringLiteral("PREFIX")).asString();
    db::Field& porCislo = CislRad.fieldByName(QStringLiteral("PORCISLO"));
    const auto next = incremented(prefix, porCislo.asString().trimmed(), width, porCislo.size());
    if (!next) {
        CislRad.cancel();
        return {};
    }
    porCislo.setAsString(*next);
    ++internalSaves_;
    Finally done{[this] { --internalSaves_; }};
    CislRad.post();
    AktPrefixCisRad = prefix;
    AktCisloCisRad = *next;
    return AktPrefixCisRad + AktCisloCisRad;
}

QString NumberSeries::defaultPrefix(const QString& agenda, const QString& specif) const
{
    const QDate today = context_.today ? context_.today() : QDate::currentDate();
    const QString yy = QString::number(today.year() % 100).rightJustified(2, QLatin1Char('0'));
    const QString y = QString::number(today.year() % 10);
    if (agenda == u"PVX" || agenda == u"FVX")
        return QStringLiteral("0/") + y;
    if (agenda == u"AD")
        return QStringLiteral("A");
    if (agenda == u"FP" && specif == u"doklado")
        return QStringLiteral("D") + yy + QStringLiteral("FP");
    static const QStringList plain = {"FP", "FV", "PH", "ZV", "SV", "SP", "OP", "OV"};
    if (plain.contains(agenda))
        return yy;
    return yy + agenda;
}

QString NumberSeries::specifForNewRecord() const
{
    if (isJournal(AgendaCisRad))
        return ctx(context_.currentJournalSeries);
    if (isCashJournal(AgendaCisRad))
        return ctx(context_.currentCashAccount);
    if (isStock(AgendaCisRad))
        return ctx(context_.currentWarehouse);
    return AgendaCisRadSpecif;
}

void NumberSeries::onNewRecord(db::Dataset& ds)
{
    ds.fieldByName(QStringLiteral("ID")).setAsInteger(VratIncID(QStringLiteral("ID_CISRAD")));
    ds.fieldByName(QStringLiteral("AGENDA")).setAsString(AgendaCisRad);
    ds.fieldByName(QStringLiteral("PORCISLO")).setAsString(QStringLiteral("0000"));
    const QString specif = specifForNewRecord();
    if (!specif.isEmpty())
        ds.fieldByName(QStringLiteral("SPECIFIK")).setAsString(specif);
}

QString NumberSeries::VratIncAktivnejCislRady(const QString& Agenda, int Sirka, const QString& Specif)
{
    AgendaCisRad = Agenda;
    MaxAktRad = Sirka;
    const bool gener = flag(context_.generPredFak);
    // Whether the series found here is the one a new series must be found by next time.
    bool ownSpecif = false;
    if (isStock(Agenda)) {
        if (!flag(context_.mesaloInsert))
            SetFilterCislRadyPreSklad();
    } else if (isJournal(Agenda)) {
        SetFilterCislRadyPreUcDe();
    } else if (!gener) {
        SetFilterCislRady(Specif);
        ownSpecif = true;
    }
    SeriesLockGuard lock(*this);
    if (!lock)
        throw db::Abort{};
    CislRad.refresh();
    CislRad.first();
    if (!CislRad.isEmpty()) {
        if (!gener)
            NajdiAktivCislRad();
        const QString result = nextNumberOnCurrent(Sirka);
        if (!gener && !CislRad.fieldByName(QStringLiteral("AKTIV")).asBoolean()) {
            ++internalSaves_;
            Finally done{[this] { --internalSaves_; }};
            CislRad.edit();
            CislRad.fieldByName(QStringLiteral("AKTIV")).setAsBoolean(true);
            CislRad.post();
        }
        return result;
    }

    // The agenda's first series, saved once with its first number already taken, so that the
    // number is counted even when the new record falls outside the caller's filter.
    CislRad.append();
    try {
        const QString prefix = defaultPrefix(Agenda, Specif);
        const QString start = Agenda == u"AD" ? QStringLiteral("00000") : QStringLiteral("0000");
        CislRad.fieldByName(QStringLiteral("PREFIX")).setAsString(prefix);
        // A series made for a specifik must carry it, or the next request would not find
        // it and would start a second series with the same numbers.
        if (ownSpecif)
            CislRad.fieldByName(QStringLiteral("SPECIFIK")).setAsString(Specif);
        db::Field& porCislo = CislRad.fieldByName(QStringLiteral("PORCISLO"));
        const auto next = incremented(prefix, start, Sirka, porCislo.size());
        porCislo.setAsString(next.value_or(start));
        if (!gener)
            CislRad.fieldByName(QStringLiteral("AKTIV")).setAsBoolean(true);
        ++internalSaves_;
        Finally done{[this] { --internalSaves_; }};
        CislRad.post();
        AktPrefixCisRad = next ? prefix : QString();
        AktCisloCisRad = next.value_or(QString());
    } catch (...) {
        CislRad.cancel();
        throw;
    }
    return AktPrefixCisRad + AktCisloCisRad;
}

QString NumberSeries::VratIncCislRady(const QString& Agenda, int Sirka)
{
    AgendaCisRad = Agenda;
    MaxAktRad = Sirka;
    SeriesLockGuard lock(*this);
    if (!lock)
        throw db::Abort{};
    return nextNumberOnCurrent(Sirka);
}

QString NumberSeries::VratIncCislRady(qint64 id, int Sirka)
{
    const bool wasFiltered = CislRad.filtered();
    CislRad.setFiltered(false);
    Finally restore{[&] { CislRad.setFiltered(wasFiltered); }};
    CislRad.refresh();
    if (!CislRad.locate(QStringLiteral("ID"), db::Value(id))) {
        AktPrefixCisRad.clear();
        AktCisloCisRad.clear();
        return {};
    }
    return VratIncCislRady(CislRad.fieldByName(QStringLiteral("AGENDA")).asString(), Sirka);
}

QString NumberSeries::VratIncCislRadyPrefix(const QString& Agenda, const QString& Prefix, int Sirka)
{
    AgendaCisRad = Agenda;
    MaxAktRad = Sirka;
    SeriesLockGuard lock(*this);
    if (!lock)
        throw db::Abort{};
    SetFilterCislRady(QString());
    CislRad.refresh();
    for (CislRad.first(); !CislRad.eof(); CislRad.next()) {
        if (CislRad.fieldByName(QStringLiteral("PREFIX")).asString() == Prefix)
            return nextNumberOnCurrent(Sirka);
    }
    AktPrefixCisRad.clear();
    AktCisloCisRad.clear();
    return {};
}

qint64 NumberSeries::GetID(const QString& Agenda)
{
    AgendaCisRad = Agenda;
    SetFilterCislRady(QString());
    SeriesLockGuard lock(*this);
    if (!lock)
        throw db::Abort{};
    CislRad.refresh();
    CislRad.first();
    ++internalSaves_;
    Finally done{[this] { --internalSaves_; }};
    if (CislRad.isEmpty()) {
        CislRad.append();
        CislRad.fieldByName(QStringLiteral("PREFIX")).clear();
        CislRad.fieldByName(QStringLiteral("SPECIFIK")).clear();   // found again by the empty specifik
        CislRad.fieldByName(QStringLiteral("PORCISLO")).setAsString(QStringLiteral("0"));
    } else {
        NajdiAktivCislRad();
        CislRad.edit();
    }
    bool ok = false;
    const qint64 value = CislRad.fieldByName(QStringLiteral("PORCISLO")).asString().trimmed().toLongLong(&ok) + 1;
    if (!ok) {
        CislRad.cancel();
        db::throwDbError(db::ErrorCode::InvalidOperation, QStringLiteral("Nesprávny formát poradového čísla !"),
                         CislRad.tableName());
    }
    CislRad.fieldByName(QStringLiteral("PORCISLO")).setAsString(QString::number(value));
    CislRad.fieldByName(QStringLiteral("AKTIV")).setAsBoolean(true);
    CislRad.post();
    return value;
}

void NumberSeries::filterForGiveBack(const QString& agenda, const std::optional<QString>& specif)
{
    AgendaCisRad = agenda;
    if (isStock(agenda))
        SetFilterCislRadyPreSklad();
    else if (isJournal(agenda))
        SetFilterCislRadyPreUcDe();
    else if (isCashJournal(agenda))
        SetFilterCislRadyPrePenDe();
    else
        SetFilterCislRady(specif.value_or(QString()));
}

bool NumberSeries::giveBack(const QString& oldCislo, const std::optional<QString>& prefix)
{
    CislRad.refresh();
    for (CislRad.first(); !CislRad.eof(); CislRad.next()) {
        const QString p = CislRad.fieldByName(QStringLiteral("PREFIX")).asString();
        const QString c = CislRad.fieldByName(QStringLiteral("PORCISLO")).asString().trimmed();
        if (p + c != oldCislo || (prefix && p != *prefix))
            continue;
        bool ok = false;
        const qint64 n = c.toLongLong(&ok);
        if (!ok || n <= 0)
            return false;
        ++internalSaves_;
        Finally done{[this] { --internalSaves_; }};
        CislRad.edit();
        CislRad.fieldByName(QStringLiteral("PORCISLO"))
            .setAsString(QString::number(n - 1).rightJustified(c.length(), QLatin1Char('0')));
        CislRad.post();
        return true;
    }
    return false;
}

bool NumberSeries::DecCislRady(const QString& Agenda, const QString& OldCislo, const QString& Specif)
{
    if (!Agenda.isEmpty())
        filterForGiveBack(Agenda, Specif);
    SeriesLockGuard lock(*this);
    if (!lock)
        return false;
    return giveBack(OldCislo, std::nullopt);
}

bool NumberSeries::DecCislRadyPrefix(const QString& Agenda, const QString& Prefix, const QString& OldCislo)
{
    if (!Agenda.isEmpty())
        filterForGiveBack(Agenda, QString());
    SeriesLockGuard lock(*this);
    if (!lock)
        return false;
    return giveBack(OldCislo, Prefix);
}

bool NumberSeries::NastavAktivCislRad()
{
    SeriesLockGuard lock(*this);
    if (!lock)
        return false;
    if (CislRad.isEmpty() || CislRad.eof())
        return false;
    const QString agenda = CislRad.fieldByName(QStringLiteral("AGENDA")).asString();
    std::optional<QString> specif;
    if (isStock(agenda))
        specif = ctx(context_.currentWarehouse);
    else if (isJournal(agenda))
        specif = ctx(context_.currentJournalSeries);
    else if (isCashJournal(agenda))
        specif = ctx(context_.currentCashAccount);
    else if (!AgendaCisRadSpecif.isEmpty())
        specif = AgendaCisRadSpecif;

    const db::Bookmark here = CislRad.bookmark();
    // Clearing the others and setting this one is one change: never a moment with no active series.
    const bool ownTransaction = !database_.inTransaction();
    if (ownTransaction)
        database_.startTransaction();
    try {
        db::Query q(&database_);
        if (specif) {
            q.setSql(QStringLiteral("UPDATE CISLRAD SET AKTIV = FALSE WHERE (AGENDA = :Agend) AND (SPECIFIK = :Specif)"));
            q.setParam(QStringLiteral("Specif"), *specif);
        } else {
            q.setSql(QStringLiteral("UPDATE CISLRAD SET AKTIV = FALSE WHERE AGENDA = :Agend"));
        }
        q.setParam(QStringLiteral("Agend"), agenda);
        q.execSql();
        CislRad.refresh();
        CislRad.gotoBookmark(here);
        ++internalSaves_;
        Finally done{[this] { --internalSaves_; }};
        CislRad.edit();
        CislRad.fieldByName(QStringLiteral("AKTIV")).setAsBoolean(true);
        CislRad.post();
        if (ownTransaction)
            database_.commit();
    } catch (...) {
        if (CislRad.state() == db::DsState::Edit)
            CislRad.cancel();
        if (ownTransaction)
            database_.rollback();
        throw;
    }
    return true;
}

QString NumberSeries::DajPosCisloAktRadu(const QString& Agenda)
{
    db::Query q(&database_, QStringLiteral("SELECT PREFIX||PORCISLO CIS FROM CISLRAD WHERE AGENDA = :Agend AND AKTIV = TRUE "));
    q.setParam(QStringLiteral("Agend"), Agenda);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("CIS")).asString();
}

QString NumberSeries::DajPosCisloRadu(const QString& Agenda, const QString& Prefix)
{
    db::Query q(&database_,
                QStringLiteral("SELECT PREFIX||PORCISLO CIS FROM CISLRAD WHERE (AGENDA = :Agend) AND (PREFIX = :Pref) "));
    q.setParam(QStringLiteral("Agend"), Agenda);
    q.setParam(QStringLiteral("Pref"), Prefix);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("CIS")).asString();
}

void NumberSeries::beforePost(db::Dataset& ds)
{
    if (!(validacia_ && validacia_()))
        return;
    if (CisRadValid && internalSaves_ == 0) {
        auto fail = [&](const QString& text) {
            dialogs_.MessageDlgEx(text, ui::MsgDlgType::Error, {ui::MsgDlgBtn::OK});
            throw db::Abort{};
        };
        const QString porCislo = ds.fieldByName(QStringLiteral("PORCISLO")).asString().trimmed();
        bool ok = false;
        porCislo.toLongLong(&ok);
        if (!ok)
            fail(QStringLiteral("Nesprávny formát poradového čísla !"));
        db::Field& prefixField = ds.fieldByName(QStringLiteral("PREFIX"));
        QString prefix = prefixField.asString();
        prefix.remove(QLatin1Char(' '));
        prefixField.setAsString(prefix);
        if (prefix.isEmpty())
            fail(QStringLiteral("Zadajte prefix !"));
        if (porCislo.length() < 3)
            fail(QStringLiteral("Minimálna dĺžka poradového čísla musí byť %1 znaky !").arg(3));
        if (prefix.length() + porCislo.length() > MaxAktRad)
            fail(QStringLiteral("Dĺžka prefixu a poradového čísla musí byť max. %1 znakov !").arg(MaxAktRad));
        if (ds.state() == db::DsState::Insert) {
            db::Query q(&database_, QStringLiteral("SELECT COUNT(*) N FROM CISLRAD WHERE (AGENDA = :Agend) AND "
                                                   "(UPPER(PREFIX) = UPPER(:Pref))"));
            q.setParam(QStringLiteral("Agend"), ds.fieldByName(QStringLiteral("AGENDA")).asString());
            q.setParam(QStringLiteral("Pref"), prefix);
            q.open();
            if (q.fieldByName(QStringLiteral("N")).asInteger() > 0)
                fail(QStringLiteral("Prefix %1 už existuje !").arg(prefix));
        }
    }
    if (!ZamkniCislRady()) {
        ds.cancel();
        throw db::Abort{};
    }
    postLockHeld_ = true;
}

}  // namespace data
