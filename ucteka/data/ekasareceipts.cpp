#include "ucteka/data/ekasareceipts.h"

#include "db/value.h"

namespace data {

EKasaReceipts::EKasaReceipts(db::Database& database, Context context)
    : t_eKasa(&database, QStringLiteral("eKasa.dbf")), context_(std::move(context))
{
    t_eKasa.name = QStringLiteral("t_eKasa");
    t_eKasa.events.onNewRecord = [this](db::Dataset& ds) { t_eKasaNewRecord(ds); };
    t_eKasa.events.afterScroll = [this](db::Dataset& ds) { t_eKasaAfterScroll(ds); };
    t_eKasa.events.afterOpen = [](db::Dataset& ds) {
        const struct {
            const char* field;
            const char* label;
        } labels[] = {
            {"POVOD", "Pôvod"},          {"ZDROJ", "Zdroj"},         {"CIASTKA", "Čiastka"},
            {"UID", "UID / OKP"},        {"UID_STORNO", "Storno UID"}, {"TYP_EKASY", "Typ eKasy"},
            {"EMAIL", "e-mail"},         {"PARAGON", "Paragón"},     {"CUSTOMERID", "Id.zák."},
            {"CUSTOMER", "Zákazník"},    {"CISFA", "Číslo faktúry"}, {"STATE", "Stav"},
        };
        for (const auto& l : labels)
            ds[QString::fromLatin1(l.field)].displayLabel = QString::fromUtf8(l.label);
        ds[QStringLiteral("CIASTKA")].displayFormat = QStringLiteral("###,##0.00;; ");
    };
}

void EKasaReceipts::open() { t_eKasa.open(); }

void EKasaReceipts::close() { t_eKasa.close(); }

void EKasaReceipts::t_eKasaNewRecord(db::Dataset& ds)
{
    ds[QStringLiteral("ID")].setAsInteger(context_.VratIncID(QStringLiteral("ID_EKASA")));
    ds[QStringLiteral("ID_ZARADIL")].setAsInteger(context_.currentUser ? context_.currentUser() : 0);
    ds[QStringLiteral("DAT_ZARAD")].setAsDate(context_.today ? context_.today() : QDate::currentDate());
}

void EKasaReceipts::t_eKasaAfterScroll(db::Dataset&)
{
    if (context_.AktualizujStatusLine)
        context_.AktualizujStatusLine();
}

void EKasaReceipts::ZapisUID(const QString& pomUID, int stav)
{
    if (stav <= 1 && (pomUID.isEmpty() || pomUID == t_eKasa[QStringLiteral("UID")].asString()))
        return;
    if (t_eKasa.state() != db::DsState::Edit && t_eKasa.state() != db::DsState::Insert)
        t_eKasa.edit();
    if (!pomUID.isEmpty())
        t_eKasa[QStringLiteral("UID")].setAsString(pomUID);
    if (stav > 1)
        t_eKasa[QStringLiteral("STATE")].setAsInteger(stav);
    t_eKasa.post();
}

QString EKasaReceipts::VratEKasaUID(qint64 ID)
{
    if (!t_eKasa.locate(QStringLiteral("ID"), db::Value(ID)))
        return QString();
    return t_eKasa[QStringLiteral("UID")].asString();
}

}  // namespace data
