#include "ucteka/data/paymentcards.h"

#include "db/dberror.h"
#include "db/query.h"

#include <QFile>

namespace data {

PaymentCards::PaymentCards(db::Database& database, ui::IUserDialogs& dialogs, bool& validacia)
    : PlKar(&database, QStringLiteral("PLKARTY.DBF")),
      database_(database),
      dialogs_(dialogs),
      validacia_(validacia)
{
    PlKar.name = QStringLiteral("PlKar");
    PlKar.setIndexName(QStringLiteral("CISLO"));
    PlKar.events.beforePost = [this](db::Dataset& ds) { PlKarBeforePost(ds); };
    PlKar.events.afterOpen = [](db::Dataset& ds) {
        ds[QStringLiteral("CISLO")].displayLabel = QString::fromUtf8("Číslo");
        ds[QStringLiteral("NAZOV")].displayLabel = QString::fromUtf8("Názov");
    };
}

PaymentCards::~PaymentCards() { close(); }

void PaymentCards::open() { PlKar.open(); }

void PaymentCards::close() { PlKar.close(); }

void PaymentCards::PlKarBeforePost(db::Dataset& ds)
{
    if (!validacia_)
        return;
    const qint64 cislo = ds[QStringLiteral("CISLO")].isNull() ? 0 : ds[QStringLiteral("CISLO")].asInteger();
    if (cislo < 1) {
        dialogs_.MessageDlgEx(QStringLiteral("Zadajte číslo platobnej karty."), ui::MsgDlgType::Error,
                              {ui::MsgDlgBtn::OK});
        throw db::Abort{};
    }
    const bool editing = ds.state() == db::DsState::Edit;
    const quint32 self = editing ? PlKar.physicalRecNo() : 0;
    // A cursor of its own, so the codebook window keeps its position.
    db::Table other(&database_, QStringLiteral("PLKARTY.DBF"));
    other.open();
    for (other.first(); !other.eof(); other.next()) {
        if (editing && other.physicalRecNo() == self)
            continue;
        if (!other[QStringLiteral("CISLO")].isNull() && other[QStringLiteral("CISLO")].asInteger() == cislo) {
            dialogs_.MessageDlgEx(QStringLiteral("Platobná karta s týmto čislom už existuje."),
                                  ui::MsgDlgType::Error, {ui::MsgDlgBtn::OK});
            throw db::Abort{};
        }
    }
}

int PaymentCards::NastavPlatKar(TTypAgendy agenda)
{
    QString table;
    if (agenda == agFV)
        table = QStringLiteral("FakVy");
    else if (agenda == agFP)
        table = QStringLiteral("Fakpr");
    else
        return 0;
    if (!QFile::exists(database_.tablePath(table + QStringLiteral(".DBF"))))
        return 0;
    // NOT IN over a list holding NULL matches nothing, so cards without a number stay out.
    db::Query q(&database_, QStringLiteral("UPDATE %1 SET PLATKAR = NULL WHERE PLATKAR IS NOT NULL AND PLATKAR NOT IN "
                                           "(SELECT CISLO FROM PLKARTY WHERE CISLO IS NOT NULL)")
                                .arg(table));
    return q.execSql();
}

}  // namespace data
