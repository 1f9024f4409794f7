#include "ucteka/data/ucetlist.h"

#include "ucteka/core/bankidentifiers.h"

#include "common/vatsettings.h"
#include "db/table.h"

namespace data {

namespace {

bool isNumeric(const QString& s)
{
    for (const QChar c : s) {
        if (!(c.isDigit() && c.unicode() < 128))
            return false;
    }
    return !s.isEmpty();
}

}  // namespace

TUcet* TUcetList::AddUcet(const QString& Ucet, const QString& KodBanky, const QString& Banka, const QString& Syntet,
                          const QString& Analyt, const QString& Mena, const QString& IBAN, const QString& SWIFT,
                          const QString& PDUcet, int IDR)
{
    auto ucet = std::make_unique<TUcet>(Ucet, KodBanky, Banka, Syntet, Analyt, Mena, IBAN, SWIFT, PDUcet, IDR);
    const QString key = ucet->Ucet + QLatin1Char('/') + ucet->KodBanky;
    items_.push_back(Item{key, std::move(ucet)});
    return items_.back().ucet.get();
}

void TUcetList::LoadUctyFromDB(db::Database& firm)
{
    db::Table t(&firm, QStringLiteral("Banky.DBF"));
    t.setReadOnly(true);
    t.open();
    for (t.first(); !t.eof(); t.next()) {
        auto s = [&t](const char* name) { return t[QLatin1String(name)].asString(); };
        AddUcet(s("UCET"), s("KODBANKY"), s("BANKA"), s("SYNTET"), s("ANALYT"), s("MENA"), s("IBAN"), s("SWIFT"),
                s("PENDE_UCET"), int(t[QStringLiteral("IDR")].asInteger()));
    }
}

TUcet* TUcetList::firstWithPrefix(const QString& prefix) const
{
    for (const Item& it : items_) {
        if (it.key.startsWith(prefix))
            return it.ucet.get();
    }
    return nullptr;
}

TUcet* TUcetList::FindByAccount(const QString& text) const
{
    const int slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return firstWithPrefix(TUcet::normalizedAccount(text) + QLatin1Char('/'));

    const QString account = TUcet::normalizedAccount(text.left(slash).trimmed());
    const QString code = text.mid(slash + 1).trimmed();
    if (!code.isEmpty() && !isNumeric(code)) {
        const QString home = core::HomeCountryCode(common::VatSettings::process().country);
        for (const Item& it : items_) {
            if (core::SameAccount(it.ucet->Ucet, account, home)
                && it.ucet->SWIFTCODE.trimmed().compare(code, Qt::CaseInsensitive) == 0)
                return it.ucet.get();
        }
        return nullptr;
    }
    const QString bank = core::NormalizeBankCode(code, false);
    if (bank == QLatin1String("0000"))
        return firstWithPrefix(account + QLatin1Char('/'));
    const QString key = account + QLatin1Char('/') + bank;
    for (const Item& it : items_) {
        if (it.key == key)
            return it.ucet.get();
    }
    return nullptr;
}

}  // namespace data
