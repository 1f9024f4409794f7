#pragma once
// Answers bank-code and BIC questions from the bank-code list of the shared folder; the list
// opens on the first question and stays open while the provider lives.

#include "ucteka/core/iepabanksprovider.h"

#include <QString>
#include <memory>

namespace db { class Database; class Session; }
class TZoznamBanka;

class TEPABankProvider : public IEPABanksProvider {
public:
    // The shared folder's connection when one is given, else one the provider makes and owns.
    TEPABankProvider(db::Session& session, const QString& sharedFolder, db::Database* database = nullptr);
    ~TEPABankProvider() override;

    bool ValidBankCode(const QString& code) override;
    QString BICFromBankCode(const QString& code) override;
    QString BankCodeFromBIC(const QString& bic) override;
    QString BankInfoByBIC(const QString&) override { return {}; }
    QString BankInfoByCode(const QString&) override { return {}; }

private:
    void OpenBankList();

    db::Session& session_;
    QString folder_;
    std::unique_ptr<TZoznamBanka> FBanka;
    db::Database* FDatabase = nullptr;
    bool FOwnDB = false;
};
