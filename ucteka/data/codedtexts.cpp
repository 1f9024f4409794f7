#include "ucteka/data/codedtexts.h"

namespace data {

namespace {

using Entry = CodedTexts::Entry;
using Column = CodedTexts::Column;
using Other = CodedTexts::Column::Other;

QString s(const char* text) { return QString::fromUtf8(text); }

std::function<std::vector<Entry>(const db::Field&)> fixed(std::vector<Entry> entries)
{
    return [entries = std::move(entries)](const db::Field&) { return entries; };
}

Column column(const char* field, std::vector<Entry> entries, Other other = Other::StoreDefault, int defaultCode = 0)
{
    Column c;
    c.field = QString::fromLatin1(field);
    c.entries = fixed(std::move(entries));
    c.other = other;
    c.defaultCode = defaultCode;
    return c;
}

// Rounding codes of the rounding rules. "0,50" typed stores 9; 5 and 50 are older records'.
std::vector<Entry> roundingCoarse(bool withFiveCents)
{
    std::vector<Entry> e{{0, s("1,00")}, {1, s("0,10")}, {2, s("0,01")}};
    if (withFiveCents)
        e.push_back({8, s("0,05")});
    e.insert(e.end(), {{9, s("0,50")}, {5, s("0,50")}, {50, s("0,50")}});
    return e;
}

std::vector<Entry> roundingFine(bool withFiveCents)
{
    std::vector<Entry> e{{0, s("1,00")},    {1, s("0,10")},     {2, s("0,01")},     {3, s("0,001")},
                         {4, s("0,0001")},  {5, s("0,00001")},  {6, s("0,000001")}};
    if (withFiveCents)
        e.push_back({8, s("0,05")});
    e.insert(e.end(), {{9, s("0,50")}, {50, s("0,50")}});
    return e;
}

// The VAT rates of the record itself name the split choices, so the texts follow the rates.
std::vector<Entry> pkCiastRoz(const db::Field& f)
{
    auto rate = [&](const char* name) {
        const db::Field* r = f.dataset().findField(QString::fromLatin1(name));
        const double v = r ? r->asFloat() : 0.0;
        return s("základ a DPH %1%").arg(QString::number(v, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')));
    };
    return {{0, s("oslobodené")}, {1, rate("SADZBADPH1")}, {2, rate("SADZBADPH2")}, {3, s("mimo DPH")}};
}

std::vector<Column> firNastColumns()
{
    std::vector<Column> c;
    for (const char* f : {"ZAOKDPH", "S_ZAOKVY"})
        c.push_back(column(f, roundingCoarse(false)));
    c.push_back(column("ZAOKCELK", roundingCoarse(true)));
    c.push_back(column("S_ZAOKSDPH", roundingFine(false)));
    c.push_back(column("S_ZAOKCIEN", roundingFine(true)));
    for (const char* f : {"SPZAOKDPH", "SPZAOKCELK"})
        c.push_back(column(f, {{0, s("prirodzene")}, {1, s("nadol")}, {2, s("nahor")}}));
    {
        Column k = column("S_KOD", {{0, s("Nepoužiť")}, {1, s("EAN 13")}}, Other::Unchanged);
        k.zeroTextClears = true;
        c.push_back(k);
    }
    c.push_back(column("POSTA",
                       {{0, s("Windows")}, {1, s("DOS - Bez diakritiky")}, {2, s("DOS - Kamenických")}, {3, s("DOS - Latin 2")}},
                       Other::StoreDefault, 3));
    c.push_back(column("F_DAT_ZAUC",
                       {{0, s("dátum vystavenia")}, {1, s("dátum daňovej povinnosti")}, {2, s("skorší z dátumov")}}));
    c.push_back(column("F_DOD_LIST",
                       {{0, s("číslo faktúry")}, {1, s("z predfaktúry")}, {2, s("číslo predfaktúry")}, {3, s("prázdne")}}));
    c.push_back(column("F_DAT_VYST",
                       {{0, s("programový dátum")}, {1, s("dátum úhrady")}, {2, s("dátum z predfaktúry")}}));
    c.push_back(column("F_DAT_ZDPL", {{0, s("programový dátum")}, {1, s("dátum úhrady")}}));
    c.push_back(column("SP_ROZPUST", {{0, s("mimo DPH")}, {1, s("základ a DPH")}, {2, s("základ a DPH+koef.")}}));
    c.push_back(column("INTRASTYPF",
                       {{0, s("Príjem - zjednodušené hlásenie,   Odoslanie - zjednodušené hlásenie")},
                        {1, s("Príjem - úplné hlásenie,                Odoslanie - úplné hlásenie")},
                        {2, s("Príjem - zjednodušené hlásenie,   Odoslanie - úplné hlásenie")},
                        {3, s("Príjem - úplné hlásenie,                Odoslanie - zjednodušené hlásenie")}}));
    c.push_back(column("FP_KONT_VS",
                       {{0, s("iba var.symbol")}, {1, s("var.symbol + IČO")}, {2, s("var.symbol + IČO + dátum")}}));
    {
        Column p;
        p.field = QStringLiteral("PKCIASTROZ");
        p.entries = pkCiastRoz;
        c.push_back(p);
    }
    c.push_back(column("NASTSLEDFV", {{0, s("nesledovať")},
                                      {1, s("iba faktúry")},
                                      {2, s("faktúry aj predfaktúry")},
                                      {3, s("iba predfaktúry")}}));
    c.push_back(column("PRENZLAV", {{0, s("pôvodná zľava z objednávky")}, {1, s("aktuálna zľava")}}, Other::Unchanged));
    {
        Column k = column("FVKONOSLOB", {{1, s("pri uložení faktúry")}, {2, s("aj pri uložení predfaktúry")}});
        k.unknownCodeText = s("vypnutá");
        c.push_back(k);
    }
    c.push_back(column("KJ_DNI",
                       {{0, s("všetko")}, {1, s("pondelok - piatok")}, {2, s("pondelok - sobota")}, {3, s("sobota - nedeľa")}},
                       Other::Unchanged));
    c.push_back(column("TYPPOVOL", {{0, QString()}, {1, s("Predaj")}, {2, s("Distribúcia")}}));
    return c;
}

std::vector<Column> nastUzivColumns()
{
    std::vector<Column> c;
    for (const char* f : {"ZAUCT_FV", "ZAUCT_FP", "ZAUCT_PH", "ZAUCT_ZV", "ZAUCT_KP", "ZAUCT_DOPD", "ZAUCT_SV",
                          "ZAUCT_SP", "PREU_DPHFP", "PREU_DPHZV"})
        c.push_back(column(f, {{0, s("položiť otázku")}, {1, s("automaticky")}, {2, s("neúčtovať")}}));
    for (const char* f : {"CISPOH", "CISPOHZHR"})
        c.push_back(column(f, {{0, s("Neprenášať")},
                               {1, s("Prenášať")},
                               {2, s("Prenášať aj dátum")},
                               {3, s("Prenášať aj dátum a čísl.obj.")}}));
    c.push_back(column("CISOV", {{0, s("Neprenášať")}, {1, s("Prenášať")}, {2, s("Prenášať aj dátum")}}));
    c.push_back(column("CISOP", {{0, s("Neprenášať")},
                                 {1, s("Prenášať")},
                                 {2, s("Prenášať aj orig. číslo")},
                                 {3, s("Prenášať aj dátum")},
                                 {4, s("Prenášať aj orig. číslo a dátum")}}));
    return c;
}

struct ZastKod {
    const char* code;
    const char* text;
};

const ZastKod kZastKody[] = {
    {"1", "1 - zákonný zástupce nebo opatrovník"},
    {"2", "2 - ustanovený zástupce"},
    {"3", "3 - společný zástupce, společný zmocněnec"},
    {"4a", "4a - obecný zmocněnec - fyzická osoba i právnická osoba"},
    {"4b", "4b - fyzická osoba daňový poradce nebo advokát"},
    {"4c", "4c - právnická osoba vykonávající daňové poradenství"},
    {"5a", "5a - osoba spravující pozůstalost"},
    {"5b", "5b - zástupce osoby spravující pozůstalost"},
    {"6a", "6a - dědic po skončení řízení o pozůstalosti"},
    {"6b", "6b - zástupce dědice po skončení řízení o pozůstalosti"},
    {"7a", "7a - právní nástupce právnické osoby"},
    {"7b", "7b - zástupce právního nástupce právnické osoby"},
};

const ZastKod* zastKod(const QString& value)
{
    const QString code = value.left(2).trimmed();
    for (const ZastKod& z : kZastKody)
        if (code == QLatin1String(z.code))
            return &z;
    return nullptr;
}

void attach(db::Field& field, const Column& column)
{
    field.onGetText = [column](db::Field& f, QString& text, bool) { text = CodedTexts::text(column, f); };
    field.onSetText = [column](db::Field& f, const QString& text) { CodedTexts::setText(column, f, text); };
}

}  // namespace

const std::vector<Column>& CodedTexts::FirNastColumns()
{
    static const std::vector<Column> columns = firNastColumns();
    return columns;
}

const std::vector<Column>& CodedTexts::NastUzivColumns()
{
    static const std::vector<Column> columns = nastUzivColumns();
    return columns;
}

const std::vector<Column>& CodedTexts::HBcfgColumns()
{
    static const std::vector<Column> columns{column(
        "SPUPOZORN",
        {{0, s("Neupozorňovať")}, {1, s("Pri prvom spustení faktúr")}, {2, s("Pri každom spustení faktúr")}})};
    return columns;
}

const Column* CodedTexts::find(const std::vector<Column>& columns, const QString& field)
{
    for (const Column& c : columns)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString CodedTexts::text(const Column& column, const db::Field& field)
{
    // An empty field reads as code 0, as the old engine's integer of a blank number did.
    const int code = int(field.asInteger());
    for (const Entry& e : column.entries(field))
        if (e.code == code)
            return e.text;
    return column.unknownCodeText;
}

void CodedTexts::setText(const Column& column, db::Field& field, const QString& text)
{
    for (const Entry& e : column.entries(field)) {
        if (e.text != text)
            continue;
        if (e.code == 0 && column.zeroTextClears)
            field.clear();
        else
            field.setAsInteger(e.code);
        return;
    }
    if (column.other == Column::Other::StoreDefault)
        field.setAsInteger(column.defaultCode);
}

void CodedTexts::Apply(db::Dataset& dataset, const std::vector<Column>& columns)
{
    for (const Column& c : columns)
        if (db::Field* f = dataset.findField(c.field))
            attach(*f, c);
}

void CodedTexts::ApplyFirNast(db::Dataset& dataset)
{
    Apply(dataset, FirNastColumns());
    if (db::Field* f = dataset.findField(QStringLiteral("D_ZASTKOD"))) {
        f->onGetText = [](db::Field& fld, QString& text, bool) { text = ZastKodText(fld.asString()); };
        f->onSetText = [](db::Field& fld, const QString& text) { fld.setAsString(ZastKodCode(text)); };
    }
    if (db::Field* f = dataset.findField(QStringLiteral("IBAN")))
        ApplyUpperIban(*f);
}

void CodedTexts::ApplyTypPovol(db::Field& field) { attach(field, *find(FirNastColumns(), QStringLiteral("TYPPOVOL"))); }

void CodedTexts::ApplyUpperIban(db::Field& field)
{
    field.onSetText = [](db::Field& f, const QString& text) { f.setAsString(text.toUpper()); };
}

QString CodedTexts::ZastKodText(const QString& stored)
{
    const ZastKod* z = zastKod(stored);
    return z ? QString::fromUtf8(z->text) : QStringLiteral("  ");
}

QString CodedTexts::ZastKodCode(const QString& typed)
{
    const ZastKod* z = zastKod(typed);
    return z ? QString::fromLatin1(z->code) : QStringLiteral("  ");
}

}  // namespace data
