#include "ucteka/data/banks.h"
#include "common/finally.h"

#include "ucteka/core/bankexceptions.h"
#include "ucteka/core/bankidentifiers.h"

#include "common/vatsettings.h"

#include "db/dberror.h"
#include "db/query.h"

#include <QFile>
#include <QRegularExpression>

#include <exception>

using common::Finally;

namespace data {

namespace {

const QString kBanky = QStringLiteral("Banky.DBF");
const QString kInvoiceTables[] = {QStringLiteral("FakVy.DBF"), QStringLiteral("Fakpr.DBF")};

QString bare(QString table)
{
    if (table.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
        table.chop(4);
    return table;
}

QString homeCountry() { return core::HomeCountryCode(common::VatSettings::process().country); }

}  // namespace

Banks::Banks(db::Database& database, ui::IUserDialogs& dialogs, Context context, const db::RetryClock& clock)
    : Banky(&database, kBanky),
      BankaPos(&database, QStringLiteral("BANKAPOS.dbf")),
      BankaLoc(QString(), QStringLiteral("BANKALOC.DB")),
      database_(database),
      dialogs_(dialogs),
      context_(std::move(context)),
      clock_(clock)
{
    Banky.name = QStringLiteral("Banky");
    BankaPos.name = QStringLiteral("BankaPos");
    Banky.setIndexName(QStringLiteral("KOD_UCET"));
    Banky.events.onNewRecord = [this](db::Dataset& ds) { BankyNewRecord(ds); };
    Banky.events.beforePost = [this](db::Dataset& ds) { BankyBeforePost(ds); };
    Banky.events.beforeDelete = [this](db::Dataset& ds) { BankyBeforeDelete(ds); };
    Banky.events.afterOpen = [](db::Dataset& ds) {
        ds[QStringLiteral("KODBANKY")].editMask = QStringLiteral("0000;1; ");
        ds[QStringLiteral("SYNTET")].editMask = QStringLiteral("000;1; ");
        ds[QStringLiteral("ANALYT")].editMask = QStringLiteral("000;1; ");
        db::Field& iban = ds[QStringLiteral("IBAN")];
        iban.editMask = QStringLiteral(">LL00 aaaa aaaa aaaa aaaa aaaa aaaa aaaa aa;0; ");
        iban.onSetText = [](db::Field& f, const QString& text) { f.setAsString(text.toUpper()); };
    };
}

Banks::~Banks() { close(); }

void Banks::open()
{
    BankaLoc.close();
    BankaLoc.setFolder(database_.folder());
    BankaLoc.open();
    BankaPos.open();
    Banky.open();
}

void Banks::close()
{
    Banky.close();
    BankaPos.close();
    BankaLoc.close();
}

// ---------------------------------------------------------------- counters

qint64 Banks::GetNewID(const QString& counter)
{
    const bool locked = db::retryLock(
        [this] { return BankaLoc.tryLock(db::LockKind::Write); },
        [this] {
            return dialogs_.MessageDlgEx(db::LockTable::lockedMessage() + QStringLiteral("\n\nSkúsiť znova?"),
                                         ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No})
                   == ui::ModalResult::Yes;
        },
        clock_);
    if (!locked)
        throw db::Abort{};
    Finally release{[this] { BankaLoc.tryUnlock(db::LockKind::Write); }};
    // Another program may have raised the counter since this one last read it.
    BankaPos.refresh();
    BankaPos.first();
    if (BankaPos.eof()) {
        BankaPos.append();
        BankaPos.post();
    }
    BankaPos.edit();
    db::Field& f = BankaPos[counter];
    const qint64 next = f.asInteger() + 1;
    f.setAsInteger(next);
    BankaPos.post();
    return next;
}

bool Banks::idExists(qint64 idr)
{
    db::Query q(&database_, QStringLiteral("SELECT COUNT(*) N FROM BANKY WHERE IDR = :IDR"));
    q.setParam(QStringLiteral("IDR"), db::Value(idr));
    q.open();
    return q.fieldByName(QStringLiteral("N")).asInteger() > 0;
}

// ---------------------------------------------------------------- look-ups

int Banks::BankyGetID(const QString& Ucet, const QString& KodBanky)
{
    db::Query q(&database_,
                QStringLiteral("SELECT IDR FROM BANKY WHERE (KODBANKY = :KODBANKY) AND (UCET = :UCET)"));
    q.setParam(QStringLiteral("KODBANKY"), KodBanky.trimmed());
    q.setParam(QStringLiteral("UCET"), Ucet.trimmed());
    q.open();
    if (q.isEmpty())
        return 0;
    return int(q.fieldByName(QStringLiteral("IDR")).asInteger());
}

bool Banks::BankyGetRec(int IDR, QString& Banka, QString& Ucet, QString& KodBanky, QString& Syntet,
                        QString& Analyt, QString& Mena, QString& IBAN, QString& SWIFT)
{
    Banka.clear();
    Ucet.clear();
    KodBanky.clear();
    Syntet.clear();
    Analyt.clear();
    Mena.clear();
    IBAN.clear();
    SWIFT.clear();
    const QString fields = QStringLiteral("SELECT BANKA, UCET, KODBANKY, SYNTET, ANALYT, MENA, IBAN, SWIFT FROM BANKY ");
    db::Query q(&database_, fields + QStringLiteral("WHERE IDR = :IDR"));
    q.setParam(QStringLiteral("IDR"), db::Value(qint64(IDR)));
    q.open();
    if (q.isEmpty()) {
        // The firm's own account stands in; a firm without one must not match every account
        // that has no domestic number.
        const QString own = ctx(context_.firmAccount).trimmed();
        if (own.isEmpty())
            return false;
        q.close();
        q.setSql(fields + QStringLiteral("WHERE UCET = :UCET"));
        q.clearParams();
        q.setParam(QStringLiteral("UCET"), own);
        q.open();
        if (q.isEmpty())
            return false;
    }
    auto s = [&q](const char* name) { return q.fieldByName(QLatin1String(name)).asString(); };
    Banka = s("BANKA");
    Ucet = s("UCET");
    KodBanky = s("KODBANKY");
    Syntet = s("SYNTET");
    Analyt = s("ANALYT");
    Mena = s("MENA");
    IBAN = s("IBAN");
    SWIFT = s("SWIFT");
    return true;
}

bool Banks::BankyIfInFaktury(int IDR)
{
    for (const QString& table : kInvoiceTables) {
        if (!QFile::exists(database_.tablePath(table)))
            continue;
        db::Query q(&database_, QStringLiteral("SELECT COUNT(*) N FROM %1 WHERE (IDBANKY = :IDR)").arg(bare(table)));
        q.setParam(QStringLiteral("IDR"), db::Value(qint64(IDR)));
        q.open();
        if (q.fieldByName(QStringLiteral("N")).asInteger() > 0)
            return true;
    }
    return false;
}

void Banks::BankyReplaceInFaktury(int OldIDR, int NewIDR)
{
    const QString set = NewIDR < 1 ? QStringLiteral("NULL") : QStringLiteral(":NEWIDR");
    const QString where = OldIDR < 1 ? QStringLiteral("IDBANKY IS NULL") : QStringLiteral("IDBANKY = :OLDIDR");
    // Both invoice tables or neither.
    const bool own = !database_.inTransaction();
    if (own)
        database_.startTransaction();
    try {
        for (const QString& table : kInvoiceTables) {
            if (!QFile::exists(database_.tablePath(table)))
                continue;
            db::Query q(&database_, QStringLiteral("UPDATE %1 SET IDBANKY = %2 WHERE %3").arg(bare(table), set, where));
            if (NewIDR >= 1)
                q.setParam(QStringLiteral("NEWIDR"), db::Value(qint64(NewIDR)));
            if (OldIDR >= 1)
                q.setParam(QStringLiteral("OLDIDR"), db::Value(qint64(OldIDR)));
            q.execSql();
        }
        if (own)
            database_.commit();
    } catch (...) {
        if (own)
            database_.rollback();
        throw;
    }
}

QString Banks::VratMenuUctu(const QString& Ucet, const QString& KodB)
{
    db::Query q(&database_, QStringLiteral("SELECT MENA FROM BANKY WHERE (KODBANKY = :KODBANKY) AND (UCET = :UCET)"));
    q.setParam(QStringLiteral("KODBANKY"), KodB.trimmed());
    q.setParam(QStringLiteral("UCET"), Ucet.trimmed());
    q.open();
    if (q.isEmpty())
        return ctx(context_.homeCurrency);
    return q.fieldByName(QStringLiteral("MENA")).asString();
}

void Banks::NastavIDbanky0(TTypAgendy agenda)
{
    QString table;
    switch (agenda) {
    case agFV: table = QStringLiteral("FakVy.DBF"); break;
    case agFP: table = QStringLiteral("Fakpr.DBF"); break;
    case agAD: table = QStringLiteral("ADRES.DBF"); break;
    default: return;
    }
    if (!QFile::exists(database_.tablePath(table)))
        return;
    db::Query q(&database_, QStringLiteral("UPDATE %1 SET IDBANKY = NULL WHERE IDBANKY IS NOT NULL AND IDBANKY "
                                           "NOT IN (SELECT IDR FROM BANKY WHERE IDR IS NOT NULL)")
                                .arg(bare(table)));
    q.execSql();
}

// ---------------------------------------------------------------- rules

void Banks::fail(db::Field& focus, const QString& text)
{
    dialogs_.MessageDlgEx(text, ui::MsgDlgType::Error, {ui::MsgDlgBtn::OK});
    if (focus.focusControl)
        focus.focusControl();
    if (context_.openPickList)
        context_.openPickList(focus);
    throw db::Abort{};
}

void Banks::BankyNewRecord(db::Dataset& ds)
{
    // The counter is shared with older ids that may already stand in the table.
    qint64 idr = GetNewID(QStringLiteral("IDBANKY"));
    while (idExists(idr))
        idr = GetNewID(QStringLiteral("IDBANKY"));
    ds[QStringLiteral("IDR")].setAsInteger(idr);
    QString mena;
    try {
        mena = ctx(context_.homeCurrency);
    } catch (const std::exception&) {
        mena.clear();
    }
    ds[QStringLiteral("MENA")].setAsString(mena);
}

void Banks::BankyBeforePost(db::Dataset& ds)
{
    db::Field& syntet = ds[QStringLiteral("SYNTET")];
    db::Field& analyt = ds[QStringLiteral("ANALYT")];
    db::Field& mena = ds[QStringLiteral("MENA")];
    auto emptyBlanks = [](db::Field& f) {
        if (!f.isNull() && f.asString().trimmed().isEmpty())
            f.clear();
    };
    emptyBlanks(syntet);
    emptyBlanks(analyt);
    emptyBlanks(mena);
    if (!on(context_.validacia))
        return;

    if (on(context_.userVal)) {
        db::Field& banka = ds[QStringLiteral("BANKA")];
        if (banka.asString().trimmed().isEmpty())
            fail(banka, QStringLiteral("Nie je vyplnený názov banky."));

        db::Field& ucet = ds[QStringLiteral("UCET")];
        db::Field& iban = ds[QStringLiteral("IBAN")];
        db::Field& swift = ds[QStringLiteral("SWIFT")];
        const QString typed = ucet.asString().trimmed();
        const bool hasIban = !iban.asString().trimmed().isEmpty();
        const bool hasSwift = !swift.asString().trimmed().isEmpty();
        if (typed.isEmpty()) {
            if (!hasIban && !hasSwift)
                fail(ucet, QStringLiteral("Účet musí byť vyplnený."));
            if (hasIban && !hasSwift)
                fail(swift, QStringLiteral("SWIFT musí byť vyplnený."));
            if (!hasIban && hasSwift)
                fail(iban, QStringLiteral("IBAN musí byť vyplnený."));
        } else {
            try {
                const QString normalized = core::NormalizeAccountNumber(typed, 2, true, homeCountry());
                if (normalized != typed) {
                    const bool store =
                        !on(context_.nenormUct)
                        || dialogs_.MessageDlgEx(
                               QStringLiteral("Uložiť účet %1 v normovanom tvare %2?").arg(typed, normalized),
                               ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No})
                               == ui::ModalResult::Yes;
                    if (store)
                        ucet.setAsString(normalized);
                }
            } catch (const core::BankDataError& e) {
                const ui::ModalResult r =
                    dialogs_.MessageDlgEx(QStringLiteral("Chybne zadané číslo účtu\n") + e.message(),
                                          ui::MsgDlgType::Error, {ui::MsgDlgBtn::Cancel, ui::MsgDlgBtn::Ignore});
                if (r != ui::ModalResult::Ignore) {
                    if (ucet.focusControl)
                        ucet.focusControl();
                    if (context_.openPickList)
                        context_.openPickList(ucet);
                    throw db::Abort{};
                }
            }
        }

        db::Field& kod = ds[QStringLiteral("KODBANKY")];
        static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
        if (!hasIban && !hasSwift && !fourDigits.match(kod.asString().trimmed()).hasMatch())
            fail(kod, QStringLiteral("Kód banky musí byť vyplnený na štyri číslice."));

        emptyBlanks(syntet);
        emptyBlanks(analyt);
        const QString s = syntet.asString().trimmed();
        const QString a = analyt.asString().trimmed();
        if (on(context_.doubleEntry) && (!s.isEmpty() || !a.isEmpty())
            && !(context_.accountInChart && context_.accountInChart(s, a)))
            fail(s.isEmpty() ? analyt : syntet,
                 QStringLiteral("Syntetika alebo analytika sa nenachádza v účtovej osnove."));

        db::Field& pende = ds[QStringLiteral("PENDE_UCET")];
        const QString link = pende.asString().trimmed();
        if (on(context_.singleEntry) && !link.isEmpty()
            && !(context_.cashJournalAccount && context_.cashJournalAccount(link)))
            fail(pende, QStringLiteral("Zadané prepojenie s peňažným denníkom neexistuje !"));
    }

