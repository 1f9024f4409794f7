#include "ucteka/data/vatrates.h"

#include "common/rounding.h"
#include "db/dberror.h"
#include "db/query.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace data {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

double num(const db::Dataset& ds, const QString& field) { return ds.fieldByName(field).asFloat(); }

double row(const db::Dataset& ds, int n) { return num(ds, QStringLiteral("R%1").arg(n, 2, 10, QChar(u'0'))); }

// A, else B: A when it is not 0.
double orElse(double a, double b) { return a != 0 ? a : b; }

struct Derived {
    double nadOdpoc = 0;
    double danPovin = 0;
};

// Excess deduction and tax liability of a return; the form's rows moved between the law versions.
Derived derive(const db::Dataset& ds)
{
    const int rok = int(ds.fieldByName(QStringLiteral("ROK")).asInteger());
    const int mesiac = int(ds.fieldByName(QStringLiteral("MESIAC")).asInteger());
    const int stvrtrok = int(ds.fieldByName(QStringLiteral("STVRTROK")).asInteger());
    const bool eu = ds.fieldByName(QStringLiteral("EU")).asBoolean();
    auto R = [&](int n) { return row(ds, n); };
    Derived d;
    if (rok == 2003) {
        d.nadOdpoc = orElse(R(34), R(32));
        d.danPovin = orElse(R(35), R(33));
    } else if (!eu) {
        d.nadOdpoc = orElse(R(28), R(26));
        d.danPovin = orElse(R(29), R(27));
    } else if (rok < 2007 || (rok == 2007 && mesiac < 10 && stvrtrok != 4)) {
        d.nadOdpoc = R(30);
        d.danPovin = R(29);
    } else if (rok <= 2009) {
        d.nadOdpoc = orElse(R(30), R(29));
        if (R(28) >= 0)
            d.danPovin = (R(26) != 0 && R(27) != 0) ? R(27) - R(26) : R(27);
    } else if (rok <= 2011) {
        d.nadOdpoc = orElse(R(31), R(30));
        if (R(29) >= 0)
            d.danPovin = (R(39) != 0 && R(28) != 0) ? R(28) - R(39) : R(28);
    } else {
        d.nadOdpoc = R(32) > 0 ? R(32) : 0;
        d.danPovin = R(32) > 0 ? 0 : R(31);
    }
    return d;
}

struct Statutory {
    QDate from;
    int basic;
    int reduced;
};

// Czech statutory rates by the first day of their validity.
const Statutory kCzechRates[] = {
    {QDate(1995, 1, 1), 22, 5},  {QDate(2004, 5, 1), 19, 5},  {QDate(2008, 1, 1), 19, 9},
    {QDate(2010, 1, 1), 20, 10}, {QDate(2012, 1, 1), 20, 14}, {QDate(2013, 1, 1), 21, 15},
    {QDate(2015, 1, 1), 21, 10}, {QDate(2024, 1, 1), 21, 12},
};

bool valid(const db::Dataset& ds, const QDate& date)
{
    // An empty date compares as the earliest day, as the stored zero date always did.
    const db::Field& od = ds.fieldByName(QStringLiteral("PLATNOSTOD"));
    const db::Field& dd = ds.fieldByName(QStringLiteral("PLATNOSTDO"));
    const bool fromOk = od.isNull() || od.asDate() <= date;
    const bool toOk = !dd.isNull() && dd.asDate() >= date;
    return fromOk && toOk;
}

common::Currency rateOf(const db::Dataset& ds)
{
    return common::Currency::FromDouble(ds.fieldByName(QStringLiteral("SADZBADPH")).asFloat());
}

}  // namespace

