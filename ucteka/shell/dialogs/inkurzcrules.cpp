#include "inkurzcrules.h"

#include "db/database.h"
#include "db/query.h"
#include "db/table.h"
#include "ui/iuserdialogs.h"

namespace shell {

InKurzCRules::InKurzCRules(db::Table& kurzyCel, db::Database& database, ui::IUserDialogs& dialogs)
    : table_(kurzyCel), database_(database), dialogs_(dialogs)
{
}

bool InKurzCRules::exists(const QDate& datum, const QString& mena)
{
    db::Query q(&database_, QStringLiteral("SELECT COUNT(*) N FROM KURZYCEL WHERE (MENA = :Mena) AND (DATUM = :Datum)"));
    q.setParam(QStringLiteral("Mena"), mena);
    q.setParam(QStringLiteral("Datum"), datum);
    q.open();
    return q.fieldByName(QStringLiteral("N")).asInteger() > 0;
}

bool InKurzCRules::save(const QDate& datum, const QString& mena, double kurzZahr, double kurzSk)
{
    auto warn = [this](const char* text) {
        dialogs_.MessageDlgEx(QString::fromUtf8(text), ui::MsgDlgType::Warning, {ui::MsgDlgBtn::OK});
        return false;
    };
    if (kurzZahr == 0 || kurzSk == 0)
        return warn(BadRateText);
    if (!datum.isValid())
        return warn(BadDateText);
    const bool editing = table_.state() == db::DsState::Edit;
    if (!editing && exists(datum, mena))
        return warn(DuplicateText);
    if (!editing)
        table_.append();
    table_[QStringLiteral("DATUM")].setAsDate(datum);
    table_[QStringLiteral("MENA")].setAsString(mena);
    table_[QStringLiteral("KURZ_ZAHR")].setAsFloat(kurzZahr);
    table_[QStringLiteral("KURZ_SK")].setAsFloat(kurzSk);
    table_.post();
    return true;
}

}  // namespace shell
