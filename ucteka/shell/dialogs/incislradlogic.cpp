#include "incislradlogic.h"

#include "ucteka/data/numberseries.h"

#include "db/dberror.h"
#include "ui/iuserdialogs.h"

#include <utility>

namespace shell {

namespace {

bool editing(const db::Dataset& ds)
{
    return ds.state() == db::DsState::Edit || ds.state() == db::DsState::Insert;
}

}  // namespace

InCislRadLogic::InCislRadLogic(data::NumberSeries& series, ui::IUserDialogs& dialogs)
    : series_(series), dialogs_(dialogs)
{
}

QString InCislRadLogic::captionSuffix(const QString& kind)
{
    static const std::pair<const char*, const char*> suffixes[] = {
        {"UDPP", " - príjmové pokladničné doklady"},
        {"UDPV", " - výdajové pokladničné doklady"},
        {"PDPP", " - príjmové pokladničné doklady"},
        {"PDPV", " - výdajové pokladničné doklady"},
        {"UDI", " - interné doklady"},
        {"PDI", " - interné doklady"},
        {"FVX", " - predfaktúry vydané"},
        {"FV", " - faktúry vydané"},
        {"PVX", " - predfaktúry prijaté"},
        {"FP", " - faktúry prijaté"},
        {"PH", " - ostatné pohľadávky"},
        {"ZV", " - ostatné záväzky"},
        {"ZK", " - zákazky"},
        {"OP", " - objednávky prijaté"},
        {"OV", " - objednávky vydané"},
        {"ZP", " - zápočty"},
        {"SV", " - výdaje zo skladu"},
        {"SP", " - skladové príjemky"},
        {"MV", " - evidenčné čislo karty majetku"},
        {"MD", " - evidenčné čislo karty drobného majetku"},
    };
    for (const auto& [code, text] : suffixes) {
        if (kind == QLatin1String(code))
            return QString::fromUtf8(text);
    }
    return QString();
}

bool InCislRadLogic::isDoubleEntryCashKind(const QString& kind)
{
    return kind == QLatin1String("UDPP") || kind == QLatin1String("UDPV");
}

bool InCislRadLogic::isSingleEntryCashKind(const QString& kind)
{
    return kind == QLatin1String("PDPP") || kind == QLatin1String("PDPV");
}

bool InCislRadLogic::accountPanelShown(const QString& kind, bool nastav, bool singleEntry)
{
    if (!nastav)
        return false;
    return isDoubleEntryCashKind(kind) || (isSingleEntryCashKind(kind) && singleEntry);
}

QStringList InCislRadLogic::regimesAtCreation(bool platcaDphEU)
{
    QStringList list{QString::fromUtf8(RezimTuzemsky)};
    if (platcaDphEU)
        list << QString::fromUtf8(RezimInyStatEU);
    return list;
}

QString InCislRadLogic::specifikOf(const QString& regime)
{
    if (regime == QString::fromUtf8(RezimInyStatEU))
        return QStringLiteral("rDPH=1");
    if (regime == QString::fromUtf8(RezimOssMoss))
        return QStringLiteral("rDPH=2");
    return QString();
}

bool InCislRadLogic::show(QStringList& regimes, bool platcaDphMoss)
{
    const QString kind = series_.AgendaCisRad;
    bool regimePanel = false;
    if (!isIssuedInvoiceKind(kind)) {
        // Only the invoices keep the specifik their caller set.
        if (kind != QLatin1String("PVX") && kind != QLatin1String("FP"))
            series_.AgendaCisRadSpecif.clear();
    } else {
        if (platcaDphMoss && !regimes.contains(QString::fromUtf8(RezimOssMoss)))
            regimes << QString::fromUtf8(RezimOssMoss);
        regimePanel = regimes.size() >= 2;
        if (!regimePanel)
            series_.AgendaCisRadSpecif.clear();
    }

    series_.CislRad.refresh();
    series_.NajdiAktivCislRad();
    OldPref = series_.AktPrefixCisRad;
    OldCis = series_.AktPrefixCisRad + series_.AktCisloCisRad;
    ZmenaRadu = false;
    ZmenaCisla = false;
    series_.CisRadValid = true;
    return regimePanel;
}

void InCislRadLogic::changeRegime(const QString& regime)
{
    series_.AgendaCisRadSpecif = specifikOf(regime);
    series_.SetFilterCislRady(series_.AgendaCisRadSpecif);
}

bool InCislRadLogic::closeQuery(bool ok)
{
    db::Table& t = series_.CislRad;
    if (editing(t)) {
        if (ok) {
            try {
                t.post();
            } catch (const db::Abort&) {
                // The row check said why; the row stays for the user to correct.
                return false;
            }
        } else {
            t.cancel();
        }
    }
    if (!ok) {
        t.cancel();
        ZmenaRadu = false;
        ZmenaCisla = false;
        return true;
    }
    if (t.isEmpty() && !editing(t)) {
        dialogs_.MessageDlgEx(QString::fromUtf8(NoSeriesText), ui::MsgDlgType::Error, {ui::MsgDlgBtn::OK});
        return false;
    }
    const QString prefix = t[QStringLiteral("PREFIX")].asString();
    ZmenaRadu = prefix != OldPref;
    ZmenaCisla = prefix + t[QStringLiteral("PORCISLO")].asString() != OldCis;
    return true;
}

void InCislRadLogic::closed() { series_.CisRadValid = false; }

bool InCislRadLogic::activate() { return series_.NastavAktivCislRad(); }

}  // namespace shell