VatRates::VatRates(db::Database& database, ui::IUserDialogs& dialogs, bool& validacia, QString rateFolder,
                   FaultPoster postFault)
    : database_(database), dialogs_(dialogs), validacia_(validacia), rateFolder_(std::move(rateFolder)),
      postFault_(std::move(postFault))
{
    DphVzor.name = QStringLiteral("DphVzor");
    DphVzor.setDatabase(&database_);   // for its declared index; the file lies outside the firm
    DphVzor.setReadOnly(true);
    DphVzor.setIndexName(QStringLiteral("ID"));

    DphPrizn.name = QStringLiteral("DphPrizn");
    DphPrizn.setDatabase(&database_);
    DphPrizn.setTableName(QStringLiteral("DPHPRIZN.DBF"));
    DphPrizn.setIndexName(QStringLiteral("OBDOBIE"));
    DphPrizn.addCalculatedField(QStringLiteral("DanPovin"), db::FieldType::Float, 0, 2);
    DphPrizn.addCalculatedField(QStringLiteral("NadOdpoc"), db::FieldType::Float, 0, 2);
    DphPrizn.addCalculatedField(QStringLiteral("Mena"), db::FieldType::String, 3);
    DphPrizn.events.onNewRecord = [this](db::Dataset& ds) { DphPriznNewRecord(ds); };
    DphPrizn.events.beforePost = [this](db::Dataset& ds) { DphPriznBeforePost(ds); };
    DphPrizn.events.onCalcFields = [this](db::Dataset& ds) { DphPriznCalcFields(ds); };
    DphPrizn.events.beforeDelete = [this](db::Dataset& ds) { DphPriznBeforeDelete(ds); };

    DphUhr.name = QStringLiteral("DphUhr");
    DphUhr.setDatabase(&database_);
    DphUhr.setTableName(QStringLiteral("DphUhr.DBF"));
    DphUhr.setIndexName(QStringLiteral("DATUM"));
    DphUhr.events.onNewRecord = [this](db::Dataset& ds) { DphUhrNewRecord(ds); };
    DphUhr.events.beforeDelete = [this](db::Dataset& ds) { DphUhrBeforeDelete(ds); };
    DphUhr.events.afterDelete = [this](db::Dataset& ds) { DphUhrAfterDelete(ds); };

    DphPriznCzEu.name = QStringLiteral("DphPriznCzEu");
    DphPriznCzEu.setDatabase(&database_);
    DphPriznCzEu.setTableName(QStringLiteral("DPHCZ_12.DBF"));
    DphPriznCzEu.events.beforePost = [this](db::Dataset& ds) { DphPriznCzEuBeforePost(ds); };

    DphPriznCz15.name = QStringLiteral("DphPriznCz15");
    DphPriznCz15.setDatabase(&database_);
    DphPriznCz15.setTableName(QStringLiteral("DPHCZ_15.DBF"));
    DphPriznCz17.name = QStringLiteral("DphPriznCz17");
    DphPriznCz17.setDatabase(&database_);
    DphPriznCz17.setTableName(QStringLiteral("DPHCZ_17.DBF"));
}

VatRates::~VatRates() { close(); }

void VatRates::open()
{
    QString folder = rateFolder_;
    if (settings.isCzech() && QDir(QDir(folder).filePath(QStringLiteral("CZ"))).exists())
        folder = QDir(folder).filePath(QStringLiteral("CZ"));
    DphVzor.setTableName(QDir(folder).filePath(QStringLiteral("DPHVZOR.DBF")));
    DphVzor.open();
    DphPrizn.open();
    DphUhr.open();
    DphPriznCzEu.open();
    // The later Czech forms bring their own tables; a firm without them has none to open.
    for (db::Table* t : {&DphPriznCz15, &DphPriznCz17}) {
        if (QFileInfo::exists(t->filePath()))
            t->open();
    }
}

void VatRates::close()
{
    for (db::Table* t : {&DphPriznCz17, &DphPriznCz15, &DphPriznCzEu, &DphUhr, &DphPrizn, &DphVzor})
        t->close();
}

QDate VatRates::working() const { return workingDate ? workingDate() : QDate::currentDate(); }

QString VatRates::RateText(const common::Currency& rate) { return rate.toString(); }

bool VatRates::rowValidAt(const db::Dataset& dphVzor, const QDate& date) { return valid(dphVzor, date); }

common::Currency VatRates::rowRate(const db::Dataset& dphVzor) { return rateOf(dphVzor); }

QStringList VatRates::aktualneSadzby(const QDate& date)
{
    QStringList list;
    for (DphVzor.first(); !DphVzor.eof(); DphVzor.next()) {
        if (valid(DphVzor, date)) {
            const QString text = RateText(rateOf(DphVzor));
            if (!list.contains(text))
                list.append(text);
        }
    }
    list.sort();
    return list;
}

