#include "ucteka/data/currencies.h"

#include "common/datecfgitem.h"
#include "common/rounding.h"
#include "common/vatsettings.h"
#include "ucteka/core/dateroutines.h"

#include "db/dberror.h"
#include "db/query.h"

#include <QFile>

#include <exception>

namespace data {

namespace {

QString rateDisplayFormat() { return QStringLiteral("###,##0.00####;; "); }

// The old Slovak currency's euro rates used when none is stored: the central parity before
// the conversion rate was fixed on 29 May 2008, that rate after.
constexpr double ParityBefore = 35.4424;
constexpr double ParityAfter = 30.126;
QDate parityChange() { return QDate(2008, 5, 29); }

QDate readDate(const QString& text)
{
    QDate d;
    if (!core::TryTextToDateFmt(text.trimmed(), QString(), d))
        return QDate();
    return d;
}

QString stored(const db::Field& f)
{
    QString s = f.asString();
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

bool slovak() { return !common::VatSettings::process().isCzech(); }

}  // namespace

Currencies::Currencies(db::Database& database, ui::IUserDialogs& dialogs, Context context)
    : Meny(&database, QStringLiteral("MENY.DBF")),
      Kurzy(&database, QStringLiteral("Kurzy.DBF")),
      KurzyCel(&database, QStringLiteral("KURZYCEL.DBF")),
      Platidla(&database, QStringLiteral("PLATIDLA.DBF")),
      MenaUsedIn{QStringLiteral("Kurzy.DBF"), QStringLiteral("FakVy.DBF"), QStringLiteral("Fakpr.DBF"),
                 QStringLiteral("Osnova.DBF")},
      database_(database),
      dialogs_(dialogs),
      context_(std::move(context))
{
    Meny.name = QStringLiteral("Meny");
    Kurzy.name = QStringLiteral("Kurzy");
    KurzyCel.name = QStringLiteral("KurzyCel");
    Platidla.name = QStringLiteral("Platidla");
    Meny.setIndexName(QStringLiteral("KOD"));
    Meny.setFilter(QStringLiteral("(AKTIVNI = 'True')"));
    Kurzy.setIndexName(QStringLiteral("DATUMMENA"));
    Platidla.setIndexName(QStringLiteral("MENANOM"));

    Meny.events.onNewRecord = [this](db::Dataset& ds) { MenyNewRecord(ds); };
    Meny.events.beforePost = [this](db::Dataset& ds) { MenyBeforePost(ds); };
    Meny.events.beforeDelete = [this](db::Dataset& ds) { MenyBeforeDelete(ds); };
    Meny.events.afterOpen = [](db::Dataset& ds) {
        ds[QStringLiteral("KOD")].displayLabel = QStringLiteral("Kód");
        ds[QStringLiteral("NAZEV")].displayLabel = QStringLiteral("Názov");
        ds[QStringLiteral("ZKRATKA")].displayLabel = QStringLiteral("Symbol");
        db::Field& aktivni = ds[QStringLiteral("AKTIVNI")];
        aktivni.displayLabel = QStringLiteral("Aktívna");
        // MenyAKTIVNIGetText / MenyAKTIVNISetText
        aktivni.onGetText = [](db::Field& f, QString& text, bool) {
            text = f.asBoolean() ? QStringLiteral("Áno") : QStringLiteral("Nie");
        };
        aktivni.onSetText = [](db::Field& f, const QString& text) {
            QChar c = text.isEmpty() ? QChar() : text.at(0);
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                c = QChar(c.unicode() - 'a' + 'A');
            f.setAsBoolean(c == QLatin1Char('A') || c == QLatin1Char('Y') || c == QChar(0x00C1));
        };
    };

    Kurzy.events.onNewRecord = [this](db::Dataset& ds) { KurzyNewRecord(ds); };
    Kurzy.events.beforePost = [this](db::Dataset& ds) { KurzyBeforePost(ds); };
    Kurzy.events.afterOpen = [](db::Dataset& ds) {
        ds[QStringLiteral("DATUM")].displayLabel = QStringLiteral("Dátum");
        ds[QStringLiteral("MENA")].displayLabel = QStringLiteral("Mena");
        ds[QStringLiteral("KURZ_ZAHR")].displayLabel = QStringLiteral("Kurz zahr.");
        ds[QStringLiteral("KURZ_SK")].displayLabel = QStringLiteral("Kurz Sk");
        ds[QStringLiteral("KOD_N")].displayLabel = QStringLiteral("Kód banky");
        for (const char* name : {"KURZ_ZAHR", "KURZ_SK"}) {
            db::Field& f = ds[QLatin1String(name)];
            f.displayFormat = rateDisplayFormat();
            f.editFormat = QStringLiteral("0.00####");
        }
    };

    Platidla.events.afterOpen = [](db::Dataset& ds) {
        // PlatidlaMINCEGetText
        ds[QStringLiteral("MINCE")].onGetText = [](db::Field& f, QString& text, bool) {
            text = f.asBoolean() ? QStringLiteral("minca") : QStringLiteral("bankovka");
        };
    };
}

Currencies::~Currencies() { close(); }

void Currencies::open()
{
    Meny.open();
    Kurzy.open();
    KurzyCel.open();
    Platidla.open();
}

void Currencies::close()
{
    Platidla.close();
    KurzyCel.close();
    Kurzy.close();
    Meny.close();
}

bool Currencies::ratesOpen()
{
    if (!Kurzy.active())
        Kurzy.open();
    Kurzy.setFiltered(false);
    return true;
}

bool Currencies::exactRate(const QString& kodN, const QString& mena, const QString& preDatum, double& kurzTuz,
                           double& kurzZahr)
{
    kurzTuz = 1;
    kurzZahr = 1;
    ratesOpen();
    const QDate date = readDate(preDatum);
    if (!date.isValid())
        return false;
    // Located on date and currency, the source compared here: a blank KOD_N reads as null.
    if (!Kurzy.locate(QStringLiteral("DATUM;MENA"), {db::Value(date), db::Value(mena)}))
        return false;
    while (!Kurzy.eof() && Kurzy[QStringLiteral("DATUM")].asDate() == date) {
        if (stored(Kurzy[QStringLiteral("MENA")]) == mena && stored(Kurzy[QStringLiteral("KOD_N")]) == kodN) {
            kurzTuz = Kurzy[QStringLiteral("KURZ_SK")].asFloat();
            kurzZahr = Kurzy[QStringLiteral("KURZ_ZAHR")].asFloat();
            return true;
        }
        Kurzy.next();
    }
    return false;
}

bool Currencies::VratKurzNarodnejBanky(const QString& Mena, const QString& PreDatum, double& KurzTuz,
                                       double& KurzZahr)
{
    try {
        return exactRate(QString(), Mena, PreDatum, KurzTuz, KurzZahr);
    } catch (const std::exception& e) {
        KurzTuz = KurzZahr = 1;
        dialogs_.MessageDlgEx(QString::fromUtf8(e.what()), ui::MsgDlgType::Custom, {ui::MsgDlgBtn::OK});
        return false;
    }
}

bool Currencies::VratKurzNarodnejBanky(const QString& Mena, const QString& PreDatum, double& KurzTuz,
                                       double& KurzZahr, bool PredchDatum)
{
    QString datum = PreDatum;
    if (PredchDatum && slovak()) {
        const QDate d = readDate(PreDatum);
        if (d.isValid())
            datum = d.addDays(-1).toString(common::TDateCfgItem::shortDateFormat());
    }
    return VratKurzNarodnejBanky(Mena, datum, KurzTuz, KurzZahr);
}

bool Currencies::VratKurzECB(const QString& Mena, const QString& PreDatum, double& KurzTuz, double& KurzZahr)
{
    try {
        return exactRate(QLatin1String(EcbCode), Mena, PreDatum, KurzTuz, KurzZahr);
    } catch (const std::exception& e) {
        KurzTuz = KurzZahr = 1;
        dialogs_.MessageDlgEx(QString::fromUtf8(e.what()), ui::MsgDlgType::Custom, {ui::MsgDlgBtn::OK});
        return false;
    }
}

bool Currencies::VratKurzBanky(const QString& Kod_Banky, const QString& Mena, const QString& PreDatum,
                               double& KurzTuz, double& KurzZahr)
{
    try {
        return exactRate(Kod_Banky, Mena, PreDatum, KurzTuz, KurzZahr);
    } catch (const std::exception&) {
        KurzTuz = KurzZahr = 1;
        return false;
    }
}

quint8 Currencies::VratKurzBankyKod(const QString& Mena, const QString& BankK, QString& Datum, double& KurzT,
                                    double& KurzZ)
{
    KurzT = 1;
    KurzZ = 1;
    try {
        // A cursor of its own, so the rate window's position and filter stay as they are.
        db::Table t(&database_, QStringLiteral("Kurzy.DBF"));
        t.setIndexName(QStringLiteral("datummena"));
        t.open();
        if (t.isEmpty())
            return 9;
        const QDate asked = readDate(Datum);
        bool quoted = false;
        // Backwards in date order: the asked date's row comes before any earlier one.
        for (t.last(); !t.bof(); t.prior()) {
            if (stored(t[QStringLiteral("MENA")]) != Mena || stored(t[QStringLiteral("KOD_N")]) != BankK)
                continue;
            quoted = true;
            const QDate d = t[QStringLiteral("DATUM")].asDate();
            if (!asked.isValid() || !d.isValid() || d > asked)
                continue;
            KurzT = t[QStringLiteral("KURZ_SK")].asFloat();
            KurzZ = t[QStringLiteral("KURZ_ZAHR")].asFloat();
            if (d == asked)
                return 0;
            Datum = d.toString(common::TDateCfgItem::shortDateFormat());
            return 1;
        }
        return quoted ? 2 : 3;
    } catch (const std::exception&) {
        KurzT = KurzZ = 1;
        return 9;
    }
}

core::RateLookup Currencies::rateLookup()
{
    return [this](QString& dateText, const QString& currency, const QString& bank, double& buy, double& sell) {
        return int(VratKurzBankyKod(currency, bank, dateText, buy, sell));
    };
}

bool Currencies::VratInfoKurzEURA(const QString& PreDatum, double& KurzTuz, double& KurzZahr)
{
    KurzTuz = 1;
    KurzZahr = 1;
    const QDate date = readDate(PreDatum);
    if (!date.isValid())
        return false;
    const QDate from = context_.kurzDatOd ? context_.kurzDatOd() : QDate();
    if (from.isValid() && date >= from) {
        KurzTuz = context_.konvKurz ? context_.konvKurz() : 0.0;
        KurzZahr = 1;
        return true;
    }
    try {
        ratesOpen();
        if (Kurzy.locate(QStringLiteral("DATUM;KOD_N"), {db::Value(date), db::Value(QLatin1String(EuroInfoCode))})) {
            KurzTuz = Kurzy[QStringLiteral("KURZ_SK")].asFloat();
            KurzZahr = Kurzy[QStringLiteral("KURZ_ZAHR")].asFloat();
            return true;
        }
    } catch (const std::exception&) {
        KurzTuz = KurzZahr = 1;
        return false;
    }
    KurzZahr = 1;
    KurzTuz = date >= parityChange() ? ParityAfter : ParityBefore;
    return false;
}

double Currencies::VratInfoKurzKoefEURA(const QString& PreDatum)
{
    double tuz = 1, zahr = 1;
    if (VratInfoKurzEURA(PreDatum, tuz, zahr) && zahr != 0)
        return common::RoundAmount(4, 0, tuz / zahr);
    const QDate date = readDate(PreDatum);
    return date.isValid() && date >= parityChange() ? ParityAfter : ParityBefore;
}

void Currencies::PlatidlaSetFilterMena(const QString& mena)
{
    const bool had = Platidla.active() && !Platidla.isEmpty();
    const db::Value idr = had ? Platidla[QStringLiteral("IDR")].value() : db::Value();
    if (mena.isEmpty()) {
        Platidla.setFiltered(false);
        Platidla.events.onFilterRecord = nullptr;
    } else {
        // A record filter, so that no typed code can break a filter text.
        Platidla.events.onFilterRecord = [mena](db::Dataset& ds, bool& accept) {
            accept = stored(ds[QStringLiteral("MENA")]) == mena;
        };
        Platidla.setFiltered(false);
        Platidla.setFiltered(true);
    }
    if (had)
        Platidla.locate(QStringLiteral("IDR"), idr);
}

void Currencies::fail(db::Field& focus, const QString& text)
{
    dialogs_.MessageDlgEx(text, ui::MsgDlgType::Error, {ui::MsgDlgBtn::OK});
    if (focus.focusControl)
        focus.focusControl();
    throw db::Abort{};
}

void Currencies::MenyNewRecord(db::Dataset& ds)
{
    ds[QStringLiteral("AKTIVNI")].setAsBoolean(false);
    ds[QStringLiteral("DROBNE")].setAsString(QStringLiteral("/100"));
}

void Currencies::MenyBeforePost(db::Dataset& ds)
{
    if (!validacia())
        return;
    db::Field& kod = ds[QStringLiteral("KOD")];
    const QString code = kod.asString().trimmed().toUpper();
    kod.setAsString(code);
    if (code.length() != 3)
        fail(kod, QStringLiteral("ISO kód meny musí byť na 3 znaky!"));

    const bool editing = ds.state() == db::DsState::Edit;
    const quint32 self = editing ? Meny.physicalRecNo() : 0;
    db::Table other(&database_, QStringLiteral("MENY.DBF"));
    other.open();
    for (other.first(); !other.eof(); other.next()) {
        if (editing && other.physicalRecNo() == self)
            continue;
        if (stored(other[QStringLiteral("KOD")]).trimmed() == code)
            fail(kod, QStringLiteral("Duplicitná mena!"));
    }

    db::Field& nazev = ds[QStringLiteral("NAZEV")];
    if (nazev.asString().trimmed().isEmpty())
        fail(nazev, QStringLiteral("Názov musí byť vyplnený!"));
    db::Field& zkratka = ds[QStringLiteral("ZKRATKA")];
    if (zkratka.asString().trimmed().isEmpty())
        zkratka.setAsString(code);
}

void Currencies::MenyBeforeDelete(db::Dataset& ds)
{
    if (!validacia())
        return;
    const QString code = stored(ds[QStringLiteral("KOD")]).trimmed();
    const QString home = context_.homeCurrency ? context_.homeCurrency().trimmed() : QString();
    if (code.compare(home, Qt::CaseInsensitive) == 0) {
        dialogs_.MessageDlgEx(QStringLiteral("Národnú menu nie je možné mazať!"), ui::MsgDlgType::Information,
                              {ui::MsgDlgBtn::OK});
        throw db::Abort{};
    }
    for (const QString& table : MenaUsedIn) {
        if (!QFile::exists(database_.tablePath(table)))
            continue;
        QString name = table;
        if (name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
            name.chop(4);
        db::Query q(&database_, QStringLiteral("SELECT COUNT(*) N FROM %1 WHERE MENA = :Mena").arg(name));
        q.setParam(QStringLiteral("Mena"), code);
        q.open();
        if (q.fieldByName(QStringLiteral("N")).asInteger() > 0) {
            dialogs_.MessageDlgEx(QStringLiteral("Mena je už použitá!"), ui::MsgDlgType::Information,
                                  {ui::MsgDlgBtn::OK});
            throw db::Abort{};
        }
    }
}

void Currencies::KurzyNewRecord(db::Dataset& ds)
{
    if (!validacia())
        return;
    ds[QStringLiteral("DATUM")].setAsDate(context_.workingDate ? context_.workingDate() : QDate());
    ds[QStringLiteral("KOD_N")].setAsString(AktFilterKurzov);
    if (AktFilterKurzov == QLatin1String(EuroInfoCode)) {
        ds[QStringLiteral("MENA")].setAsString(QStringLiteral("EUR"));
        ds[QStringLiteral("KURZ_ZAHR")].setAsFloat(1);
    }
}

void Currencies::KurzyBeforePost(db::Dataset& ds)
{
    // Rows written by downloads and imports while the window is closed are not checked.
    if (!validacia() || !(context_.rateWindowOpen && context_.rateWindowOpen()))
        return;
    db::Field& mena = ds[QStringLiteral("MENA")];
    const QString code = mena.asString().trimmed().toUpper();
    mena.setAsString(code);
    if (code.isEmpty())
        fail(mena, QStringLiteral("Nie je vyplnená mena !"));
    db::Field& zahr = ds[QStringLiteral("KURZ_ZAHR")];
    if (!(zahr.asFloat() > 0))
        fail(zahr, QStringLiteral("Nie je vyplnený kurz zahraničnej meny !"));
    db::Field& sk = ds[QStringLiteral("KURZ_SK")];
    if (!(sk.asFloat() > 0))
        fail(sk, QStringLiteral("Nie je vyplnený kurz tuzemskej meny !"));

    db::Field& datum = ds[QStringLiteral("DATUM")];
    const QDate date = datum.asDate();
    const QString kodN = stored(ds[QStringLiteral("KOD_N")]);
    const bool editing = ds.state() == db::DsState::Edit;
    const quint32 self = editing ? Kurzy.physicalRecNo() : 0;
    db::Table other(&database_, QStringLiteral("Kurzy.DBF"));
    other.open();
    for (other.first(); !other.eof(); other.next()) {
        if (editing && other.physicalRecNo() == self)
            continue;
        if (other[QStringLiteral("DATUM")].asDate() == date && stored(other[QStringLiteral("MENA")]) == code
            && stored(other[QStringLiteral("KOD_N")]) == kodN)
            fail(datum, QStringLiteral("Kurz pre danú menu a dátum už existuje !"));
    }

    if (slovak() && kodN == QLatin1String(EuroInfoCode)) {
        const QDate from = context_.kurzDatOd ? context_.kurzDatOd() : QDate();
        if (from.isValid() && date.isValid() && date >= from)
            fail(datum, QStringLiteral("Pre daný dátum už bol stanovený Konverzný kurz."));
    }
}

}  // namespace data
