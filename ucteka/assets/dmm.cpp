#include "ucteka/assets/dmm.h"

#include "ucteka/core/userrights.h"
#include "ucteka/data/dm.h"

#include "db/dberror.h"
#include "ui/iuserdialogs.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace assets {

using common::Currency;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

Currency money(const db::Field& f)
{
    return f.isNull() ? Currency() : Currency::FromDouble(f.asFloat());
}

void setMoney(db::Field& f, Currency c)
{
    f.setAsFloat(c.ToDouble());
}

QString trimmed(const db::Field& f)
{
    return f.asString().trimmed();
}

// Shown lines of the cards left out of the total; the rest is only counted.
constexpr int kShownLeftOut = 30;

}  // namespace

TDMM::TDMM(db::Database& database, ui::IUserDialogs& dialogs, bool& validacia, Context context)
    : Majet(&database, QStringLiteral("Majet.DBF")),
      MajHIST(&database, QStringLiteral("MajHIST.DBF")),
      MajPrerO(&database, QStringLiteral("MajPrerO.DBF")),
      MajTZhod(&database, QStringLiteral("MajTZhod.DBF")),
      MajDanOd(&database, QStringLiteral("MajDanOd.DBF")),
      MajUctOd(&database, QStringLiteral("MajUctOd.DBF")),
      Odpisy(&database, QStringLiteral("ODPISY.DBF")),
      DMajet(&database, QStringLiteral("DMajet.DBF")),
      Ceniny(&database, QStringLiteral("CENINY.DBF")),
      CenPohyb(&database, QStringLiteral("CENPOHYB.DBF")),
      MajetTyp(&database, QStringLiteral("MajetTyp.DBF")),
      Miesta(&database, QStringLiteral("Miesta.dbf")),
      MajSpNad(&database, QStringLiteral("MajSpNad.dbf")),
      MajSpVyr(&database, QStringLiteral("MajSpVyr.dbf")),
      dsMajet(&Majet),
      dsCeniny(&Ceniny),
      database_(database),
      dialogs_(dialogs),
      validacia_(validacia),
      context_(std::move(context))
{
    const std::pair<db::Table*, const char*> names[] = {
        {&Majet, "Majet"},       {&MajHIST, "MajHIST"},   {&MajPrerO, "MajPrerO"}, {&MajTZhod, "MajTZhod"},
        {&MajDanOd, "MajDanOd"}, {&MajUctOd, "MajUctOd"}, {&Odpisy, "Odpisy"},     {&DMajet, "DMajet"},
        {&Ceniny, "Ceniny"},     {&CenPohyb, "CenPohyb"}, {&MajetTyp, "MajetTyp"}, {&Miesta, "Miesta"},
        {&MajSpNad, "MajSpNad"}, {&MajSpVyr, "MajSpVyr"}};
    for (const auto& [t, n] : names)
        t->name = QLatin1String(n);
    for (db::Table* t : {&MajHIST, &MajPrerO, &MajTZhod, &MajDanOd, &MajUctOd})
        t->setIndexName(QStringLiteral("IDMR"));
    Odpisy.setIndexName(QStringLiteral("DRUHSKUP"));
    Ceniny.setIndexName(QStringLiteral("CISLO"));
    CenPohyb.setIndexName(QStringLiteral("CISLOCEN"));
    CenPohyb.setMasterSource(&dsCeniny, QStringLiteral("CISLO"));
    MajetTyp.setIndexName(QStringLiteral("TYP"));
    Miesta.setIndexName(QStringLiteral("STREDMIES"));
    MajSpNad.setIndexName(QStringLiteral("SP_NADOB"));
    MajSpVyr.setIndexName(QStringLiteral("SP_VYRAD"));
    wireMajet();
    wireDMajet();
    wireCeniny();
    wireOdpisy();
}

TDMM::~TDMM()
{
    ZatvorMajet();
}