    const QString code = mena.asString().trimmed().toUpper();
    if (code.isEmpty())
        mena.clear();
    else
        mena.setAsString(code);
}

void Banks::BankyBeforeDelete(db::Dataset& ds)
{
    if (!on(context_.validacia))
        return;
    const QString ucet = ds[QStringLiteral("UCET")].asString().trimmed();
    const QString kod = ds[QStringLiteral("KODBANKY")].asString().trimmed();
    const QString ownUcet = ctx(context_.firmAccount).trimmed();
    // A firm without an account of its own must not protect every account without a number.
    if (!ownUcet.isEmpty() && ucet == ownUcet && kod == ctx(context_.firmBankCode).trimmed()) {
        dialogs_.MessageDlgEx(QStringLiteral("Účet sa nedá zmazať, je použitý v konfigurácii firmy !"),
                              ui::MsgDlgType::Error, {ui::MsgDlgBtn::Abort});
        throw db::Abort{};
    }
    const int idr = int(ds[QStringLiteral("IDR")].asInteger());
    if (idr < 1)
        return;   // an id of 0 would select the invoices without an account
    if (FOnBankyBeforeDeleteQ && BankyIfInFaktury(idr)) {
        bool abort = false;
        FOnBankyBeforeDeleteQ(ds, QStringLiteral("Účet sa nedá zmazať, je použitý vo faktúrach."), abort);
        if (abort)
            throw db::Abort{};
    }
    BankyReplaceInFaktury(idr, 0);
}

}  // namespace data
