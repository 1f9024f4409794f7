#include "ucteka/core/vatprompts.h"

#include "common/numberformat.h"
#include "common/rounding.h"
#include "common/vatsettings.h"
#include "db/dataset.h"
#include "db/field.h"
#include "ucteka/core/dateroutines.h"

namespace core {

common::Currency ReducedVatDeduction(ui::IUserDialogs& dialogs, quint8 decimals, double percent,
                                     common::Currency vat)
{
    if (percent == 0) {
        QString answer;
        if (!dialogs.InputMaskedText(QStringLiteral("Znížený nárok na odpočet DPH"),
                                     QStringLiteral("Zadajte percento pre odpočet DPH"), answer, QString(), 0))
            return vat;
        if (answer.isEmpty())
            return vat;
        answer.replace(u'.', u',');
        common::NumberFormat fmt = common::NumberFormat::process();
        fmt.decimalSeparator = u',';
        // A text that is no number leaves the percentage at 0, so the VAT stays whole.
        percent = fmt.parse(answer).value_or(0);
    }
    return common::ReducedVatDeductionForPercent(decimals, percent, vat);
}

bool OfferStoredRate(ui::IUserDialogs& dialogs, const RateLookup& lookup, bool kurzDateOld, QString& dateText,
                     const QString& currency, const QString& bank, double& buy, double& sell)
{
    QDate date;
    if (!TryTextToDateFmt(dateText, QString(), date) || currency.size() != 3)
        return false;
    if (kurzDateOld && !common::VatSettings::process().isCzech())
        date = date.addDays(-1);
    QString found = date.toString(QStringLiteral("d.M.yyyy"));
    const int answer = lookup(found, currency, bank, buy, sell);
    switch (answer) {
    case 0:
        dateText = found;
        return true;
    case 1:
        if (dialogs.MessageDlgEx(QStringLiteral("V číselníku kurzov bol nájdený platný kurz k dátumu %1\rChcete ho prevziať?")
                                     .arg(found),
                                 ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No})
            != ui::ModalResult::Yes)
            return false;
        dateText = found;
        return true;
    case 2:
    case 3:
    case 9:
        dialogs.MessageDlgEx(QStringLiteral("V číselníku kurzov nebol nájdený platný kurz, doporučujeme ho zadať ručne"),
                             ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK});
        return true;
    default:
        return false;
    }
}

void SetMoneyDisplayFormat(db::Dataset& dataset, const QString& format)
{
    const QString fmt = format.isEmpty() ? QStringLiteral("#,##0.00;; ") : format;
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        db::Field& f = dataset.field(i);
        if (f.dataType() == db::FieldType::Float)
            f.displayFormat = fmt;
    }
}

}  // namespace core