TDMM::Context TDMM::contextFor(data::TDM& dm, UserRights* rights)
{
    Context c;
    c.czech = dm.isCzech();
    data::TDM* d = &dm;
    auto firNastDate = [d](const char* field) {
        if (!d->FirNast.active())
            return QDate();
        const db::Field* f = d->FirNast.findField(QLatin1String(field));
        return f ? f->asDate() : QDate();
    };
    c.periodStart = [firNastDate] { return firNastDate("UCT_OBD_1"); };
    c.periodEnd = [firNastDate] { return firNastDate("UCT_OBD_2"); };
    c.sortChoice = [d](TTypAgendy a) {
        common::TIntegerCfgItem* item = a == agMD ? d->cfg.cfgIndexDMajet : d->cfg.cfgIndexMajet;
        return item ? int(item->Value()) : 0;
    };
    c.rightsInForce = [d] { return d->cfg.rightsInForce(); };
    if (rights)
        c.hasRight = [rights](const QString& code) { return rights->HasRights({code}, false); };
    c.olderWriteRight = [d](TTypAgendy agenda) {
        return d->Aktual_Id_Uziv < 2
               || d->AktStrPovolenia.contains(QString::number(int(agenda)).rightJustified(3, u' ') + u'2');
    };
    c.nextId = [d](const QString& counter) { return d->numberSeries.VratIncID(counter); };
    c.nextNumber = [d](const QString& agenda, int width) {
        return d->numberSeries.VratIncAktivnejCislRady(agenda, width, QString());
    };
    return c;
}

// ------------------------------------------------------------------ rules of the tables

void TDMM::numberNewCard(db::Dataset& ds, const char* counter, const char* agenda)
{
    // Imports and conversions bring their own numbers.
    if (!validacia_)
        return;
    if (context_.nextId)
        ds[QStringLiteral("ID")].setAsString(QString::number(context_.nextId(QLatin1String(counter))));
    if (context_.nextNumber) {
        db::Field& evid = ds[QStringLiteral("EVIDCISLO")];
        evid.setAsString(context_.nextNumber(QLatin1String(agenda), evid.size()));
    }
}

void TDMM::wireMajet()
{
    Majet.events.onNewRecord = [this](db::Dataset& ds) { numberNewCard(ds, "ID_Majet", "MV"); };
    Majet.events.beforeEdit = [this](db::Dataset&) { checkEditRight(agMV, "MV_EDIT"); };
    Majet.events.beforePost = [this](db::Dataset& ds) {
        // A card never goes to disk with a group the rates do not know.
        if (!rulesRun())
            return;
        const QString skupina = trimmed(ds[QStringLiteral("ODPISSKUP")]);
        const QString druh = trimmed(ds[QStringLiteral("DRUHODPISU")]).toUpper();
        if (skupina.isEmpty() || druh.isEmpty() || druh == u"N")
            return;
        if (!Odpisy.active())
            Odpisy.open();
        if (!locateOdpisy(druh, skupina))
            throw EOdpisError(u("Odpisová skupina %1 pre %2 odpisovanie nie je v tabuľke odpisových sadzieb.")
                                  .arg(skupina, DruhOdpisyText(druh)));
    };
    Majet.events.afterOpen = [this](db::Dataset& ds) {
        for (const char* f : {"ODPISSKUP", "DRUHODPISU", "DATZARA", "DATVYRA", "CENAZARA", "ZVYSCENY", "CENAZOST",
                              "TECHNZHROK", "POCETROKOV", "ROKZVYSEN"})
            ds[QLatin1String(f)].onChange = [this](db::Field& f) { MajetODPISSKUPChange(&f); };
        ds[QStringLiteral("DRUH")].onGetText = [](db::Field& f, QString& text, bool) {
            text = f.isNull() ? QString() : DruhMajetkuText(f.asString());
        };
    };
}