bool VatRates::rateRow(const common::Currency& rate)
{
    for (DphVzor.first(); !DphVzor.eof(); DphVzor.next()) {
        if (rateOf(DphVzor) == rate)
            return true;
    }
    return false;
}

bool VatRates::JePlatnaSadzbaDPH(const common::Currency& Sadzba) { return rateRow(Sadzba); }

bool VatRates::JeAktualnaSadzbaDPH(const common::Currency& Sadzba) const
{
    return SL_aktualne_sadzby_DPH.contains(RateText(Sadzba));
}

QString VatRates::VratTypSadzbyDPH(const common::Currency& Sadzba)
{
    if (!rateRow(Sadzba))
        return {};
    return DphVzor.fieldByName(QStringLiteral("TYPSADZBY")).asString();
}

common::Currency VatRates::VratSadzbuTypDPH(const QString& Typ)
{
    const QDate date = working();
    for (DphVzor.first(); !DphVzor.eof(); DphVzor.next()) {
        if (valid(DphVzor, date)
            && DphVzor.fieldByName(QStringLiteral("TYPSADZBY")).asString().trimmed().compare(Typ.trimmed(), Qt::CaseInsensitive) == 0)
            return rateOf(DphVzor);
    }
    return common::Currency();
}

void VatRates::fault(int number, double value)
{
    if (postFault_)
        postFault_(number, value);
}

void VatRates::TestSadzbyDPH(const QDate& TestDatum)
{
    if (!settings.platicDph)
        return;
    const common::Currency basic = common::Currency::FromDouble(settings.sadzbaDph2);
    const common::Currency reduced = common::Currency::FromDouble(settings.sadzbaDph1);
    if (basic == common::Currency()) {
        fault(0, 1);
        throw db::Abort{};
    }
    if (reduced == basic) {
        fault(1, 0);
        throw db::Abort{};
    }
    if (reduced > basic) {
        fault(2, 0);
        throw db::Abort{};
    }
    if (!settings.isCzech())
        return;
    int expBasic = 23, expReduced = 5;
    for (const Statutory& r : kCzechRates) {
        if (TestDatum >= r.from) {
            expBasic = r.basic;
            expReduced = r.reduced;
        }
    }
    if (basic != common::Currency::FromInteger(expBasic))
        fault(3, expBasic);
    else if (reduced != common::Currency::FromInteger(expReduced))
        fault(4, expReduced);
}

bool VatRates::RetLastDphSk(int iR, int iM, int iQ) const
{
    return !settings.isCzech() && iR == 2008 && (iQ == 4 || iM == 12);
}

common::Currency VatRates::RetEurSkkValue(int iD, const common::Currency& cValue)
{
    if (settings.isCzech())
        return cValue;
    db::Table t;
    t.setDatabase(&database_);
    t.setTableName(QStringLiteral("DPHPRIZN.DBF"));
    t.setReadOnly(true);
    t.open();
    const bool found = t.locate(QStringLiteral("CISLO"), db::Value(qint64(iD)));
    const bool last = found && RetLastDphSk(int(t.fieldByName(QStringLiteral("ROK")).asInteger()),
                                            int(t.fieldByName(QStringLiteral("MESIAC")).asInteger()),
                                            int(t.fieldByName(QStringLiteral("STVRTROK")).asInteger()));
    t.close();
    if (!last)
        return cValue;
    return common::Currency::FromDouble(
        common::RoundAmount(0, 0, double(cValue.ToExtended()) * settings.konvKurz));
}

void VatRates::EuroDphPriznanie()
{
    if (!settings.isCzech() && settings.defMena.trimmed().compare(QStringLiteral("EUR"), Qt::CaseInsensitive) == 0) {
        for (int i = 0; i < DphPrizn.fieldCount(); ++i) {
            db::Field& f = DphPrizn.field(i);
            if (f.dataType() == db::FieldType::Float && f.fieldName().compare(QStringLiteral("KOEF"), Qt::CaseInsensitive) != 0) {
                f.displayFormat = QStringLiteral("#,##0.00");
                f.editFormat = QStringLiteral("0.00");
            }
        }
        db::Field& c = DphUhr.fieldByName(QStringLiteral("CIASTKA"));
        c.displayFormat = QStringLiteral("#,##0.00");
        c.editFormat = QStringLiteral("0.00");
        return;
    }
    QStringList whole;
    for (int n = 3; n <= 37; ++n) {
        if (n != 7)
            whole << QStringLiteral("R%1").arg(n, 2, 10, QChar(u'0'));
    }
    whole << QStringLiteral("UHRADIT") << QStringLiteral("ODPOCET") << QStringLiteral("DanPovin")
          << QStringLiteral("NadOdpoc") << QStringLiteral("R01N") << QStringLiteral("R02") << QStringLiteral("R07A");
    for (const QString& name : whole)
        DphPrizn.fieldByName(name).displayFormat = QStringLiteral("#,##0");
    DphUhr.fieldByName(QStringLiteral("CIASTKA")).displayFormat = QStringLiteral("#,##0");
}

