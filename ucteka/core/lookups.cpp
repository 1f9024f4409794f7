#include "ucteka/core/lookups.h"

#include "ucteka/core/dmspol.h"
#include "ucteka/core/textroutines.h"
#include "ucteka/core/textutils.h"
#include "ui/iuserdialogs.h"

#include "db/dataset.h"
#include "db/field.h"
#include "db/table.h"

#include <cstdlib>

namespace core {

namespace {

// A cursor of its own over the shared country table: the codebook window that may show
// Staty keeps its position, and a closed Staty stays closed.
bool findState(TDMSpol& dmSpol, const QString& field, const QString& value, db::Table& states)
{
    if (value.isEmpty())
        return false;
    states.setDatabase(&dmSpol.database());
    states.setTableName(dmSpol.Staty.tableName());
    states.setReadOnly(true);
    states.open();
    return states.locate(field, db::Value(value));
}

bool findAddress(db::Dataset& addresses, const QString& companyId)
{
    const QString id = companyId.trimmed();
    return !id.isEmpty() && addresses.locate(QStringLiteral("ICO"), db::Value(id));
}

QString text(const db::Dataset& ds, const char* field)
{
    return ds.fieldByName(QString::fromLatin1(field)).asString().trimmed();
}

// The setting trimmed, or "x" over the whole width of its field when it is empty, so that
// the id keeps its layout.
QString settingOrFill(const db::Dataset& ds, const char* field)
{
    const db::Field& f = ds.fieldByName(QString::fromLatin1(field));
    const QString value = f.asString().trimmed();
    return value.isEmpty() ? QString(f.size(), u'x') : value;
}

}  // namespace

bool IsEuCountry(TDMSpol& dmSpol, const QString& countryCode)
{
    db::Table states;
    return findState(dmSpol, QStringLiteral("KOD"), countryCode.trimmed(), states)
           && states.fieldByName(QStringLiteral("EU")).asBoolean();
}

QString CountryCodeByName(TDMSpol& dmSpol, const QString& countryName)
{
    db::Table states;
    if (!findState(dmSpol, QStringLiteral("POPIS"), countryName, states))
        return {};
    return states.fieldByName(QStringLiteral("KOD")).asString();
}

bool IsPersonWithoutVatIds(db::Dataset& addresses, const QString& companyId)
{
    if (!findAddress(addresses, companyId))
        return false;
    return addresses.fieldByName(QStringLiteral("FYZOSOB")).asBoolean() && text(addresses, "DIC").isEmpty()
           && text(addresses, "IC_DPH").isEmpty();
}

bool HasVatId(db::Dataset& addresses, const QString& companyId, bool czechVariant)
{
    if (!findAddress(addresses, companyId))
        return false;
    return !RemoveSpaces(text(addresses, czechVariant ? "DIC" : "IC_DPH")).isEmpty();
}

QString IntrastatFileId(const db::Dataset& stockSettings, int number, bool czechVariant)
{
    if (!czechVariant)
        return {};
    return settingOrFill(stockSettings, "INTR_ID") + QString::number(number).right(1)
           + settingOrFill(stockSettings, "INTR_KOD")
           + IntToPaddedText(stockSettings.fieldByName(QStringLiteral("INTR_CISLO")).asInteger(), 3, u'0');
}

QString DefaultServiceAccessCode(const QString& versionText, const QString& word, int buildNumber)
{
    return versionText + word + QString::number(buildNumber);
}

bool IsServiceAccessCode(const QString& typed, bool developerMode, const QString& serviceAccessCode)
{
    return developerMode && !serviceAccessCode.isEmpty() && typed == serviceAccessCode;
}

void ShowErrorAndHalt(ui::IUserDialogs& dialogs, const QString& text, const std::function<void()>& halt)
{
    dialogs.MessageDlgEx(text, ui::MsgDlgType::Error, {ui::MsgDlgBtn::OK});
    if (halt)
        halt();
    else
        std::exit(1);
}

}  // namespace core