void TDMM::wireDMajet()
{
    DMajet.addCalculatedField(QStringLiteral("Celkom"), db::FieldType::Float);
    DMajet.addCalculatedField(QStringLiteral("PocetJAkt"), db::FieldType::Float);
    DMajet.events.onCalcFields = [](db::Dataset& ds) {
        const double inUse = ds[QStringLiteral("POCETZARA")].asFloat() - ds[QStringLiteral("POCETVYRA")].asFloat();
        ds[QStringLiteral("PocetJAkt")].setAsFloat(inUse);
        const Currency unit = money(ds[QStringLiteral("CENAJ")]);
        ds[QStringLiteral("Celkom")].setAsFloat(Currency::FromDouble(unit * static_cast<long double>(inUse)).ToDouble());
    };
    DMajet.events.beforeEdit = [this](db::Dataset&) { checkEditRight(agMD, "MD_EDIT"); };
    DMajet.events.onNewRecord = [this](db::Dataset& ds) { numberNewCard(ds, "ID_DMajet", "MD"); };
    DMajet.events.afterOpen = [](db::Dataset& ds) {
        db::Field& druh = ds[QStringLiteral("DRUH")];
        druh.onGetText = [](db::Field& f, QString& text, bool) {
            text = f.isNull() ? QString() : DruhMajetkuText(f.asString());
        };
        druh.onSetText = [](db::Field& f, const QString& text) {
            const QString t = text.trimmed();
            f.setAsString(t.startsWith(u'N', Qt::CaseInsensitive) ? QStringLiteral("N") : QStringLiteral("H"));
        };
    };
}

void TDMM::wireCeniny()
{
    Ceniny.addCalculatedField(QStringLiteral("Celkom"), db::FieldType::Float);
    Ceniny.events.onCalcFields = [](db::Dataset& ds) {
        const Currency unit = money(ds[QStringLiteral("CENAJED")]);
        const long double count = ds[QStringLiteral("POCET")].asFloat();
        ds[QStringLiteral("Celkom")].setAsFloat(Currency::FromDouble(unit * count).ToDouble());
    };
    CenPohyb.events.afterOpen = [](db::Dataset& ds) {
        db::Field& druh = ds[QStringLiteral("DRUHPOHYBU")];
        druh.onGetText = [](db::Field& f, QString& text, bool) {
            text = f.isNull() ? QString() : DruhPohybuText(int(f.asInteger()));
        };
        druh.onSetText = [](db::Field& f, const QString& text) {
            f.setAsInteger(text.trimmed().startsWith(u'P', Qt::CaseInsensitive) || text.trimmed() == u"1" ? 1 : -1);
        };
    };
}

void TDMM::wireOdpisy()
{
    Odpisy.events.afterOpen = [](db::Dataset& ds) {
        db::Field& druh = ds[QStringLiteral("DRUH")];
        druh.onGetText = [](db::Field& f, QString& text, bool) { text = DruhOdpisyText(f.asString()); };
        druh.onSetText = [](db::Field& f, const QString& text) { f.setAsString(DruhOdpisyStored(text)); };
    };
    // The rates are read by every asset card: they reach the disk at once.
    Odpisy.events.afterPost = [this](db::Dataset&) { flushAfterWrite(Odpisy); };
    Odpisy.events.afterDelete = [this](db::Dataset&) { flushAfterWrite(Odpisy); };
}

void TDMM::flushAfterWrite(db::Table& t)
{
    t.flush();
}

void TDMM::checkEditRight(TTypAgendy agenda, const char* code)
{
    // Checked also while validation is off: a conversion run must not change what the user
    // may not edit.
    const bool inForce = context_.rightsInForce && context_.rightsInForce();
    bool allowed = true;
    if (inForce)
        allowed = !context_.hasRight || context_.hasRight(QLatin1String(code));
    else
        allowed = !context_.olderWriteRight || context_.olderWriteRight(agenda);
    if (!allowed)
        throw db::Abort{};
}

// ------------------------------------------------------------------ texts

QString TDMM::DruhMajetkuText(const QString& druh)
{
    return druh.trimmed() == u"N" ? u("nehmotný") : u("hmotný");
}

QString TDMM::DruhPohybuText(int druhPohybu)
{
    return druhPohybu == 1 ? u("Príjem") : u("Výdaj");
}

QString TDMM::DruhOdpisyText(const QString& druh)
{
    return druh.trimmed() == u"Z" ? u("zrýchlený") : u("rovnomerný");
}

QString TDMM::DruhOdpisyStored(const QString& text)
{
    return text.startsWith(u'Z', Qt::CaseInsensitive) ? QStringLiteral("Z") : QStringLiteral("R");
}

QString TDMM::indexForChoice(int choice)
{
    return choice == 1 ? QStringLiteral("DATZARA") : QStringLiteral("EVIDCISLO");
}

// ------------------------------------------------------------------ opening

