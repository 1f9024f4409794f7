#include "ucteka/data/tableregistry.h"

#include <algorithm>

namespace data {

TableRegistry::TableRegistry(ui::IUserDialogs& dialogs) : dialogs_(dialogs) {}

const QStringList& TableRegistry::ModuleOrder()
{
    static const QStringList order{QStringLiteral("TDM"),  QStringLiteral("TDMJ"), QStringLiteral("TDMP"),
                                   QStringLiteral("TDMF"), QStringLiteral("TDMPZ"), QStringLiteral("TDMS"),
                                   QStringLiteral("TDMKJ"), QStringLiteral("TDMM")};
    return order;
}

void TableRegistry::addTable(const QString& module, db::Table& table) { tables_.emplace_back(module, &table); }

void TableRegistry::removeModule(const QString& module)
{
    std::erase_if(tables_, [&](const auto& p) { return p.first.compare(module, Qt::CaseInsensitive) == 0; });
}

db::Table* TableRegistry::NajdiTabulku(const QString& meno)
{
    for (const QString& module : ModuleOrder())
        for (const auto& [owner, table] : tables_)
            if (owner.compare(module, Qt::CaseInsensitive) == 0 && table->name.compare(meno, Qt::CaseInsensitive) == 0)
                return table;
    dialogs_.MessageDlgEx(QStringLiteral("Tabuľka %1 nenajdená !").arg(meno), ui::MsgDlgType::Confirmation,
                          {ui::MsgDlgBtn::OK});
    return nullptr;
}

}  // namespace data
