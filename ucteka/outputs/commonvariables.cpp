#include "ucteka/outputs/commonvariables.h"

#include "common/currency.h"
#include "common/datecfgitem.h"
#include "common/numberformat.h"
#include "common/rounding.h"
#include "ucteka/core/textroutines.h"
#include "ucteka/outputs/frparams.h"

#include "db/dataset.h"

#include <QDateTime>

#include <cmath>

namespace outputs {

namespace {

struct CategoryName {
    const char* slovak;
    const char* czech;
    QString in(bool czechVariant) const { return QString::fromUtf8(czechVariant ? czech : slovak); }
};

constexpr CategoryName kIdentifikacie{"identifikácie firmy", "identifikace firmy"};
constexpr CategoryName kNastavenia{"nastavenia programu", "nastavení programu"};
constexpr CategoryName kEuro{"prechodu na EURO menu", "přechodu na EURO měnu"};
constexpr CategoryName kFilter{"filtra zostavy", "filtru sestavy"};

constexpr double kNoLowerBound = 2.0;
constexpr double kNoUpperBound = 1000000.0;

// Every value here is a plain text, so it is always quoted: a firm name that happens to begin
// with an apostrophe must not pass for a literal and break the template's expression.
FrValue text(const QString& s) { return FrValue::ansi(s); }
FrValue flag(bool on) { return text(on ? QStringLiteral("1") : QStringLiteral("0")); }

const db::Field* fieldOf(const db::Dataset* ds, const char* name)
{
    if (!ds || !ds->active() || ds->isEmpty())
        return nullptr;
    return ds->findField(QString::fromLatin1(name));
}

QString textOf(const db::Dataset* ds, const char* name)
{
    const db::Field* f = fieldOf(ds, name);
    return f ? f->asString() : QString();
}

bool boolOf(const db::Dataset* ds, const char* name)
{
    const db::Field* f = fieldOf(ds, name);
    return f && !f->isNull() && f->asBoolean();
}

QString dateTextOf(const db::Dataset* ds, const char* name)
{
    const db::Field* f = fieldOf(ds, name);
    if (!f || f->isNull())
        return QString();
    return f->asDate().toString(common::TDateCfgItem::shortDateFormat());
}

QDate dateOf(const db::Dataset* ds, const char* name)
{
    const db::Field* f = fieldOf(ds, name);
    return f && !f->isNull() ? f->asDate() : QDate();
}

common::Currency currencyOf(const db::Dataset* ds, const char* name)
{
    const db::Field* f = fieldOf(ds, name);
    return f && !f->isNull() ? common::Currency::FromDouble(f->asFloat()) : common::Currency();
}

QDateTime fromSerial(double serial)
{
    const double days = std::floor(serial);
    const qint64 ms = qint64(std::llround((serial - days) * 86400000.0));
    return QDateTime(common::TDateCfgItem::zeroDate().addDays(qint64(days)), QTime(0, 0)).addMSecs(ms);
}

// Start of a category filled here: in its localised name, emptied and headed again.
void renewCategory(report::VariableList& list, const QString& name)
{
    list.deleteCategory(name);
    list.setValue(QLatin1Char(' ') + name, QString());
}

QString withoutDelimiters(const QString& filter)
{
    return filter.isEmpty() ? QString() : filter.mid(1, filter.size() - 2);
}

void addIdentity(report::VariableList& list, const CommonVariablesInput& in, qint32 IdBanky)
{
    const QString cat = kIdentifikacie.in(in.czech);
    renewCategory(list, cat);
    const db::Dataset* fir = in.FirNast;
    auto add = [&](const char* name, const FrValue& v) { AddFrParam(list, cat, QString::fromUtf8(name), v); };

    add("Obdobie_zac", text(dateTextOf(fir, "UCT_OBD_1")));
    add("Obdobie_kon", text(dateTextOf(fir, "UCT_OBD_2")));
    add("Platca DPH", flag(boolOf(fir, "PLATICDPH")));
    add("Firma", text(textOf(fir, "FIRMA")));
    add("Firma2", text(textOf(fir, "FIRMA2")));
    add("Meno", text(textOf(fir, "MENO")));
    add("Prevadzka", text(textOf(fir, "PREVADZKA")));
    const QString ulica = textOf(fir, "ULICA");
    add("Ulica a cislo", text(ulica));
    QString nazov = ulica;
    const QString cislo = core::SplitLastWord(nazov);
    add("Ulica - nazov", text(nazov));
    add("Ulica - cislo", text(cislo));
    add("Mesto", text(textOf(fir, "MESTO")));
    add("Psc", text(textOf(fir, "PSC")));
    const QString kodStat = textOf(fir, "KODSTAT").trimmed();
    add("Stat", text(kodStat.isEmpty() || !in.countryName ? QString() : in.countryName(kodStat)));
    add("ICO", text(textOf(fir, "ICO")));
    add("IC_DPH", text(textOf(fir, "IC_DPH")));
    add("DIC", text(textOf(fir, "DIC")));
    add("Fax", text(textOf(fir, "FAX")));
    const UserContacts& u = in.user;
    add("Telefon", text(PickUserContact(u.UzTelefon, textOf(fir, "TELEFON"), u.UzPrenosVyst)));
    add("Telefon2", text(PickUserContact(u.UzMobil, textOf(fir, "TELEFON2"), u.UzPrenosVyst)));
    add("Telefon3", text(textOf(fir, "TELEFON3")));
    add("Email", text(PickUserContact(u.UzEmail, textOf(fir, "EMAIL"), u.UzPrenosVyst)));
    add("Obch_reg1", text(textOf(fir, "OBCH_REG1")));
    add("Obch_reg2", text(textOf(fir, "OBCH_REG2")));

    BankRecord bank;
    if (IdBanky > 0) {
        // A missing account leaves whatever the look-up gave, as the look-up leaves it.
        if (in.BankyGetRec)
            in.BankyGetRec(IdBanky, bank);
    } else {
        bank = {textOf(fir, "BANKA"), textOf(fir, "UCET"), textOf(fir, "KODBANKY"), textOf(fir, "IBAN"),
                textOf(fir, "SWIFT")};
    }
    add("Banka", text(bank.Banka));
    add("Ucet", text(bank.Ucet));
    add("KodBanky", text(bank.KodBanky));
    add("IBAN", text(bank.IBAN));
    add("SWIFT", text(bank.SWIFT));
    add("Reg.cislo", text(textOf(fir, "CISPOVOL")));
    const db::Field* typ = fieldOf(fir, "TYPPOVOL");
    add("TypPovol", text(typ && !typ->isNull() ? QString::number(typ->asInteger()) : QString()));
}

void addProgramSettings(report::VariableList& list, const CommonVariablesInput& in)
{
    const QString cat = kNastavenia.in(in.czech);
    renewCategory(list, cat);
    AddFrParam(list, cat, QStringLiteral("SadzbaDPH1"), currencyOf(in.FirNast, "SADZBADPH1"));
    AddFrParam(list, cat, QStringLiteral("SadzbaDPH2"), currencyOf(in.FirNast, "SADZBADPH2"));
    AddFrParam(list, cat, QStringLiteral("CestaKProgramu"), text(in.programFolder));
    const int stav = in.developerMode && in.testMode ? 3 : in.testMode ? 2 : in.developerMode ? 1 : 0;
    AddFrParam(list, cat, QStringLiteral("StavProgramu"), text(QString::number(stav)));
}

void addEuro(report::VariableList& list, const CommonVariablesInput& in, double datumEUR, double ciastka)
{
    const QString datumText = serialDateText(datumEUR);
    double KurzTuz = 1.0, KurzZahr = 1.0;
    if (in.VratInfoKurzEURA)
        in.VratInfoKurzEURA(datumText, KurzTuz, KurzZahr);

    const QString defMena = textOf(in.NastPrg, "DEFMENA").trimmed();
    const QString oldMena = textOf(in.NastPrg, "OLDMENA").trimmed();
    const QString newMena = textOf(in.NastPrg, "NEWMENA").trimmed();
    double koef = 1.0;
    QString dualMena;
    if (defMena != newMena && defMena == oldMena) {
        koef = KurzTuz / KurzZahr;
        dualMena = newMena;
    } else if (defMena == newMena) {
        koef = KurzZahr / KurzTuz;
        dualMena = oldMena;
    }
    // A rate of zero (an unset conversion rate, a damaged rate row) would make the amounts
    // infinite, which no template expression can hold; it counts as no rate.
    if (!std::isfinite(koef) || koef == 0.0)
        koef = 1.0;

    const QDate kurzDatOd = dateOf(in.NastPrg, "KURZDATOD");
    const QDate datum = fromSerial(datumEUR).date();
    const bool fixedRate =
        !in.czech && (defMena == newMena || (kurzDatOd.isValid() && datum.isValid() && datum >= kurzDatOd));
    const common::NumberFormat& nf = common::NumberFormat::process();
    const QString ratePart = QStringLiteral(" :  %1 %2 = %3 %4")
                                 .arg(nf.format(KurzZahr, common::fchFixed, 0), newMena,
                                      nf.format(KurzTuz, common::fchFixed, 4), oldMena);
    QString kurzText;
    if (fixedRate)
        kurzText = QString::fromUtf8(in.czech ? "Konverzní kurz" : "Konverzný kurz") + ratePart;
    else
        kurzText = QStringLiteral("kurz k ") + datumText + ratePart;

    const QString cat = kEuro.in(in.czech);
    renewCategory(list, cat);
    auto add = [&](const char* name, const FrValue& v) { AddFrParam(list, cat, QString::fromUtf8(name), v); };
    add("DualneZobrazenie", flag(boolOf(in.FirNast, "INFOEURO") && !in.czech));
    add("Aktualna_Mena", text(defMena));
    add("Dualna_Mena", text(dualMena));
    add("Kurz_pre_datum", text(datumText));
    add("KurzTuz", FrValue(KurzTuz));
    add("KurzZahr", FrValue(KurzZahr));
    add("DualKurzKoef", FrValue(koef));
    add("DualCiastka", FrValue(common::RoundAmount(2, 0, ciastka / koef)));
    add("DualKurz_text", text(kurzText));
    add("DualCiastka_text",
        text(QString::fromUtf8(in.czech ? "Informativní částka celkem : " : "Informatívna čiastka celkom : ") +
             nf.format(ciastka / koef, common::fchNumber, 2)));
}

void addFilter(report::VariableList& list, const CommonVariablesInput& in)
{
    const QString cat = kFilter.in(in.czech);
    renewCategory(list, cat);
    const ReportRangeState& r = in.range;
    auto add = [&](const char* name, const QString& v) { AddFrParam(list, cat, QString::fromUtf8(name), text(v)); };
    add("Datum OD", r.ZacDatum == kNoLowerBound ? QString() : serialDateTimeText(r.ZacDatum));
    add("Datum DO", r.KonDatum == kNoUpperBound ? QString() : serialDateTimeText(r.KonDatum));
    add("Cislo OD", r.cisloVyber ? r.cisloOd : QString());
    add("Cislo DO", r.cisloVyber ? r.cisloDo : QString());
    add("Filter stredisk", withoutDelimiters(r.FilterStredis));
    add("Filter zakaziek", withoutDelimiters(r.FilterZakazka));
}

}  // namespace

QString serialDateText(double serial)
{
    return fromSerial(serial).date().toString(common::TDateCfgItem::shortDateFormat());
}

QString serialDateTimeText(double serial)
{
    const QDateTime dt = fromSerial(serial);
    QString s = dt.date().toString(common::TDateCfgItem::shortDateFormat());
    if (dt.time() != QTime(0, 0))
        s += QLatin1Char(' ') + dt.time().toString(QStringLiteral("H:mm:ss"));
    return s;
}

QString PickUserContact(const QString& userValue, const QString& firmValue, bool UzPrenosVyst)
{
    if (!UzPrenosVyst || userValue.trimmed().isEmpty())
        return firmValue;
    return userValue;
}

void VlozPremennePreVsetkyZostavy_FR(report::VariableList& list, const CommonVariablesInput& in, double datumEUR,
                                     double ciastka, qint32 IdBanky)
{
    // Templates made in the Slovak variant carry the Slovak names; they go before the Czech
    // categories are made, so that no stale copy is left.
    if (in.czech)
        for (const CategoryName& c : {kIdentifikacie, kNastavenia, kEuro, kFilter})
            list.deleteCategory(c.in(false));
    addIdentity(list, in, IdBanky);
    addProgramSettings(list, in);
    addEuro(list, in, datumEUR, ciastka);
    addFilter(list, in);
}

}  // namespace outputs
