#include "ucteka/data/pricegroups.h"

#include "common/rounding.h"

#include "db/dberror.h"

#include <utility>

namespace data {

namespace {

QString stored(const db::Field& f)
{
    QString s = f.asString();
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// A row's card: none when blank or 0.
qint64 card(const db::Dataset& ds)
{
    const db::Field& f = ds[QStringLiteral("CISLOKAR")];
    return f.isNull() ? 0 : qint64(f.asFloat());
}

QString cardGroup(const db::Dataset& ds) { return stored(ds[QStringLiteral("SKUPINA")]).trimmed(); }

int groupNumber(const db::Dataset& ds)
{
    const db::Field& f = ds[QStringLiteral("CISLO")];
    return f.isNull() ? 0 : int(f.asInteger());
}

bool isWholeGroupRow(const db::Dataset& ds) { return card(ds) == 0 && cardGroup(ds).isEmpty(); }

QString baseName(const QString& tableName)
{
    QString name = tableName.section(QLatin1Char('\\'), -1).section(QLatin1Char('/'), -1);
    return name.section(QLatin1Char('.'), 0, 0).toLower();
}

const QString kPriceAtIssue = QStringLiteral("P");

}  // namespace

QStringList PriceGroups::typCenyNames()
{
    return {QStringLiteral("percentom"), QStringLiteral("čiastkou"), QStringLiteral("pevná čiastka")};
}

PriceGroups::PriceGroups(db::Database& database, ui::IUserDialogs& dialogs, bool& validacia, Context context)
    : CenSkup(&database, QStringLiteral("CenSkup.dbf")),
      database_(database),
      dialogs_(dialogs),
      validacia_(validacia),
      context_(std::move(context))
{
    CenSkup.name = QStringLiteral("CenSkup");
    CenSkup.setIndexName(QStringLiteral("CISLO"));
    CenSkup.events.onNewRecord = [this](db::Dataset& ds) { CenSkupNewRecord(ds); };
    CenSkup.events.beforePost = [this](db::Dataset& ds) { CenSkupBeforePost(ds); };
    CenSkup.events.afterOpen = [this](db::Dataset& ds) {
        ds[QStringLiteral("CISLO")].displayLabel = QStringLiteral("Číslo");
        ds[QStringLiteral("POPIS")].displayLabel = QStringLiteral("Popis");
        db::Field& zlava = ds[QStringLiteral("ZLAVA")];
        zlava.displayLabel = QStringLiteral("Zľava");
        zlava.displayFormat = QStringLiteral("0.00%;; ");
        zlava.editFormat = QStringLiteral("0.00");
        zlava.onChange = [this](db::Field& f) { CenSkupZLAVAChange(f); };
        ds[QStringLiteral("CISLOKAR")].onChange = [this](db::Field& f) { CenSkupCISLOKARChange(f); };
        ds[QStringLiteral("SKUPINA")].onChange = [this](db::Field& f) { CenSkupSKUPINAChange(f); };
        ds[QStringLiteral("CENA")].onChange = [this](db::Field& f) { CenSkupCENAChange(f); };
        db::Field& typCeny = ds[QStringLiteral("TYPCENY")];
        typCeny.onChange = [this](db::Field& f) { CenSkupTYPCENYChange(f); };
        typCeny.onGetText = [this](db::Field& f, QString& t, bool d) { CenSkupTYPCENYGetText(f, t, d); };
        typCeny.onSetText = [this](db::Field& f, const QString& t) { CenSkupTYPCENYSetText(f, t); };
        db::Field& cisCeny = ds[QStringLiteral("CISCENY")];
        cisCeny.onGetText = [this](db::Field& f, QString& t, bool d) { CenSkupCISCENYGetText(f, t, d); };
        cisCeny.onSetText = [this](db::Field& f, const QString& t) { CenSkupCISCENYSetText(f, t); };
        for (const char* name : {"ZACDAT", "KONDAT"})
            ds[QLatin1String(name)].onSetText = [this](db::Field& f, const QString& t) { CenSkupDateSetText(f, t); };
    };
}

PriceGroups::~PriceGroups() { close(); }

void PriceGroups::open() { CenSkup.open(); }

void PriceGroups::close() { CenSkup.close(); }

template <class F>
void PriceGroups::quietly(F&& change)
{
    const bool saved = validacia_;
    validacia_ = false;
    try {
        change();
    } catch (...) {
        validacia_ = saved;
        throw;
    }
    validacia_ = saved;
}

void PriceGroups::CenSkupNewRecord(db::Dataset& ds)
{
    if (CenSkup.filtered() && context_.shownGroup) {
        if (const std::optional<ShownGroup> g = context_.shownGroup()) {
            ds[QStringLiteral("CISLO")].setAsInteger(g->cislo);
            ds[QStringLiteral("POPIS")].setAsString(g->popis);
            ds[QStringLiteral("KOD")].setAsString(g->kod);
        }
    }
    ds[QStringLiteral("CISCENY")].setAsString(kPriceAtIssue);
}

void PriceGroups::CenSkupCISLOKARChange(db::Field& f)
{
    if (validacia_)
        quietly([&] { f.dataset()[QStringLiteral("SKUPINA")].clear(); });
}

void PriceGroups::CenSkupSKUPINAChange(db::Field& f)
{
    if (validacia_)
        quietly([&] { f.dataset()[QStringLiteral("CISLOKAR")].clear(); });
}

void PriceGroups::CenSkupZLAVAChange(db::Field& f)
{
    if (validacia_)
        quietly([&] {
            f.dataset()[QStringLiteral("CENA")].clear();
            f.dataset()[QStringLiteral("TYPCENY")].setAsInteger(ByPercent);
        });
}

void PriceGroups::CenSkupCENAChange(db::Field& f)
{
    if (validacia_)
        quietly([&] {
            f.dataset()[QStringLiteral("ZLAVA")].clear();
            f.dataset()[QStringLiteral("TYPCENY")].setAsInteger(ByAmount);
        });
}

void PriceGroups::CenSkupTYPCENYChange(db::Field& f)
{
    if (!validacia_ || f.isNull())
        return;
    const qint64 typ = f.asInteger();
    if (typ == ByPercent)
        quietly([&] { f.dataset()[QStringLiteral("CENA")].clear(); });
    else if (typ == ByAmount || typ == FixedPrice)
        quietly([&] { f.dataset()[QStringLiteral("ZLAVA")].clear(); });
}

void PriceGroups::CenSkupTYPCENYGetText(db::Field& f, QString& text, bool)
{
    const QStringList names = typCenyNames();
    const qint64 v = f.isNull() ? 0 : f.asInteger();
    text = v >= 0 && v < names.size() ? names.at(int(v)) : QString::number(v);
}

void PriceGroups::CenSkupTYPCENYSetText(db::Field& f, const QString& text)
{
    if (text.isEmpty()) {
        f.setAsInteger(ByPercent);
        return;
    }
    const int i = int(typCenyNames().indexOf(text));
    if (i >= 0)
        f.setAsInteger(i);
}

void PriceGroups::CenSkupCISCENYGetText(db::Field& f, QString& text, bool)
{
    const QString v = stored(f);
    if (v.size() == 1 && v.at(0) >= QLatin1Char('1') && v.at(0) <= QLatin1Char('5'))
        text = QStringLiteral("Cena ") + v;
    else if (v == kPriceAtIssue)
        text = QStringLiteral("Pri výdaji");
    else if (v == QLatin1String("S"))
        text = QStringLiteral("Skladová");
    else
        text = v;
}

void PriceGroups::CenSkupCISCENYSetText(db::Field& f, const QString& text)
{
    if (text.isEmpty() || text == QStringLiteral("Pri výdaji"))
        f.setAsString(kPriceAtIssue);
    else if (text == QStringLiteral("Skladová"))
        f.setAsString(QStringLiteral("S"));
    else
        for (int n = 1; n <= 5; ++n)
            if (text == QStringLiteral("Cena %1").arg(n))
                f.setAsString(QString::number(n));
}

void PriceGroups::CenSkupDateSetText(db::Field& f, const QString& text)
{
    // What an empty date mask leaves behind counts as no date.
    bool blank = true;
    for (const QChar c : text)
        if (!(c.isSpace() || c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-')))
            blank = false;
    if (blank)
        f.clear();
    else
        f.setAsString(text);
}

void PriceGroups::refuse(const QString& text)
{
    dialogs_.MessageDlgEx(text, ui::MsgDlgType::Error, {ui::MsgDlgBtn::OK});
    throw db::Abort{};
}

void PriceGroups::CenSkupBeforePost(db::Dataset& ds)
{
    if (!validacia_)
        return;
    const int group = groupNumber(ds);
    if (group == 0)
        refuse(QStringLiteral("Nie je vyplnené číslo cenovej skupiny.\n"
                              "Tento údaj je potrebný pre identifikáciu cenovej skupiny."));
    const QDate od = ds[QStringLiteral("ZACDAT")].asDate();
    const QDate doo = ds[QStringLiteral("KONDAT")].asDate();
    if (od.isValid() != doo.isValid())
        refuse(QStringLiteral("Musí byť vyplnený dátum OD a DO platnosti zľavy."));
    if (od.isValid() && od > doo)
        refuse(QStringLiteral("Nesprávne zadaný dátum !\nDátum OD je neskorší ako dátum DO."));

    // The row itself is left out of the count (by its record number), so that a row changed
    // into a copy of another is caught as well as a new one.
    const qint64 kar = card(ds);
    const QString skupina = cardGroup(ds);
    const bool editing = ds.state() == db::DsState::Edit;
    const quint32 self = editing ? CenSkup.physicalRecNo() : 0;
    db::Table other(&database_, QStringLiteral("CenSkup.dbf"));
    other.open();
    for (other.first(); !other.eof(); other.next()) {
        if ((editing && other.physicalRecNo() == self) || groupNumber(other) != group)
            continue;
        const qint64 otherKar = card(other);
        const QString otherSkupina = cardGroup(other);
        bool sameTarget;
        if (!skupina.isEmpty())
            sameTarget = otherSkupina == skupina && (otherKar == kar || otherKar == 0);
        else
            sameTarget = otherSkupina.isEmpty() && otherKar == kar;
        if (!sameTarget)
            continue;
        if (other[QStringLiteral("ZACDAT")].asDate() == od && other[QStringLiteral("KONDAT")].asDate() == doo)
            refuse(QStringLiteral("Cenová skupina nemôže obsahovať duplicitné zápisy !"));
    }
}

QDate PriceGroups::documentDate(db::Table& header) const
{
    const QString name = baseName(header.tableName());
    if (name == QLatin1String("objpr") || name == QLatin1String("objvy"))
        return header[QStringLiteral("DATUM")].asDate();
    if (name == QLatin1String("fakvy") || name == QLatin1String("fakpr"))
        return header[QStringLiteral("DATVYSTAVE")].asDate();
    return context_.workingDate ? context_.workingDate() : QDate::currentDate();
}

void PriceGroups::VyberZlavyNoSkl(db::Table& TabulkaHlav, db::Dataset& TabulkaPol)
{
    const bool saved = validacia_;
    validacia_ = false;
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{validacia_, saved};

    const QDate date = documentDate(TabulkaHlav);
    const int group = context_.customerPriceGroup ? context_.customerPriceGroup() : 0;
    if (group == 0)
        return;

    // A cursor of its own in file order, so the price-group window keeps its position.
    db::Table rows(&database_, QStringLiteral("CenSkup.dbf"));
    rows.open();
    std::optional<db::Bookmark> dated, undated;
    for (rows.first(); !rows.eof() && !dated; rows.next()) {
        if (groupNumber(rows) != group || !isWholeGroupRow(rows))
            continue;
        const QDate od = rows[QStringLiteral("ZACDAT")].asDate();
        const QDate doo = rows[QStringLiteral("KONDAT")].asDate();
        if (od.isValid() && doo.isValid()) {
            if (date.isValid() && od <= date && date <= doo)
                dated = rows.bookmark();
        } else if (!od.isValid() && !doo.isValid() && !undated) {
            undated = rows.bookmark();
        }
    }
    const std::optional<db::Bookmark> chosen = dated ? dated : undated;
    if (!chosen)
        return;
    rows.gotoBookmark(*chosen);

    const double cena = rows[QStringLiteral("CENA")].asFloat();
    db::Field& zlava = TabulkaPol[QStringLiteral("ZLAVA")];
    db::Field& cenaMj = TabulkaPol[QStringLiteral("CENAMJ")];
    switch (rows[QStringLiteral("TYPCENY")].isNull() ? 0 : rows[QStringLiteral("TYPCENY")].asInteger()) {
    case ByPercent:
        zlava.setAsFloat(rows[QStringLiteral("ZLAVA")].asFloat());
        break;
    case ByAmount: {
        const double price = cenaMj.asFloat();
        zlava.setAsFloat(price == 0 ? 0.0 : common::RoundAmount(4, 0, cena * 100 / price));
        break;
    }
    case FixedPrice:
        cenaMj.setAsFloat(cena);
        zlava.setAsFloat(0);
        break;
    default:
        break;
    }
}

}  // namespace data
