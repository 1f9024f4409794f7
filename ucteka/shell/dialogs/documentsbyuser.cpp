#include "ucteka/shell/dialogs/documentsbyuser.h"

#include "db/dataset.h"
#include "db/field.h"

namespace shell {

namespace {
bool inPeriod(const QDate& d, const QDate& from, const QDate& to)
{
    return d.isValid() && d >= from && d <= to;
}
}  // namespace

std::vector<DocumentsByUser::Row> DocumentsByUser::rowsFor(const QDate& datZarad, int idZaradil, const QDate& datZmeny,
                                                           int idZmenil, const QDate& from, const QDate& to)
{
    std::vector<Row> rows;
    const bool changedInPeriod = inPeriod(datZmeny, from, to);
    if (inPeriod(datZarad, from, to)) {
        rows.push_back({false, idZaradil});
        // A change on the day of entry by the same user is the entry itself.
        if (changedInPeriod && !(datZmeny == datZarad && idZmenil == idZaradil))
            rows.push_back({true, idZmenil});
    } else if (changedInPeriod) {
        rows.push_back({true, idZmenil});
    }
    return rows;
}

QString DocumentsByUser::userName(const QString& meno, const QString& priezv, const QString& login)
{
    return QStringLiteral("%1 %2 (%3)").arg(meno, priezv, login);
}

std::vector<QString> DocumentsByUser::userNames(db::Dataset& nastUziv)
{
    std::vector<QString> names;
    nastUziv.first();
    while (!nastUziv.eof()) {
        const qint64 id = nastUziv[QStringLiteral("ID_UZIV")].asInteger();
        if (id >= 0 && id < 100000) {
            if (names.size() <= size_t(id))
                names.resize(size_t(id) + 1);
            names[size_t(id)] = userName(nastUziv[QStringLiteral("MENO")].asString().trimmed(),
                                         nastUziv[QStringLiteral("PRIEZV")].asString().trimmed(),
                                         nastUziv[QStringLiteral("PRIHL_MENO")].asString().trimmed());
        }
        nastUziv.next();
    }
    return names;
}

}  // namespace shell