void TDMM::openTable(db::Table& t)
{
    if (!t.active())
        t.open();
}

void TDMM::positionLast(db::Table& t)
{
    t.last();
}

void TDMM::OtvorMajet(const QString& Typ)
{
    beziRocPrevMajet = false;
    const QString typ = Typ.trimmed().toUpper();
    if (typ == u"MV") {
        openTable(Odpisy);
        for (db::Table* t : {&MajHIST, &MajPrerO, &MajTZhod, &MajDanOd, &MajUctOd, &MajetTyp, &MajSpNad, &MajSpVyr})
            openTable(*t);
        if (!Majet.active()) {
            Majet.setIndexName(indexForChoice(context_.sortChoice ? context_.sortChoice(agMV) : 0));
            Majet.open();
            positionLast(Majet);
        }
    } else if (typ == u"MD") {
        if (!DMajet.active()) {
            DMajet.setIndexName(indexForChoice(context_.sortChoice ? context_.sortChoice(agMD) : 0));
            DMajet.open();
            positionLast(DMajet);
        }
    } else if (typ == u"CE") {
        if (!Ceniny.active()) {
            Ceniny.open();
            positionLast(Ceniny);
        }
        openTable(CenPohyb);
    }
}

void TDMM::ZatvorMajet()
{
    for (db::Table* t : {&CenPohyb, &Ceniny, &DMajet, &MajHIST, &MajPrerO, &MajTZhod, &MajDanOd, &MajUctOd, &Majet,
                         &Odpisy, &MajetTyp, &Miesta, &MajSpNad, &MajSpVyr})
        t->close();
}

QDate TDMM::periodStart() const
{
    QDate d = context_.periodStart ? context_.periodStart() : QDate();
    return d.isValid() ? d : QDate(QDate::currentDate().year(), 1, 1);
}

QDate TDMM::periodEnd() const
{
    QDate d = context_.periodEnd ? context_.periodEnd() : QDate();
    return d.isValid() ? d : periodStart().addYears(1).addDays(-1);
}

// ------------------------------------------------------------------ depreciation rule

bool TDMM::locateOdpisy(const QString& druh, const QString& skupina)
{
    Odpisy.setIndexName(QStringLiteral("DRUHSKUP"));
    return Odpisy.findKey({db::Value(druh.toUpper()), db::Value(skupina)});
}

OdpisVstup TDMM::inputFromCard(db::Dataset& card)
{
    OdpisVstup in;
    in.druhOdpisu = trimmed(card[QStringLiteral("DRUHODPISU")]);
    in.skupina = trimmed(card[QStringLiteral("ODPISSKUP")]);
    in.cenaZara = money(card[QStringLiteral("CENAZARA")]);
    in.zvysCeny = money(card[QStringLiteral("ZVYSCENY")]);
    in.cenaZost = money(card[QStringLiteral("CENAZOST")]);
    in.technZhRok = money(card[QStringLiteral("TECHNZHROK")]);
    in.neuplat1R = money(card[QStringLiteral("NEUPLAT_1R")]);
    in.pocetRokov = int(card[QStringLiteral("POCETROKOV")].asInteger());
    in.rokZvysen = int(card[QStringLiteral("ROKZVYSEN")].asInteger());
    in.datZara = card[QStringLiteral("DATZARA")].asDate();
    in.datVyra = card[QStringLiteral("DATVYRA")].asDate();
    in.obdobieOd = periodStart();
    in.obdobieDo = periodEnd();
    in.czech = context_.czech;
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        in.sadzby.sadzba[i] = Odpisy[QStringLiteral("SADZBA") + n].asFloat();
        in.sadzby.cit[i] = int(Odpisy[QStringLiteral("SADZBA") + n + QStringLiteral("CIT")].asInteger());
        in.sadzby.men[i] = int(Odpisy[QStringLiteral("SADZBA") + n + QStringLiteral("MEN")].asInteger());
    }
    return in;
}

