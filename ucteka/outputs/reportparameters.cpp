#include "reportparameters.h"

#include "reportfilters.h"

namespace outputs {

QString serialDateText(double serial)
{
    return QDate(1899, 12, 30).addDays(qint64(serial)).toString(QStringLiteral("dd.MM.yyyy"));
}

void VlozParametrePreVsetkyZostavy(QStringList& params, const FirmParameters& f, const RunRange& r, bool html)
{
    const auto esc = [html](const QString& s) { return UpravParam(s, html); };
    params << (r.ZacDatum == 2 ? QString() : serialDateText(r.ZacDatum));
    params << (r.KonDatum == 1000000 ? QString() : serialDateText(r.KonDatum));
    params << esc(f.FIRMA) << esc(f.FIRMA2) << esc(f.MENO) << esc(f.ULICA) << esc(f.MESTO) << esc(f.PSC)
           << esc(f.ICO) << esc(f.DIC) << esc(f.banka) << esc(f.ucet) << esc(f.kodBanky) << esc(f.FAX)
           << esc(f.TELEFON) << esc(f.TELEFON2) << esc(f.TELEFON3) << esc(f.EMAIL) << esc(f.OBCH_REG1)
           << esc(f.OBCH_REG2);
    params << (r.numberRange ? esc(r.cisloOd) : QString()) << (r.numberRange ? esc(r.cisloDo) : QString());
    params << r.FilterStredis.mid(1, r.FilterStredis.size() - 2) << r.FilterZakazka.mid(1, r.FilterZakazka.size() - 2);
    params << f.IBAN << esc(f.IC_DPH) << f.PREVADZKA << f.SWIFT;
    params << QString::number(f.SADZBADPH1) << QString::number(f.SADZBADPH2);
}

// Numbers as the program formats them: with its decimal comma.
static QString formatted(const char* format, double a, double b = 0)
{
    return QString::asprintf(format, a, b).replace(QLatin1Char('.'), QLatin1Char(','));
}

void VlozParametrePreVsetkyZostavy2(QStringList& params, double ciastka, const EuroParameters& e)
{
    const QString date = e.datumEUR.toString(QStringLiteral("dd.MM.yyyy"));
    double f = 1;
    QString other;
    if (!e.DEFMENA.isEmpty() && e.DEFMENA == e.NEWMENA) {
        f = e.rate != 0 ? e.units / e.rate : 1;
        other = e.OLDMENA;
    } else if (!e.DEFMENA.isEmpty() && e.DEFMENA == e.OLDMENA) {
        f = e.units != 0 ? e.rate / e.units : 1;
        other = e.NEWMENA;
    }
    const double converted = f != 0 ? ciastka / f : 0;
    params << ((e.infoEuro && e.slovak) ? QStringLiteral("1") : QStringLiteral("0"));
    params << date;
    params << formatted("%.4f", e.rate) << formatted("%.4f", e.units) << formatted("%.4f", f);
    params << formatted("%.2f", converted);
    params << other;
    params << QStringLiteral("Informatívna čiastka celkom : ") + formatted("%.2f ", converted);
    params << QStringLiteral("kurz k ") + date + formatted(":  %.0f / %.4f", e.units, e.rate);
    params << e.countryName;
    const QString street = e.street.trimmed();
    const qsizetype blank = street.lastIndexOf(QLatin1Char(' '));
    params << (blank < 0 ? QString() : street.left(blank)) << (blank < 0 ? street : street.mid(blank + 1));
    params << e.DEFMENA;
}

void VlozPrazdneParametre(QStringList& params, int PocetParam)
{
    for (int n = PocetParam + 1; n <= 200; ++n)
        params << QStringLiteral("parameter č.%1").arg(n);
}

}  // namespace outputs
