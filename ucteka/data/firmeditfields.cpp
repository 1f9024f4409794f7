#include "firmeditfields.h"

#include "ucteka/core/programpaths.h"

#include "db/database.h"
#include "db/table.h"

#include <QFileInfo>

namespace data {

QString FirmEditRules::currencyByYear(int year)
{
    return (year <= 1980 || year > 2008) ? QStringLiteral("EUR") : QStringLiteral("SKK");
}

void FirmEditRules::nextPeriod(QDate& from, QDate& to)
{
    const QDate oldFrom = from;
    from = from.addMonths(12);
    to = to.addMonths(12);
    if (from.daysTo(to) + 1 == 365 && to.addDays(1) < oldFrom.addMonths(24))
        to = to.addDays(1);
}

bool FirmEditRules::changeYear(int typedYear, int& povRok, QDate& from, QDate& to)
{
    if (typedYear == povRok)
        return true;
    if (typedYear < 1990)
        return false;
    // A period that spans the turn of a year keeps its shape: both ends move by the change.
    const int shift = typedYear - (from.isValid() ? from.year() : povRok);
    if (from.isValid())
        from = from.addYears(shift);
    if (to.isValid())
        to = to.addYears(shift);
    povRok = typedYear;
    return true;
}

QString FirmEditRules::copyName(const QString& sourceName, int width)
{
    const QString name = QStringLiteral("kópia -") + QStringLiteral(" ") + sourceName;
    return width > 0 ? name.left(width) : name;
}

void FirmEditRules::calendarYear(int year, QDate& from, QDate& to)
{
    from = QDate(year, 1, 1);
    to = QDate(year, 12, 31);
}

QString FirmEditRules::uctoTypOnClose(bool singleEntry, bool doubleEntry, const ModuleSwitches& modules,
                                      const QString& read)
{
    if (singleEntry)
        return QStringLiteral("J");
    if (doubleEntry)
        return QStringLiteral("P");
    if (modules.invoicing)
        return QStringLiteral("F");
    if (modules.stock)
        return QStringLiteral("S");
    if (modules.assets)
        return QStringLiteral("M");
    if (modules.logbook)
        return QStringLiteral("K");
    return read;
}

namespace {

// The first record's text of a field, empty when the table lacks it.
QString text(db::Table& t, const char* field)
{
    db::Field* f = t.findField(QString::fromLatin1(field));
    return f ? f->asString().trimmed() : QString();
}

}  // namespace

FirmEditRules::SourceFirm FirmEditRules::readSourceFirm(const core::ProgramPaths& paths, int firm)
{
    SourceFirm result;
    result.menaDat = QStringLiteral("SKK");
    if (firm < 1)
        return result;
    db::Database database;
    database.setFolder(paths.DataFolderPath(firm));
    if (QFileInfo::exists(database.tablePath(QStringLiteral("NastPrg.dbf")))) {
        db::Table nastPrg(&database, QStringLiteral("NastPrg.dbf"));
        nastPrg.setReadOnly(true);
        nastPrg.open();
        nastPrg.first();
        result.hasProgramSettings = true;
        if (!nastPrg.isEmpty()) {
            for (const char* f : {"NEWMENA", "OLDMENA"}) {
                const QString c = text(nastPrg, f);
                if (!c.isEmpty())
                    result.extraCurrencies << c;
            }
            result.menaDat = text(nastPrg, "DEFMENA");
            result.uctoTyp = text(nastPrg, "UCTO_TYP");
        }
    }
    if (QFileInfo::exists(database.tablePath(QStringLiteral("FIRNAST.DBF")))) {
        db::Table firNast(&database, QStringLiteral("FIRNAST.DBF"));
        firNast.setReadOnly(true);
        firNast.open();
        firNast.first();
        if (!firNast.isEmpty()) {
            if (db::Field* f = firNast.findField(QStringLiteral("UCT_OBD_1")))
                result.from = f->asDate();
            if (db::Field* f = firNast.findField(QStringLiteral("UCT_OBD_2")))
                result.to = f->asDate();
        }
    }
    return result;
}

}  // namespace data
