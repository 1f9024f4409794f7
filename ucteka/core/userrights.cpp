#include "ucteka/core/userrights.h"

#include "db/dataset.h"
#include "ui/iuserdialogs.h"

UserRights::UserRights(ui::IUserDialogs& dialogs) : dialogs_(dialogs) {}

void UserRights::showNotAllowed()
{
    dialogs_.MessageDlgEx(QString::fromUtf8(kNotAllowed), ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK});
}

bool UserRights::hasRow(const QString& code, int* value)
{
    if (value)
        *value = 0;
    if (!pravUziv_ || !pravUziv_->active())
        return false;
    // Codes are stored in the catalogue's mixed case; they compare without case.
    if (!pravUziv_->locate(QStringLiteral("TYPPRAVO"), db::Value(code.toUpper()), db::LocateCaseInsensitive))
        return false;
    if (value)
        *value = int(pravUziv_->fieldByName(QStringLiteral("HODNOTA")).asInteger());
    return true;
}

bool UserRights::HasRights(const QStringList& codes, bool message)
{
    if (bypass())
        return true;
    bool result = true;
    for (const QString& code : codes) {
        if (!hasRow(code, nullptr)) {
            result = false;
            break;
        }
    }
    if (message && !result)
        showNotAllowed();
    return result;
}

bool UserRights::HasAgendaRight(TTypAgendy agenda, const QString& operation)
{
    if (bypass())
        return true;
    return HasRights({AgendaCode(agenda).toUpper() + QLatin1Char('_') + operation.toUpper()}, true);
}

bool UserRights::HasAgendaRightsEx(TTypAgendy agenda, const QStringList& codes, bool message)
{
    if (bypass())
        return true;
    bool result = HasRights(codes, false);
    if (!result && !codes.isEmpty()) {
        if (const TAgPristup* e = agendaEntry(AgendaCode(agenda))) {
            const QStringList list = e->Vynimka.isEmpty() ? QStringList() : e->Vynimka.split(QLatin1Char(','));
            if (list.size() == 1) {
                result = list.first().compare(codes.first(), Qt::CaseInsensitive) == 0;
            } else if (list.size() > 1) {
                result = true;
                for (const QString& c : codes)
                    if (!list.contains(c, Qt::CaseInsensitive)) {
                        result = false;
                        break;
                    }
            }
        }
    }
    if (message && !result)
        showNotAllowed();
    return result;
}

int UserRights::RightValue(const QString& code)
{
    int v = 0;
    hasRow(code, &v);
    return v;
}

int UserRights::RightLevel(const QString& code)
{
    if (bypass())
        return 1;
    return RightValue(code);
}

QString UserRights::AgendaCode(TTypAgendy agenda)
{
    switch (agenda) {
    case agPD: return QStringLiteral("PD");
    case agUD: return QStringLiteral("UD");
    case agAD: return QStringLiteral("AD");
    case agFV: return QStringLiteral("FV");
    case agFP: return QStringLiteral("FP");
    case agPH: return QStringLiteral("PH");
    case agZV: return QStringLiteral("ZV");
    case agOP: return QStringLiteral("OP");
    case agOV: return QStringLiteral("OV");
    case agZK: return QStringLiteral("ZK");
    case agMV: return QStringLiteral("MV");
    case agMD: return QStringLiteral("MD");
    case agCE: return QStringLiteral("CE");
    case agKJ: return QStringLiteral("KJ");
    case agSK: return QStringLiteral("SK");
    case agSP: return QStringLiteral("SP");
    case agNpOp: return QStringLiteral("NPOP");
    case agObnov: return QStringLiteral("UDR_OBN");
    case agZal: return QStringLiteral("UDR_ZAL");
    case agAnl: return QStringLiteral("ANL");
    case agBP: return QStringLiteral("BP");
    case agBV: return QStringLiteral("BV");
    case agPokl: return QStringLiteral("POKL");
    case agKT: return QStringLiteral("KT");
    case agGenFa: return QStringLiteral("GENFA");
    case agZapoc: return QStringLiteral("ZAPOC");
    case agNast: return QStringLiteral("NAST");
    case agSKL: return QStringLiteral("SKL");
    case agUDR: return QStringLiteral("UDR");
    default: return {};
    }
}

