#include "ucteka/data/vatbreakdown.h"

#include "db/database.h"
#include "db/displayformat.h"
#include "db/table.h"

#include <vector>

namespace data {

namespace {

using common::Currency;

const QString kOzn = QStringLiteral("Ozn");
const QString kTypDPH = QStringLiteral("TypDPH");
const QString kTypSadzby = QStringLiteral("TypSadzby");
const QString kSadzbaDPH = QStringLiteral("SadzbaDPH");
const QString kZaklad = QStringLiteral("Zaklad");
const QString kDPH = QStringLiteral("DPH");
const QString kDPH_DOPOC = QStringLiteral("DPH_DOPOC");
const QString kDPHODPOCET = QStringLiteral("DPHODPOCET");
const QString kZakl_zahr = QStringLiteral("Zakl_zahr");
const QString kDPH_zahr = QStringLiteral("DPH_zahr");
const QString kCISLOMR = QStringLiteral("CISLOMR");

// Breakdown fields and the detail columns they come from, in the breakdown's order.
struct Column {
    const QString& breakdown;
    const char* detail;
};
const Column kCopied[] = {
    {kTypSadzby, "TYPSADZBY"}, {kSadzbaDPH, "SADZBADPH"}, {kZaklad, "ZAKLAD"},     {kDPH, "DPH"},
    {kDPH_DOPOC, "DPH_DOPOC"}, {kDPHODPOCET, "DPHODPOCET"}, {kZakl_zahr, "ZAKL_zahr"}, {kDPH_zahr, "DPH_zahr"},
};

Currency money(const db::Dataset& ds, const QString& field)
{
    return Currency::FromDouble(ds.fieldByName(field).asFloat());
}

void setMoney(db::Dataset& ds, const QString& field, Currency value)
{
    ds.fieldByName(field).setAsFloat(value.ToDouble());
}

// Outside VAT, exempt and transfer of the tax liability carry no VAT into their sums.
bool bezDph(const QString& typSadzby)
{
    const QString t = typSadzby.trimmed();
    return t == QLatin1String("M") || t == QLatin1String("P") || t == QLatin1String("O");
}

bool isText(const db::Field& f)
{
    return f.dataType() == db::FieldType::String || f.dataType() == db::FieldType::Memo;
}

// CISLOMR against the document's key, which is a text: numeric columns compare as numbers.
bool sameKey(const db::Field& f, const QString& key)
{
    if (isText(f))
        return f.asString().trimmed() == key.trimmed();
    if (f.isNull())
        return key.trimmed().isEmpty();
    bool ok = false;
    const double k = QString(key).trimmed().replace(u',', u'.').toDouble(&ok);
    return ok && f.asFloat() == k;
}

db::Value keyValue(const db::Field& f, const QString& key)
{
    if (isText(f))
        return db::Value(key);
    return db::Value(QString(key).trimmed().replace(u',', u'.').toDouble());
}

// Positions on the first detail row of the key when the current order starts with CISLOMR.
// Returns false when the order does not allow a seek; found tells whether the key is there.
bool seekKey(db::Dataset& detail, const QString& key, bool& found)
{
    const db::Value v = keyValue(detail.fieldByName(kCISLOMR), key);
    if (auto* t = dynamic_cast<db::Table*>(&detail)) {
        const QStringList f = t->indexFields();
        if (f.isEmpty() || f.first().compare(kCISLOMR, Qt::CaseInsensitive) != 0)
            return false;
        found = t->findKey({v});
        return true;
    }
    if (auto* m = dynamic_cast<db::MemDataset*>(&detail)) {
        const QStringList f = m->indexFields();
        if (f.isEmpty() || f.first().compare(kCISLOMR, Qt::CaseInsensitive) != 0)
            return false;
        found = m->findKey({v});
        return true;
    }
    return false;
}

struct ControlsOff {
    explicit ControlsOff(db::Dataset& d) : ds(d) { ds.disableControls(); }
    ~ControlsOff() { ds.enableControls(); }
    db::Dataset& ds;
};

void amountField(db::Field& f, const char* caption)
{
    f.displayLabel = QString::fromUtf8(caption);
    f.displayFormat = QStringLiteral("###,##0.00;; ");
    f.editFormat = QStringLiteral("0.00");
}

}  // namespace

VatBreakdown::VatBreakdown(Context ctx) : context(std::move(ctx))
{
    clDataSetCiastky.name = QStringLiteral("clDataSetCiastky");
    defineBreakdown();
}

VatBreakdown::~VatBreakdown() = default;

void VatBreakdown::defineBreakdown()
{
    db::MemDataset& ds = clDataSetCiastky;
    // A working copy of one document: nothing of it is ever applied, so no change log.
    ds.logChanges = false;
    auto& defs = ds.fieldDefs();
    defs.add(kOzn, db::FieldType::String, 16);
    defs.add(kTypDPH, db::FieldType::SmallInt);
    defs.add(kTypSadzby, db::FieldType::String, 10);
    // Money columns hold four decimals, as the money type does.
    defs.add(kSadzbaDPH, db::FieldType::Float, 0, 4, 19);
    defs.add(kZaklad, db::FieldType::Float, 0, 4, 19);
    defs.add(kDPH, db::FieldType::Float, 0, 4, 19);
    defs.add(kDPH_DOPOC, db::FieldType::Float, 0, 4, 19);
    defs.add(kDPHODPOCET, db::FieldType::Float, 0, 4, 19);
    defs.add(kZakl_zahr, db::FieldType::Float);
    defs.add(kDPH_zahr, db::FieldType::Float, 0, 4, 19);
    ds.indexDefs().add(QStringLiteral("Ozn"), kOzn);
    ds.indexDefs().add(QStringLiteral("TYPSADZBY"), kTypSadzby);
    ds.setIndexName(QStringLiteral("Ozn"));
    ds.setFilter(QStringLiteral("TYPDPH <> 999"));
    ds.createDataSet();

    db::Field& typ = ds.fieldByName(kTypDPH);
    typ.displayLabel = QStringLiteral("Typ DPH");
    typ.onGetText = [](db::Field& f, QString& text, bool) {
        const qint64 v = f.asInteger();
        text = v == SumTypDPH ? QStringLiteral("SUM") : v == 0 ? QString() : QString::number(v);
    };

    db::Field& typSadzby = ds.fieldByName(kTypSadzby);
    typSadzby.displayLabel = QStringLiteral("Typ sadzby");
    typSadzby.onGetText = [](db::Field& f, QString& text, bool) { text = TextTypuSadzby(f.asString()); };

    db::Field& sadzba = ds.fieldByName(kSadzbaDPH);
    sadzba.displayLabel = QStringLiteral("% DPH");
    sadzba.displayFormat = QStringLiteral("0 %;; ");
    sadzba.onGetText = [](db::Field& f, QString& text, bool display) {
        const double v = f.asFloat();
        if (v == 99)
            text = QStringLiteral("MIMO");
        else if (v == 0)
            text.clear();
        else
            text = db::floatToStr(v) + (display ? QStringLiteral(" %") : QString());
    };

    amountField(ds.fieldByName(kZaklad), "Základ");
    amountField(ds.fieldByName(kDPH), "");   // no caption: the grid shows the field name
    amountField(ds.fieldByName(kDPH_DOPOC), "DPH dopoč.");
    amountField(ds.fieldByName(kDPHODPOCET), "DPH odpoč.");
    amountField(ds.fieldByName(kZakl_zahr), "Základ zahr.");
    amountField(ds.fieldByName(kDPH_zahr), "DPH zahr.");
}

QString VatBreakdown::OznacenieRiadku(const QString& typDPH, const QString& sadzba)
{
    return typDPH.rightJustified(3, u'0') + sadzba.rightJustified(5, u'0');
}

QString VatBreakdown::TextTypuSadzby(const QString& kod)
{
    if (kod == QLatin1String("A1") || kod == QLatin1String("A2"))
        return QStringLiteral(" základná ");
    if (kod == QLatin1String("B1") || kod == QLatin1String("B2"))
        return QStringLiteral(" znížená ");
    if (kod == QLatin1String("C1") || kod == QLatin1String("C2"))
        return QStringLiteral(" super znížená ");
    if (kod == QLatin1String("D1") || kod == QLatin1String("D2"))
        return QStringLiteral(" parking ");
    if (kod == QLatin1String("O"))
        return QStringLiteral("oslobodené");
    if (kod == QLatin1String("M"))
        return QStringLiteral("mimo DPH");
    if (kod == QLatin1String("P"))
        return QStringLiteral("prenos DP");
    return kod;
}

int VatBreakdown::DajTypDokladu(const QString& TDokl)
{
    if (TDokl == QLatin1String("D"))
        return 1;
    if (TDokl == QLatin1String("T"))
        return 2;
    if (TDokl == QLatin1String("OD"))
        return 5;
    return 0;
}

QString VatBreakdown::documentKey(const db::Dataset& master) const
{
    // The cash book's records have no number of their own; its detail rows point at the ID.
    const bool pokladna = master.name.compare(QLatin1String("Pokladna"), Qt::CaseInsensitive) == 0;
    return master.fieldByName(pokladna ? QStringLiteral("ID") : QStringLiteral("CISLO")).asString();
}

bool VatBreakdown::jeDopoc(int typ) const { return context.jeTypDPHDopoc && context.jeTypDPHDopoc(typ); }
bool VatBreakdown::jeUskut(int typ) const { return context.jeTypDPHUskut && context.jeTypDPHUskut(typ); }

void VatBreakdown::NacitajRozpisDPH(db::Dataset& DataSetM, db::Dataset& DataSetD)
{
    db::MemDataset& ds = clDataSetCiastky;
    ds.emptyDataSet();
    const QString key = documentKey(DataSetM);
    const db::Field& cislomr = DataSetD.fieldByName(kCISLOMR);

    bool found = false;
    const bool seeked = seekKey(DataSetD, key, found);
    if (seeked && !found)
        return;
    if (!seeked)
        DataSetD.first();   // an order not on CISLOMR: the document's rows may lie anywhere

    const db::Field& typ = DataSetD.fieldByName(QStringLiteral("TYPDPH"));
    const db::Field& sadzba = DataSetD.fieldByName(QStringLiteral("SADZBADPH"));
    for (; !DataSetD.eof(); DataSetD.next()) {
        if (!sameKey(cislomr, key)) {
            if (seeked)
                break;
            continue;
        }
        if (typ.asInteger() == SumTypDPH)
            continue;
        ds.append();
        ds.fieldByName(kOzn).setAsString(OznacenieRiadku(typ.asString(), sadzba.asString()));
        ds.fieldByName(kTypDPH).setValue(typ.value());
        for (const Column& c : kCopied)
            ds.fieldByName(c.breakdown).setValue(DataSetD.fieldByName(QString::fromLatin1(c.detail)).value());
        ds.post();
    }
}

void VatBreakdown::ZmazZapisRozpisDPH(db::Dataset& DataSetM, db::Dataset& DataSetD)
{
    const QString key = documentKey(DataSetM);
    const db::Value idmr = DataSetM.fieldByName(QStringLiteral("ID")).value();
    const int typDokladu = int(DataSetM.fieldByName(QStringLiteral("TYPDPH")).asInteger());

    // The old rows go and the new ones come as one change: a failure half way must not leave
    // the document without its VAT rows.
    auto* table = dynamic_cast<db::Table*>(&DataSetD);
    db::Database* database = table && !table->cachedUpdates() ? table->database() : nullptr;
    const bool ownTransaction = database && !database->inTransaction();
    if (ownTransaction)
        database->startTransaction();
    try {
        {
            ControlsOff off(DataSetD);
            const db::Field& cislomr = DataSetD.fieldByName(kCISLOMR);
            DataSetD.first();
            while (!DataSetD.eof()) {
                if (sameKey(cislomr, key))
                    DataSetD.remove();
                else
                    DataSetD.next();
            }
        }

        db::MemDataset& ds = clDataSetCiastky;
        for (ds.first(); !ds.eof(); ds.next()) {
            const int typ = int(ds.fieldByName(kTypDPH).asInteger());
            if (typ == SumTypDPH)
                continue;
            DataSetD.append();
            DataSetD.fieldByName(QStringLiteral("IDMR")).setValue(idmr);
            DataSetD.fieldByName(kCISLOMR).setValue(keyValue(DataSetD.fieldByName(kCISLOMR), key));
            DataSetD.fieldByName(QStringLiteral("TYPDPH")).setAsInteger(typ != 0 ? typ : typDokladu);
            for (const Column& c : kCopied)
                DataSetD.fieldByName(QString::fromLatin1(c.detail)).setValue(ds.fieldByName(c.breakdown).value());
            DataSetD.post();
        }
        if (ownTransaction)
            database->commit();
    } catch (...) {
        if (DataSetD.state() == db::DsState::Insert || DataSetD.state() == db::DsState::Edit)
            DataSetD.cancel();
        if (ownTransaction) {
            database->rollback();
            DataSetD.refresh();
        }
        throw;
    }
}

void VatBreakdown::RozpisDPH_nacitajSUM(bool ciastky_s_dph, bool prepocet_z_pol)
{
    Q_UNUSED(ciastky_s_dph);
    Q_UNUSED(prepocet_z_pol);
    SL_aktualny_rozpis_DPH.clear();
    db::MemDataset& ds = clDataSetCiastky;
    for (ds.first(); !ds.eof(); ds.next()) {
        if (ds.fieldByName(kTypDPH).asInteger() == SumTypDPH)
            continue;
        const QString typSadzby = ds.fieldByName(kTypSadzby).asString();
        const QString key = QStringLiteral("999") + typSadzby.rightJustified(5, u'0');
        auto it = SL_aktualny_rozpis_DPH.find(key);
        // Sums group by rate type: the first row of a type gives the sum its rate.
        if (it == SL_aktualny_rozpis_DPH.end()) {
            TRozpisDPH_SUM s;
            s.Ozn = key;
            s.TypDPH = SumTypDPH;
            s.TypSadzby = typSadzby;
            s.SadzbaDPH = money(ds, kSadzbaDPH);
            it = SL_aktualny_rozpis_DPH.emplace(key, s).first;
        }
        TRozpisDPH_SUM& s = it->second;
        s.Zaklad += money(ds, kZaklad);
        s.Zakl_zahr += money(ds, kZakl_zahr);
        if (!bezDph(s.TypSadzby)) {
            s.DPH += money(ds, kDPH);
            s.DPH_zahr += money(ds, kDPH_zahr);
            s.DPH_DOPOC += money(ds, kDPH_DOPOC);
            s.DPHODPOCET += money(ds, kDPHODPOCET);
        }
    }
    for (const auto& [key, s] : SL_aktualny_rozpis_DPH) {
        ds.append();
        ds.fieldByName(kOzn).setAsString(s.Ozn);
        ds.fieldByName(kTypDPH).setAsInteger(SumTypDPH);
        ds.fieldByName(kTypSadzby).setAsString(s.TypSadzby);
        setMoney(ds, kSadzbaDPH, s.SadzbaDPH);
        setMoney(ds, kZaklad, s.Zaklad);
        setMoney(ds, kZakl_zahr, s.Zakl_zahr);
        const bool bez = bezDph(s.TypSadzby);
        setMoney(ds, kDPH, bez ? Currency() : s.DPH);
        setMoney(ds, kDPH_zahr, bez ? Currency() : s.DPH_zahr);
        setMoney(ds, kDPH_DOPOC, bez ? Currency() : s.DPH_DOPOC);
        setMoney(ds, kDPHODPOCET, bez ? Currency() : s.DPHODPOCET);
        ds.post();
    }
}

void VatBreakdown::RozpisDPH_zmazSUM()
{
    db::MemDataset& ds = clDataSetCiastky;
    if (ds.filtered())
        ds.setFiltered(false);
    ds.first();
    while (!ds.eof()) {
        if (ds.fieldByName(kTypDPH).asInteger() == SumTypDPH)
            ds.remove();
        else
            ds.next();
    }
}

void VatBreakdown::ZmenTypDPHvRozpiseDPH(int newTypDPH)
{
    if (newTypDPH <= 0)
        return;
    db::MemDataset& ds = clDataSetCiastky;
    // The marker is the active order's key: a row rewritten mid-walk would move in it, so the
    // rows are chosen first. Sum rows keep their type; one turned into a document row would be
    // written back as a second copy of its rate type.
    std::vector<db::Bookmark> rows;
    for (ds.first(); !ds.eof(); ds.next()) {
        const qint64 typ = ds.fieldByName(kTypDPH).asInteger();
        if (typ != newTypDPH && typ != SumTypDPH)
            rows.push_back(ds.bookmark());
    }
    for (const db::Bookmark& b : rows) {
        ds.gotoBookmark(b);
        ds.edit();
        ds.fieldByName(kTypDPH).setAsInteger(newTypDPH);
        ds.fieldByName(kOzn).setAsString(
            OznacenieRiadku(QString::number(newTypDPH), ds.fieldByName(kSadzbaDPH).asString()));
        ds.post();
    }
}

void VatBreakdown::PrepocitajRozpisDPHzahrKurzom(const QString& mena, double KurzKoef)
{
    struct NewValues {
        db::Bookmark row;
        Currency zaklad, dph, dphDopoc, dphOdpocet;
    };
    const bool sMenou = !mena.trimmed().isEmpty();
    db::MemDataset& ds = clDataSetCiastky;

    // Every row is worked out before any is changed: a rate that overflows the money type
    // leaves the breakdown as it was.
    std::vector<NewValues> rows;
    for (ds.first(); !ds.eof(); ds.next()) {
        const int typ = int(ds.fieldByName(kTypDPH).asInteger());
        NewValues v;
        v.row = ds.bookmark();
        Currency domaceDph;
        if (sMenou) {
            v.zaklad = Currency::FromDouble(static_cast<long double>(ds.fieldByName(kZakl_zahr).asFloat()) * KurzKoef);
            domaceDph = Currency::FromDouble(money(ds, kDPH_zahr) * static_cast<long double>(KurzKoef));
            if (jeDopoc(typ))
                v.dphDopoc = domaceDph;
            else
                v.dph = domaceDph;
        }
        Currency odpocet = jeUskut(typ) ? Currency() : money(ds, kDPHODPOCET);
        const Currency nula;
        const bool medzi = domaceDph >= nula ? (odpocet >= nula && odpocet <= domaceDph)
                                             : (odpocet <= nula && odpocet >= domaceDph);
        v.dphOdpocet = medzi ? odpocet : domaceDph;
        rows.push_back(v);
    }
    for (const NewValues& v : rows) {
        ds.gotoBookmark(v.row);
        ds.edit();
        if (sMenou) {
            setMoney(ds, kZaklad, v.zaklad);
            setMoney(ds, kDPH, v.dph);
            setMoney(ds, kDPH_DOPOC, v.dphDopoc);
        } else {
            ds.fieldByName(kZakl_zahr).setAsFloat(0);
            setMoney(ds, kDPH_zahr, Currency());
        }
        setMoney(ds, kDPHODPOCET, v.dphOdpocet);
        ds.post();
    }
}

bool VatBreakdown::JeTypDPHDopoc_RozpisDPH()
{
    db::MemDataset& ds = clDataSetCiastky;
    for (ds.first(); !ds.eof(); ds.next())
        if (jeDopoc(int(ds.fieldByName(kTypDPH).asInteger())))
            return true;
    return false;
}

bool VatBreakdown::JeViacTypovDPH_RozpisDPH(int& typDPH)
{
    db::MemDataset& ds = clDataSetCiastky;
    ds.first();
    if (ds.eof()) {
        typDPH = 1000;
        return false;
    }
    const int prvy = int(ds.fieldByName(kTypDPH).asInteger());
    for (ds.next(); !ds.eof(); ds.next()) {
        if (ds.fieldByName(kTypDPH).asInteger() != prvy) {
            typDPH = 0;
            return true;
        }
    }
    typDPH = prvy;
    return false;
}

}  // namespace data