// ---------------------------------------------------------------- returns

void VatRates::DphPriznNewRecord(db::Dataset& ds)
{
    db::Query q(&database_, QStringLiteral("SELECT MAX(CISLO) AS M FROM DPHPRIZN"));
    q.open();
    const qint64 max = q.isEmpty() ? 0 : q.fieldByName(QStringLiteral("M")).asInteger();
    q.close();
    ds.fieldByName(QStringLiteral("CISLO")).setAsInteger(max + 1);
}

void VatRates::DphPriznCalcFields(db::Dataset& ds)
{
    const Derived d = derive(ds);
    ds.fieldByName(QStringLiteral("NadOdpoc")).setAsFloat(d.nadOdpoc);
    ds.fieldByName(QStringLiteral("DanPovin")).setAsFloat(d.danPovin);
    const int rok = int(ds.fieldByName(QStringLiteral("ROK")).asInteger());
    // Slovak returns up to 2008 were kept in the currency before the euro.
    const QString mena = (settings.isCzech() || rok > 2008) ? settings.defMena : settings.oldMena;
    ds.fieldByName(QStringLiteral("Mena")).setAsString(mena);
}

double VatRates::paidAmount(int cislo)
{
    db::Query q(&database_, QStringLiteral("SELECT SUM(CIASTKA) AS S FROM DphUhr WHERE CISLOMR = :c AND CIASTKA <> 0"));
    q.setParam(QStringLiteral("c"), db::Value(qint64(cislo)));
    q.open();
    const double paid = q.isEmpty() ? 0 : q.fieldByName(QStringLiteral("S")).asFloat();
    q.close();
    return paid;
}

void VatRates::DphPriznBeforePost(db::Dataset& ds)
{
    const Derived d = derive(ds);
    const double paid = paidAmount(int(ds.fieldByName(QStringLiteral("CISLO")).asInteger()));
    if (d.danPovin > 0) {
        ds.fieldByName(QStringLiteral("UHRADIT")).setAsFloat(d.danPovin - paid);
        ds.fieldByName(QStringLiteral("ODPOCET")).setAsFloat(0);
    } else {
        ds.fieldByName(QStringLiteral("ODPOCET")).setAsFloat(d.nadOdpoc + paid);
    }
}

void VatRates::DphPriznBeforeDelete(db::Dataset& ds)
{
    const int rok = int(ds.fieldByName(QStringLiteral("ROK")).asInteger());
    const int mesiac = int(ds.fieldByName(QStringLiteral("MESIAC")).asInteger());
    const int stvrtrok = int(ds.fieldByName(QStringLiteral("STVRTROK")).asInteger());
    const int cislo = int(ds.fieldByName(QStringLiteral("CISLO")).asInteger());
    if (validacia_) {
        if (rok == 0 && mesiac == 0 && stvrtrok == 0)
            return;
        db::Table t;
        t.setDatabase(&database_);
        t.setTableName(QStringLiteral("DPHPRIZN.DBF"));
        t.setReadOnly(true);
        t.open();
        bool later = false;
        for (t.first(); !t.eof() && !later; t.next()) {
            if (int(t.fieldByName(QStringLiteral("CISLO")).asInteger()) == cislo)
                continue;
            const int r = int(t.fieldByName(QStringLiteral("ROK")).asInteger());
            if (r > rok)
                later = true;
            else if (r == rok)
                later = mesiac < 1 ? t.fieldByName(QStringLiteral("STVRTROK")).asInteger() > stvrtrok
                                   : t.fieldByName(QStringLiteral("MESIAC")).asInteger() > mesiac;
        }
        t.close();
        if (later) {
            dialogs_.MsgError(s("Je možné zmazať len posledné priznanie !"));
            throw db::Abort{};
        }
    }
    const bool wasOpen = DphUhr.active();
    if (!wasOpen)
        DphUhr.open();
    validacia_ = false;
    cascading_ = true;
    try {
        DphUhr.first();
        while (!DphUhr.eof()) {
            const qint64 mr = DphUhr.fieldByName(QStringLiteral("CISLOMR")).asInteger();
            const qint64 odp = DphUhr.fieldByName(QStringLiteral("CISLO_ODP")).asInteger();
            if (mr == cislo || odp == cislo)
                DphUhr.remove();
            else
                DphUhr.next();
        }
    } catch (...) {
        validacia_ = true;
        cascading_ = false;
        throw;
    }
    validacia_ = true;
    cascading_ = false;
    if (!wasOpen)
        DphUhr.close();
}