const TAgPristup* UserRights::agendaEntry(const QString& code) const
{
    const auto it = agPristupSL_.find(code.toUpper());
    return it == agPristupSL_.end() ? nullptr : &it->second;
}

bool UserRights::SetAgendaAccess(TTypAgendy agenda, bool open)
{
    if (bypass())
        return true;
    const QString code = AgendaCode(agenda);
    if (code.isEmpty())
        return true;
    const bool result = open ? HasRights({code}, false) : false;
    const auto it = agPristupSL_.find(code.toUpper());
    if (it != agPristupSL_.end()) {
        if (open) {
            it->second.Aktivny = true;
        } else {
            it->second.Aktivny = false;
            it->second.Pravo.clear();
            it->second.Vynimka.clear();
        }
    } else if (open && result) {
        TAgPristup e;
        e.TypAgendy = agenda;
        e.Aktivny = true;
        e.Pravo = code;
        agPristupSL_.emplace(code.toUpper(), e);
    }
    return result;
}

void UserRights::SetAgendaExceptions(TTypAgendy agenda, const QStringList& codes)
{
    if (!inForce_ || aktualIdUziv_ == 1)
        return;
    const QString code = AgendaCode(agenda);
    const auto it = agPristupSL_.find(code.toUpper());
    if (it != agPristupSL_.end()) {
        it->second.Vynimka = codes.join(QLatin1Char(','));
        return;
    }
    TAgPristup e;
    e.TypAgendy = agenda;
    e.Vynimka = codes.join(QLatin1Char(','));
    agPristupSL_.emplace(code.toUpper(), e);
}

void UserRights::ClearAgendaExceptions(const std::vector<TTypAgendy>& agendas)
{
    if (!inForce_ || aktualIdUziv_ == 1)
        return;
    for (TTypAgendy a : agendas) {
        const auto it = agPristupSL_.find(AgendaCode(a).toUpper());
        if (it != agPristupSL_.end())
            it->second.Vynimka.clear();
    }
}

void UserRights::GrantAgendaEditException(TTypAgendy agenda)
{
    if (!inForce_ || aktualIdUziv_ == 1)
        return;
    const QString x = AgendaCode(agenda);
    if (openingMode_ == 0) {
        SetAgendaExceptions(agenda, {x + QStringLiteral("_Edit")});
    } else if (openingMode_ == 4) {
        SetAgendaExceptions(agenda, {x + QStringLiteral("_Ins"), x + QStringLiteral("_Edit")});
    } else {
        ClearAgendaExceptions({agenda});
        openingMode_ = 5;
    }
}

QString UserRights::StockRightsFilter(TTypAgendy agenda)
{
    if (!inForce_ || aktualIdUziv_ == 1)
        return {};
    if (agenda != agSP && agenda != agSKed)
        return {};
    const QString w = QString::number(warehouse_ ? warehouse_() : 0).rightJustified(3, QLatin1Char('0'));
    const QString f = agenda == agSP ? QStringLiteral("scislo") : QStringLiteral("scislopoh");
    const bool receipts = HasRights({QStringLiteral("SP_Z_SP")}, false);
    const bool issues = HasRights({QStringLiteral("SP_Z_SV")}, false);
    if (receipts && issues)
        return {};
    QString filter;
    if (!receipts)
        filter = f + QStringLiteral(" >= '") + w + QStringLiteral("R'");
    if (!issues) {
        if (!filter.isEmpty())
            filter += QStringLiteral(" and ");
        filter += f + QStringLiteral(" < '") + w + QStringLiteral("V'");
    }
    return filter;
}

bool UserRights::CheckAddressEditRight(AddressFieldLook& look, bool& readOnly)
{
    const bool ok = HasAgendaRightsEx(agAD, {QStringLiteral("AD_INS"), QStringLiteral("AD_EDIT")}, false);
    look = ok ? AddressFieldLook::Window : AddressFieldLook::ButtonFace;
    readOnly = !ok;
    return ok;
}

void UserRights::UpdateDeniedColor(int screenBitsPerPixel)
{
    deniedColor_ = screenBitsPerPixel < 16 ? 0x000000 : 0x808080;
}
