#include "ucteka/core/epabankprovider.h"

#include "ucteka/core/zoznambanka.h"

#include "db/database.h"

TEPABankProvider::TEPABankProvider(db::Session& session, const QString& sharedFolder, db::Database* database)
    : session_(session), folder_(sharedFolder), FDatabase(database)
{
}

TEPABankProvider::~TEPABankProvider()
{
    FBanka.reset();
    if (FOwnDB)
        delete FDatabase;
}

void TEPABankProvider::OpenBankList()
{
    if (FBanka) {
        if (FBanka->active())
            FBanka->refresh();
        else
            FBanka->open();
        return;
    }
    if (!FDatabase) {
        FDatabase = new db::Database(&session_);
        FDatabase->setFolder(folder_);
        FOwnDB = true;
    }
    FBanka = std::make_unique<TZoznamBanka>(FDatabase);
    FBanka->open();
}

bool TEPABankProvider::ValidBankCode(const QString& code)
{
    OpenBankList();
    return FBanka->locate(QStringLiteral("KOD_N"), db::Value(code.trimmed()));
}

QString TEPABankProvider::BICFromBankCode(const QString& code)
{
    OpenBankList();
    if (!FBanka->locate(QStringLiteral("KOD_N"), db::Value(code.trimmed())))
        return {};
    return FBanka->FBIC->asString();
}

QString TEPABankProvider::BankCodeFromBIC(const QString& bic)
{
    OpenBankList();
    if (!FBanka->locate(QStringLiteral("KOD_S"), db::Value(bic.trimmed())))
        return {};
    return FBanka->FKod->asString();
}