void TDMM::MajetODPISSKUPChange(db::Field* /*Sender*/)
{
    if (!rulesRun() || inRule_)
        return;
    db::Table& card = Majet;
    if (card.state() != db::DsState::Edit && card.state() != db::DsState::Insert)
        return;
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(inRule_);

    const QString skupina = trimmed(card[QStringLiteral("ODPISSKUP")]);
    const QString druh = trimmed(card[QStringLiteral("DRUHODPISU")]).toUpper();
    std::optional<OdpisVysledok> result;
    if (!skupina.isEmpty() && !druh.isEmpty() && druh != u"N") {
        if (!Odpisy.active())
            Odpisy.open();
        if (!locateOdpisy(druh, skupina))
            throw EOdpisError(u("Odpisová skupina %1 pre %2 odpisovanie nie je v tabuľke odpisových sadzieb.")
                                  .arg(skupina, DruhOdpisyText(druh)));
        // Computed before anything is written, so a refusal leaves the card as it was.
        result = DepreciationRule::compute(inputFromCard(card));
    }

    db::Field& sadz = card[QStringLiteral("ODPISSADZ")];
    db::Field& rocny = card[QStringLiteral("ROCNYODPIS")];
    sadz.clear();
    rocny.clear();
    if (!result || result->sadzbaIndex == 0)
        return;
    sadz.setAsFloat(result->sadzba);
    card[QStringLiteral("ODPISSADZC")].setAsInteger(result->cit);
    card[QStringLiteral("ODPISSADZM")].setAsInteger(result->men);
    if (result->rocnyOdpis)
        setMoney(rocny, *result->rocnyOdpis);
    if (result->neuplat1R != money(card[QStringLiteral("NEUPLAT_1R")]))
        setMoney(card[QStringLiteral("NEUPLAT_1R")], result->neuplat1R);
}

// ------------------------------------------------------------------ look-ups

bool TDMM::je_DanOdpis(const QString& ID_maj, int rok, Currency& odpis, Currency& zostatok)
{
    odpis = Currency();
    zostatok = Currency();
    const bool opened = !MajDanOd.active();
    if (opened)
        MajDanOd.open();
    bool found = false;
    try {
        MajDanOd.setIndexName(QStringLiteral("IDMR"));
        if (MajDanOd.findKey({db::Value(ID_maj), db::Value(rok)})) {
            odpis = money(MajDanOd[QStringLiteral("ODPIS")]);
            zostatok = money(MajDanOd[QStringLiteral("ZOSTHODN")]);
            found = true;
        }
    } catch (...) {
        if (opened)
            MajDanOd.close();
        throw;
    }
    if (opened)
        MajDanOd.close();
    return found;
}

bool TDMM::je_TechZhodn(const QString& ID_maj, int rok, int mesiac, bool bHospRok, Currency& akt_TZ,
                        Currency& sum_TZ)
{
    akt_TZ = Currency();
    sum_TZ = Currency();
    const bool majetOpened = !Majet.active();
    const bool tzOpened = !MajTZhod.active();
    auto closeOpened = [&] {
        if (tzOpened)
            MajTZhod.close();
        if (majetOpened)
            Majet.close();
    };
    try {
        if (majetOpened)
            Majet.open();
        if (tzOpened)
            MajTZhod.open();
        const std::vector<db::Value> id{db::Value(ID_maj)};
        QDate zaradene, vyradene;
        const std::vector<db::Value> dates = Majet.lookupValues(QStringLiteral("ID"), id, QStringLiteral("DATZARA;DATVYRA"));
        if (dates.size() == 2) {
            zaradene = dates[0].toDate();
            vyradene = dates[1].toDate();
        }
        const int firstMonth = bHospRok ? std::max(1, periodStart().month()) : 1;
        // Months counted from the first month of the (fiscal) year.
        auto ordinal = [firstMonth](int month) { return (month - firstMonth + 12) % 12; };
        MajTZhod.setIndexName(QStringLiteral("IDMR"));
        MajTZhod.setRange(id, id);
        for (MajTZhod.first(); !MajTZhod.eof(); MajTZhod.next()) {
            const QDate d = MajTZhod[QStringLiteral("DATUM")].asDate();
            if (!d.isValid() || (zaradene.isValid() && d < zaradene) || (vyradene.isValid() && d >= vyradene))
                continue;
            int year = d.year();
            // A fiscal year is named by the calendar year it ends in.
            if (bHospRok && firstMonth > 1 && d.month() >= firstMonth)
                ++year;
            const Currency value = money(MajTZhod[QStringLiteral("HODNOTA")]);
            if (year < rok)
                sum_TZ += value;
            else if (year == rok) {
                if (mesiac <= 0 || ordinal(d.month()) == ordinal(mesiac))
                    akt_TZ += value;
                else if (ordinal(d.month()) < ordinal(mesiac))
                    sum_TZ += value;
            }
        }
        MajTZhod.cancelRange();
    } catch (...) {
        closeOpened();
        throw;
    }
    closeOpened();
    return !akt_TZ.isZero();
}

