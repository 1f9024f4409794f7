#include "reportfunctions.h"

#include "common/rounding.h"

#include <cmath>

namespace outputs {

QString VypocetMyFunc(const QString& Nazov, const QString& Hodnota, const EuroRateAt& rateAt, bool developerMode)
{
    try {
        if (Nazov.toUpper().startsWith(QStringLiteral("DajInfoKurzEura").toUpper())) {
            const QDate date = QDate::fromString(Hodnota.trimmed(), QStringLiteral("d.M.yyyy"));
            const std::optional<EuroRate> r = date.isValid() && rateAt ? rateAt(date) : std::nullopt;
            if (!r || r->units == 0)
                return QStringLiteral("0");
            return QString::asprintf("%.4f", r->rate / r->units).replace(QLatin1Char('.'), QLatin1Char(','));
        }
        return developerMode ? QStringLiteral("neznama funkcia") : QString();
    } catch (...) {
        return {};
    }
}

void ZistiJednotkovuCenu(const UnitPriceInput& in, const std::vector<UnitConversion>& MJKonver,
                         common::Currency6& Koef_Prevod, double& Jednot_Cena)
{
    const int d = in.Zaokruh != 0 ? in.Zaokruh + 1 : in.SKDESMIEST + 1;
    const double pocBal = in.PocBal.ToDouble();
    if (in.MJ_Bal == in.MJ_Jedn) {
        Koef_Prevod = common::Currency6::FromDouble(in.JednPocMJ.ToDouble() * (pocBal != 0 ? 1 / pocBal : 0));
    } else {
        std::optional<double> c;
        for (const UnitConversion& row : MJKonver) {
            if (row.MJ1 == in.MJ_Bal && row.JEDNMJ == in.MJ_Jedn && row.POCJEDNMJ != 0) {
                c = std::round(row.POCMJ1) / row.POCJEDNMJ;
                break;
            }
            if (row.JEDNMJ == in.MJ_Bal && row.MJ1 == in.MJ_Jedn && row.POCMJ1 != 0) {
                c = std::round(row.POCJEDNMJ) / row.POCMJ1;
                break;
            }
        }
        if (!c) {
            Jednot_Cena = 0;
            return;
        }
        Koef_Prevod = common::Currency6::FromDouble(in.JednPocMJ.ToDouble() * (pocBal != 0 ? *c / pocBal : 0));
    }
    double price = Koef_Prevod.ToDouble() * in.CenaMJ.ToDouble();
    if (!in.homeIsNewCurrency)
        price = common::RoundAmount(quint8(in.Zaokruh), 0, price);
    const double scale = std::pow(10.0, d);
    Jednot_Cena = std::trunc(price * scale + (price >= 0 ? 1e-9 : -1e-9)) / scale;
}

}  // namespace outputs
