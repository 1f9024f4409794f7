#pragma once
// Bank-code and BIC questions, answered from the shared list of bank codes.

#include <QString>

class IEPABanksProvider {
public:
    virtual ~IEPABanksProvider() = default;
    virtual bool ValidBankCode(const QString& code) = 0;
    virtual QString BICFromBankCode(const QString& code) = 0;
    virtual QString BankCodeFromBIC(const QString& bic) = 0;
    // No details are kept beyond code, BIC and name: both answer nothing.
    virtual QString BankInfoByBIC(const QString& bic) = 0;
    virtual QString BankInfoByCode(const QString& code) = 0;
};