Currency TDMM::VratSumarDanOdpisov()
{
    VynechaneKarty.clear();
    const bool opened = !Majet.active();
    if (opened)
        Majet.open();
    const QDate od = periodStart();
    const QDate po = periodEnd();
    Currency total;
    int leftOut = 0;
    const db::Bookmark where = Majet.bookmark();
    Majet.disableControls();
    try {
        db::Field& fDruh = Majet[QStringLiteral("DRUHODPISU")];
        db::Field& fZara = Majet[QStringLiteral("DATZARA")];
        db::Field& fVyra = Majet[QStringLiteral("DATVYRA")];
        db::Field& fPrer = Majet[QStringLiteral("PRERUSODP")];
        db::Field& fOdpis = Majet[QStringLiteral("ROCNYODPIS")];
        db::Field& fEvid = Majet[QStringLiteral("EVIDCISLO")];
        db::Field& fText = Majet[QStringLiteral("TEXT")];
        for (Majet.first(); !Majet.eof(); Majet.next()) {
            QString reason;
            const QDate zara = fZara.asDate();
            const QDate vyra = fVyra.asDate();
            if (fDruh.asString().trimmed().toUpper() == u"N")
                reason = u("neodpisuje sa");
            else if (!zara.isValid() || zara > po)
                reason = u("nie je zaradená do užívania v tomto období");
            else if (vyra.isValid() && vyra < od)
                reason = u("vyradená pred týmto obdobím");
            else if (fPrer.asBoolean())
                reason = u("prerušené odpisovanie");
            if (reason.isEmpty()) {
                total += money(fOdpis);
                continue;
            }
            if (++leftOut <= kShownLeftOut)
                VynechaneKarty << QStringLiteral("%1 %2 - %3").arg(trimmed(fEvid), trimmed(fText), reason);
        }
    } catch (...) {
        Majet.enableControls();
        if (opened)
            Majet.close();
        throw;
    }
    if (leftOut > kShownLeftOut)
        VynechaneKarty << u("... a ďalšie karty: %1").arg(leftOut - kShownLeftOut);
    if (opened) {
        Majet.enableControls();
        Majet.close();
    } else {
        if (Majet.bookmarkValid(where))
            Majet.gotoBookmark(where);
        Majet.enableControls();
    }
    if (!VynechaneKarty.isEmpty())
        dialogs_.MsgInfo(u("Do súčtu daňových odpisov neboli zahrnuté tieto karty majetku:\n") + VynechaneKarty.join(u'\n'));
    return total;
}

bool TDMM::AktualizujPocetCE()
{
    // The movements follow the valuable as its detail, so the controls stay enabled.
    const db::Bookmark where = Ceniny.bookmark();
    Ceniny.setIndexName(QStringLiteral("CISLO"));
    for (Ceniny.first(); !Ceniny.eof(); Ceniny.next()) {
        qint64 count = Ceniny[QStringLiteral("POC_POCET")].asInteger();
        for (CenPohyb.first(); !CenPohyb.eof(); CenPohyb.next())
            count += CenPohyb[QStringLiteral("POCET")].asInteger() * CenPohyb[QStringLiteral("DRUHPOHYBU")].asInteger();
        const db::Field& pocet = Ceniny[QStringLiteral("POCET")];
        if (pocet.isNull() || pocet.asInteger() != count) {
            Ceniny.edit();
            Ceniny[QStringLiteral("POCET")].setAsInteger(count);
            Ceniny.post();
        }
    }
    if (Ceniny.bookmarkValid(where))
        Ceniny.gotoBookmark(where);
    return true;
}

}  // namespace assets
