#include "ucteka/data/eethandoff.h"

#include "ucteka/data/ecomeet.h"
#include "ucteka/data/fiscaldevices.h"

#include "db/value.h"

#include <stdexcept>

namespace data {

namespace {

using common::Currency;

const QString AlreadyHeld = QStringLiteral("Tento doklad už je zaradený v module EET");

Currency money(const db::Field& f) { return Currency::FromDouble(f.asFloat()); }
QString text(const db::Field& f) { return f.asString().trimmed(); }

// Restores the rules flag however the post ends.
class RulesOff {
public:
    explicit RulesOff(bool& flag) : flag_(flag), saved_(flag) { flag_ = false; }
    ~RulesOff() { flag_ = saved_; }
    RulesOff(const RulesOff&) = delete;
    RulesOff& operator=(const RulesOff&) = delete;

private:
    bool& flag_;
    bool saved_;
};

}  // namespace

EetHandoff::EetHandoff(ui::IUserDialogs& dialogs, ui::IFormLauncher& launcher, Context context)
    : dialogs_(dialogs), launcher_(launcher), context_(std::move(context))
{
}

QString EetHandoff::SafeSaleNumber(const QString& text)
{
    QString r = text;
    for (QChar& c : r)
        if (QStringView(u"\\/:*?\"<>|").contains(c))
            c = u'_';
    return r;
}

db::Dataset& EetHandoff::table(const QString& name) const
{
    db::Dataset* ds = context_.dataset ? context_.dataset(name) : nullptr;
    if (!ds || !ds->active())
        throw std::runtime_error(QStringLiteral("Tabuľka %1 nie je otvorená.").arg(name).toStdString());
    return *ds;
}

QDateTime EetHandoff::now() const { return context_.now ? context_.now() : QDateTime::currentDateTime(); }

void EetHandoff::VybavEET(const QString& Agenda, Currency Ciastka)
{
    if (!context_.eetModule || !context_.eetModule())
        return;   // no EET module: nothing can be registered
    if (Agenda == u"FV" || Agenda == u"PH")
        registerDocument(Agenda, Ciastka);
    else if (Agenda == u"PK")
        registerCashBook();
    else if (Agenda == u"SV")
        registerStockIssue();
}

void EetHandoff::registerDocument(const QString& agenda, Currency ciastka)
{
    IEetModule& module = *context_.eetModule();
    TCustomEET& eet = module.EET();
    const bool fv = agenda == u"FV";
    db::Dataset& doc = table(fv ? QStringLiteral("FakVy") : QStringLiteral("OsPoh"));
    const Currency zero;
    const bool payment = ciastka != zero;

    const QString sourceNumber = agenda + text(doc[QStringLiteral("CISLO")]);
    const qint64 docId = doc[QStringLiteral("ID")].asInteger();
    QString saleNumber = sourceNumber;
    qint64 paymentId = 0;
    if (payment) {
        db::Dataset& pay = table(fv ? QStringLiteral("FakVyUhr") : QStringLiteral("OsPohUhr"));
        saleNumber = agenda + text(pay[QStringLiteral("DOKLAD")]);
        paymentId = pay[QStringLiteral("ID_UHR")].asInteger();
    }

    if (eet.ExistVEET(saleNumber, docId, paymentId)) {
        if (payment) {
            dialogs_.MsgInfo(AlreadyHeld);
            return;
        }
        if (dialogs_.MessageDlgEx(AlreadyHeld + QStringLiteral("\n\nZnovu zaradiť doklad do modulu EET ?"),
                                  ui::MsgDlgType::Warning, {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}) !=
            ui::ModalResult::Yes)
            return;
    }
    // A document of total 0 is never registered; its share below would divide by it.
    const Currency celkom = money(doc[QStringLiteral("Celkom")]);
    if (celkom == zero)
        return;

    TUhradaSkForm dialog;
    dialog.ZaradenieDoEET = true;
    dialog.Caption = QStringLiteral("Zaradenie dokladu do modulu EET");
    dialog.PlatRec.total = money(doc[QStringLiteral("Uhradit")]);
    Currency amount = ciastka;
    if (!payment) {
        dialog.PlatRec.card = dialog.PlatRec.total;
        dialog.JePlatbaKartouEET = true;
        if (launcher_.ShowModal(dialog) != ui::ModalResult::OK || dialog.PlatRec.total == zero)
            return;
        amount = dialog.PlatRec.total;
    }

    const EetProfile profile = module.currentProfile();
    if (profile.NEPEETKAR && dialog.PlatRec.total == dialog.PlatRec.card)
        return;
    if (profile.IDR <= 0)
        return;

    eet.ClearTrzba();
    eet.ID_FV = docId;
    eet.POVDOKLAD = sourceNumber;
    eet.ID_UHR = paymentId;
    eet.IdPokl = profile.ZARIZENI;
    eet.PoradCis = saleNumber;
    eet.DatTrzby = now();
    eet.CelkTrzba = amount;
    if (eet.PlatceDPH()) {
        const double share = double(amount.ToExtended() / celkom.ToExtended());
        db::Dataset& vat = table(fv ? QStringLiteral("FakVyDPH") : QStringLiteral("OsPohDPH"));
        context_.NacitajRozpisDPH(doc, vat);
        fillVat(eet, *context_.clDataSetCiastky(), share);
    }
    send(eet);
}

void EetHandoff::registerCashBook()
{
    IEetModule& module = *context_.eetModule();
    TCustomEET& eet = module.EET();
    db::Dataset& rec = table(QStringLiteral("Pokladna"));
    db::Dataset& desks = table(QStringLiteral("ZozPokl"));

    const qint64 desk = rec[QStringLiteral("ID_POKL")].asInteger();
    const QString saleNumber = QStringLiteral("PK") + QString::number(desk).rightJustified(3, u'0') +
                               text(rec[QStringLiteral("DOKLAD")]);
    const qint64 docId = rec[QStringLiteral("ID")].asInteger();
    if (eet.ExistVEET(saleNumber, docId, 0)) {
        dialogs_.MsgInfo(AlreadyHeld);
        return;
    }
    const db::Value tlac = desks.lookup(QStringLiteral("ID_POKL"), {db::Value(desk)}, QStringLiteral("TLAC_F"));
    if (!askPrint(tlac.isNull() ? 0 : int(tlac.toInt())))
        return;

    TUhradaSkForm dialog;
    dialog.ZaradenieDoEET = true;
    dialog.Caption = QStringLiteral("Zaradenie dokladu do modulu EET");
    dialog.cardOptionVisible = false;
    dialog.PlatRec.total = dialog.PlatRec.cash = money(rec[QStringLiteral("Celkom")]);
    if (launcher_.ShowModal(dialog) != ui::ModalResult::OK)
        return;

    const EetProfile profile = module.currentProfile();
    if (profile.IDR <= 0)
        return;
    eet.ClearTrzba();
    eet.ID_PP = docId;
    eet.IdPokl = profile.ZARIZENI;
    eet.PoradCis = saleNumber;
    eet.DatTrzby = now();
    eet.CelkTrzba = money(rec[QStringLiteral("CIASTKA")]);
    if (eet.PlatceDPH()) {
        context_.NacitajRozpisDPH(rec, table(QStringLiteral("tPoklDPH")));
        fillVat(eet, *context_.clDataSetCiastky(), 1.0);
    }
    send(eet);
}

void EetHandoff::registerStockIssue()
{
    db::Dataset& mov = table(QStringLiteral("SkPoh"));
    if (text(mov[QStringLiteral("DRUHPOHYBU")]).isEmpty())
        return;
    if (!askPrint(context_.TlacFiskal ? context_.TlacFiskal() : 0))
        return;
    IEetModule& module = *context_.eetModule();
    TCustomEET& eet = module.EET();

    const QString scislo = text(mov[QStringLiteral("SCISLO")]);
    const QString sourceNumber = QStringLiteral("SV") + scislo;
    const QString saleNumber = QStringLiteral("SV") + SafeSaleNumber(scislo);
    const qint64 docId = mov[QStringLiteral("ID")].asInteger();
    if (eet.ExistVEET(sourceNumber, docId, 0) || eet.ExistVEET(saleNumber, docId, 0)) {
        dialogs_.MsgInfo(AlreadyHeld);
        return;
    }

    TUhradaSkForm dialog;
    dialog.ZaradenieDoEET = true;
    dialog.Caption = QStringLiteral("Zaradenie dokladu do modulu EET");
    dialog.PlatRec.total = dialog.PlatRec.cash = money(mov[QStringLiteral("Celkom")]);
    if (launcher_.ShowModal(dialog) == ui::ModalResult::OK) {
        const EetProfile profile = module.currentProfile();
        const bool whollyByCard = profile.NEPEETKAR && dialog.PlatRec.total == dialog.PlatRec.card;
        if (!whollyByCard && profile.IDR > 0) {
            eet.ClearTrzba();
            eet.ID_SV = docId;
            eet.POVDOKLAD = sourceNumber;
            eet.ID_UHR = 0;
            eet.IdPokl = profile.ZARIZENI;
            eet.PoradCis = saleNumber;
            eet.DatTrzby = now();
            eet.CelkTrzba = money(mov[QStringLiteral("CIASTKA")]) + money(mov[QStringLiteral("DPH")]);
            if (eet.PlatceDPH())
                fillVat(eet, *context_.clDataSetCiastkySK(), 1.0);
            send(eet);
        }
    }

    // Whatever the answer, the issue counts as handed to the fiscal device.
    bool scratch = false;
    RulesOff rulesOff(context_.validacia ? context_.validacia() : scratch);
    mov.edit();
    mov[QStringLiteral("ZAUC_FISK")].setAsBoolean(true);
    if (context_.fiscalDeviceType && IsEKasaDeviceType(context_.fiscalDeviceType()) && context_.currentEKasaId)
        mov[QStringLiteral("ID_EKASA")].setAsInteger(context_.currentEKasaId());
    mov.post();
}

bool EetHandoff::askPrint(int setting)
{
    if (setting == 2)
        return true;
    if (setting == 1)
        return dialogs_.MessageDlgEx(QStringLiteral("Vytlačiť doklad cez EET?"), ui::MsgDlgType::Confirmation,
                                     {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}) == ui::ModalResult::Yes;
    return false;
}

void EetHandoff::fillVat(TCustomEET& eet, db::Dataset& breakdown, double share)
{
    auto part = [share](const db::Field& f) {
        return Currency::FromDouble(static_cast<long double>(f.asFloat()) * share);
    };
    // When several rows have one rate type the last one counts, as the sale has one slot each.
    for (breakdown.first(); !breakdown.eof(); breakdown.next()) {
        const QString type = text(breakdown[QStringLiteral("TypSadzby")]);
        const db::Field& base = breakdown[QStringLiteral("Zaklad")];
        const db::Field& vat = breakdown[QStringLiteral("DPH")];
        if (type == u"A1") {
            eet.ZaklDan1 = part(base);
            eet.Dan1 = part(vat);
        } else if (type == u"B1") {
            eet.ZaklDan2 = part(base);
            eet.Dan2 = part(vat);
        } else if (type == u"B2") {
            eet.ZaklDan3 = part(base);
            eet.Dan3 = part(vat);
        } else if (type == u"O") {
            eet.ZaklNepodlDph = part(base);
        }
    }
    eet.CestSluz = eet.PouzitZboz1 = eet.PouzitZboz2 = eet.PouzitZboz3 = Currency();
}

void EetHandoff::send(TCustomEET& eet)
{
    eet.UrcenoCerpZuct = eet.CerpZuct = Currency();
    const int result = eet.PodejEET();
    const QString report = eet.report().TrimText();
    if (result == TCustomEET::ResultError)
        throw EComEET(report);
    if (result == TCustomEET::ResultInformation)
        dialogs_.MsgInfo(report);
    else if (result == TCustomEET::ResultWarning)
        dialogs_.MsgWarning(report);
}

}  // namespace data
