#include "firmvatregistrations.h"

#include "db/dberror.h"

#include <utility>

namespace data {

FirmVatRegistrations::FirmVatRegistrations(db::Database& database, ui::IUserDialogs& dialogs, Hooks hooks)
    : FirICDPH(&database, QStringLiteral("FirICDPH.DBF")), dialogs_(dialogs), hooks_(std::move(hooks))
{
    FirICDPH.name = QStringLiteral("FirICDPH");
    FirICDPH.events.beforePost = [this](db::Dataset& ds) { FirICDPHBeforePost(ds); };
}

void FirmVatRegistrations::open()
{
    FirICDPH.open();
}

void FirmVatRegistrations::close()
{
    FirICDPH.close();
}

void FirmVatRegistrations::fail(db::Field& focus, const QString& text)
{
    dialogs_.MessageDlgEx(text, ui::MsgDlgType::Error, {ui::MsgDlgBtn::OK});
    if (focus.focusControl)
        focus.focusControl();
    throw db::Abort{};
}

void FirmVatRegistrations::FirICDPHBeforePost(db::Dataset& ds)
{
    db::Field& icDph = ds[QStringLiteral("IC_DPH")];
    db::Field& kodStat = ds[QStringLiteral("KODSTAT")];
    db::Field& mena = ds[QStringLiteral("MENA")];

    if (icDph.asString().trimmed().isEmpty())
        fail(icDph, QStringLiteral("IČ DPH musí byť vyplnené."));

    const QString state = kodStat.asString().trimmed().toUpper();
    if (state.isEmpty())
        fail(kodStat, QStringLiteral("Kód štátu musí byť vyplnený."));
    kodStat.setAsString(state);
    if (hooks_.stateKnown && !hooks_.stateKnown(state))
        fail(kodStat, QStringLiteral("Neplatný kód štátu."));

    const QString currency = mena.asString().trimmed().toUpper();
    if (currency.isEmpty())
        fail(mena, QStringLiteral("Mena musí byť vyplnená."));
    mena.setAsString(currency);
    const QString home = hooks_.homeCurrency ? hooks_.homeCurrency().trimmed().toUpper() : QString();
    if (currency != home && hooks_.currencyKnown && !hooks_.currencyKnown(currency) && hooks_.activeFormName
        && hooks_.activeFormName() == QLatin1String("CicDPHeuForm"))
        fail(mena, QStringLiteral("Neplatný kód meny."));
}

}  // namespace data