// ---------------------------------------------------------------- payment rows

void VatRates::DphUhrNewRecord(db::Dataset& ds)
{
    ds.fieldByName(QStringLiteral("CISLOMR")).setAsInteger(DphPrizn.fieldByName(QStringLiteral("CISLO")).asInteger());
    ds.fieldByName(QStringLiteral("DATUM")).setAsDate(today ? today() : QDate::currentDate());
    ds.fieldByName(QStringLiteral("CIASTKA")).setAsFloat(DphPrizn.fieldByName(QStringLiteral("UHRADIT")).asFloat());
}

void VatRates::addToReturn(const QString& field, int cislo, double amount)
{
    db::Query q(&database_, QStringLiteral("UPDATE DPHPRIZN SET %1 = %1 + :Ciastka WHERE CISLO = :Cislo").arg(field));
    q.setParam(QStringLiteral("Ciastka"), db::Value(amount));
    q.setParam(QStringLiteral("Cislo"), db::Value(qint64(cislo)));
    q.execSql();
}

void VatRates::DphUhrBeforeDelete(db::Dataset& ds)
{
    const double ciastka = num(ds, QStringLiteral("CIASTKA"));
    const int cisloOdp = int(ds.fieldByName(QStringLiteral("CISLO_ODP")).asInteger());
    const int cisloMr = int(ds.fieldByName(QStringLiteral("CISLOMR")).asInteger());
    if (cisloOdp != 0) {
        if (validacia_) {
            dialogs_.MsgError(s("Nadmerný odpočet nie je možné zmazať !\nMusíte zmeniť riadok 36 v priznaní."));
            throw db::Abort{};
        }
        const common::Currency back = RetEurSkkValue(cisloOdp, common::Currency::FromDouble(ciastka));
        addToReturn(QStringLiteral("ODPOCET"), cisloOdp, double(back.ToExtended()));
    }
    if (ciastka != 0) {
        if (DphPrizn.fieldByName(QStringLiteral("NadOdpoc")).asFloat() > 0)
            addToReturn(QStringLiteral("ODPOCET"), cisloMr, -ciastka);
        else
            addToReturn(QStringLiteral("UHRADIT"), cisloMr, ciastka);
    }
}

void VatRates::DphUhrAfterDelete(db::Dataset&)
{
    // While the return itself is being deleted it refreshes on its own.
    if (DphPrizn.active() && !cascading_ && DphPrizn.state() == db::DsState::Browse)
        DphPrizn.refresh();
}

// ---------------------------------------------------------------- Czech EU rows

void VatRates::DphPriznCzEuBeforePost(db::Dataset& ds)
{
    const QString rowText = ds.fieldByName(QStringLiteral("ROW")).asString().trimmed();
    if (rowText.isEmpty())
        return;
    const int n = rowText.toInt();
    auto roundField = [&](const QString& name, quint8 decimals, quint8 mode) {
        db::Field& f = ds.fieldByName(name);
        if (!f.isNull())
            f.setAsFloat(common::RoundAmount(decimals, mode, f.asFloat()));
    };
    if (n == 550 || n == 560)
        roundField(QStringLiteral("COL1"), 4, 0);
    else
        roundField(QStringLiteral("COL1"), 0, 2);
    for (const char* col : {"COL2", "COL3", "COL4"})
        roundField(QString::fromLatin1(col), 0, 2);
}

}  // namespace data
