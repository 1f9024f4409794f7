#include "demofirm.h"

#include "programmodules.h"

#include "ucteka/data/dm.h"
#include "ucteka/data/firmeditfields.h"
#include "ucteka/data/firmlist.h"

namespace shell {

namespace {

void set(db::Table& t, const char* field, const QString& value)
{
    if (t.findField(QString::fromLatin1(field)))
        t[QString::fromLatin1(field)].setAsString(value);
}

}  // namespace

int DemoFirm::create(ProgramModules& m)
{
    data::FirmList& firms = *m.firms;
    if (firms.firmCount() > 0)
        return firms.currentFirm();
    const int year = QDate::currentDate().year();
    const bool ok = firms.Pridanie_Novej_Firmy(0, [&](data::FirmEditFields& f) {
        db::Table& t = firms.Firmy;
        t.edit();
        t[QStringLiteral("NAZOV")].setAsString(QString::fromUtf8("Tatranská obchodná s.r.o."));
        t[QStringLiteral("UCROK")].setAsInteger(year);
        t.post();
        f.menaDat = QStringLiteral("EUR");
        f.Ucto_Typ = QStringLiteral("P");
        data::FirmEditRules::calendarYear(year, f.DatumUctOD, f.DatumUctDO);
        return true;
    });
    if (!ok)
        return 0;
    const int number = firms.currentFirm();
    m.opening->firOption = number;
    if (!m.chooseFirm(true))
        return 0;

    db::Table& n = m.dm->FirNast;
    n.edit();
    set(n, "FIRMA", QString::fromUtf8("Tatranská obchodná s.r.o."));
    set(n, "ULICA", QString::fromUtf8("Hlavná 12"));
    set(n, "MESTO", QString::fromUtf8("Poprad"));
    set(n, "PSC", QStringLiteral("058 01"));
    set(n, "KODSTAT", QStringLiteral("SK"));
    set(n, "ICO", QStringLiteral("36123455"));
    set(n, "DIC", QStringLiteral("2020123456"));
    set(n, "IC_DPH", QStringLiteral("SK2020123456"));
    set(n, "TELEFON", QStringLiteral("+421 52 123 4567"));
    set(n, "EMAIL", QStringLiteral("info@tatranska-obchodna.sk"));
    set(n, "BANKA", QString::fromUtf8("Slovenská sporiteľňa, a.s."));
    set(n, "KODBANKY", QStringLiteral("0900"));
    set(n, "UCET", QStringLiteral("0123456789"));
    set(n, "IBAN", QStringLiteral("SK3109000000000123456789"));
    set(n, "SWIFT", QStringLiteral("GIBASKBX"));
    set(n, "OBCH_REG1", QString::fromUtf8("Obchodný register Okresného súdu Prešov"));
    set(n, "OBCH_REG2", QString::fromUtf8("oddiel Sro, vložka č. 12345/P"));
    if (n.findField(QStringLiteral("PLATICDPH")))
        n[QStringLiteral("PLATICDPH")].setAsBoolean(true);
    if (n.findField(QStringLiteral("SADZBADPH1")))
        n[QStringLiteral("SADZBADPH1")].setAsFloat(19);
    if (n.findField(QStringLiteral("SADZBADPH2")))
        n[QStringLiteral("SADZBADPH2")].setAsFloat(23);
    n.post();
    m.closeFirm();
    return number;
}

}  // namespace shell
