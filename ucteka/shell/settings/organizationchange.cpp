#include "organizationchange.h"

#include "ucteka/shell/formregistry.h"

#include "db/dataset.h"
#include "ui/iuserdialogs.h"

namespace shell {

OrganizationChange::Hooks& OrganizationChange::hooks()
{
    static Hooks h;
    return h;
}

OrganizationChange::OrganizationChange(db::Dataset& firNast, ui::IUserDialogs& dialogs, bool czech,
                                       const QDate& workingDate)
    : firNast_(firNast), dialogs_(dialogs), czech_(czech), workingDate_(workingDate)
{
}

data::TypOrg OrganizationChange::kindOf(bool rozpoct, bool nezisk)
{
    if (rozpoct)
        return data::tRozpoct;
    if (nezisk)
        return data::tNezisk;
    return data::tPodnik;
}

void OrganizationChange::accountsFor(data::TypOrg kind, bool czech, const QDate& workingDate, QString& pokladna,
                                     QString& banka)
{
    // The Czech budget chart moved cash and bank to class 2 "26x/24x" from 2010 on.
    if (kind == data::tRozpoct && czech && workingDate.isValid() && workingDate >= QDate(2010, 1, 1)) {
        pokladna = QStringLiteral("261");
        banka = QStringLiteral("241");
        return;
    }
    pokladna = QStringLiteral("211");
    banka = QStringLiteral("221");
}

QString OrganizationChange::questionKind()
{
    return QString::fromUtf8(
        "Pri zmene typu organizácie sa automaticky zmení štruktúra výkazov. Zmeniť typ organizácie?");
}

QString OrganizationChange::questionChart()
{
    return QString::fromUtf8("Zmeniť účtovnú osnovu podľa typu organizácie?");
}

bool OrganizationChange::change(data::TypOrg present, data::TypOrg wanted)
{
    if (wanted == present)
        return false;
    if (!hooks().replaceDefinitions) {
        dialogs_.MsgInfo(QString::fromUtf8(FormRegistry::NotAvailableText));
        return false;
    }
    const ui::MsgDlgButtons yesNo{ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No};
    if (dialogs_.MessageDlgEx(questionKind(), ui::MsgDlgType::Confirmation, yesNo) != ui::ModalResult::Yes)
        return false;
    const bool replaceChart =
        dialogs_.MessageDlgEx(questionChart(), ui::MsgDlgType::Confirmation, yesNo) == ui::ModalResult::Yes;

    if (firNast_.state() != db::DsState::Edit && firNast_.state() != db::DsState::Insert)
        firNast_.edit();
    firNast_.fieldByName(QStringLiteral("ROZPOCT")).setAsBoolean(wanted == data::tRozpoct);
    firNast_.fieldByName(QStringLiteral("NEZISKORG")).setAsBoolean(wanted == data::tNezisk);
    if (replaceChart) {
        QString pokladna, banka;
        accountsFor(wanted, czech_, workingDate_, pokladna, banka);
        firNast_.fieldByName(QStringLiteral("UCETPOKL")).setAsString(pokladna);
        firNast_.fieldByName(QStringLiteral("UCETBANK")).setAsString(banka);
    }
    hooks().replaceDefinitions(wanted, replaceChart);
    firNast_.post();
    return true;
}

}  // namespace shell
