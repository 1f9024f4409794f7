#include "ucteka/data/ucet.h"

#include "ucteka/core/bankidentifiers.h"

#include "common/vatsettings.h"

namespace data {

QString TUcet::normalizedAccount(const QString& text)
{
    return core::NormalizeAccountNumber(text, 4, false,
                                        core::HomeCountryCode(common::VatSettings::process().country));
}

TUcet::TUcet(const QString& Ucet_, const QString& KodBanky_, const QString& Banka_, const QString& Syntet_,
             const QString& Analyt_, const QString& Mena_, const QString& IBAN_, const QString& SWIFT_,
             const QString& PDUcet_, int IDR_)
    : IDR(IDR_),
      Banka(Banka_),
      Ucet(normalizedAccount(Ucet_)),
      KodBanky(core::NormalizeBankCode(KodBanky_, false)),
      Syntet(Syntet_),
      Analyt(Analyt_),
      Mena(Mena_),
      IBAN(IBAN_),
      SWIFTCODE(SWIFT_),
      PDUcet(PDUcet_)
{
}

}  // namespace data
