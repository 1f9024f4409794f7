#include "ucteka/shell/dialogs/edifolder.h"

#include "ucteka/core/eoserror.h"
#include "ucteka/core/systemutils.h"
#include "ucteka/core/textutils.h"

#include "db/table.h"

#include <QDir>

namespace shell {

namespace {
const QString kField = QStringLiteral("EDI");

void makeOne(const QString& path)
{
    if (!QDir(path).exists() && !QDir().mkpath(path))
        throw core::EOSError(QStringLiteral("Nepodarilo sa vytvoriť adresár %1").arg(QDir::toNativeSeparators(path)));
}
}  // namespace

QString EdiFolder::defaultFolder(const QString& programFolder)
{
    return core::AddPathDelimiter(core::AddPathDelimiter(programFolder) + QStringLiteral("EDIFACT"));
}

void EdiFolder::makeFolders(const QString& folder)
{
    const QString root = core::AddPathDelimiter(folder);
    makeOne(root);
    makeOne(root + QStringLiteral("IN/archiv"));
    makeOne(root + QStringLiteral("OUT"));
}

void EdiFolder::storeFolder(db::Table& nastCest, const QString& folder)
{
    if (nastCest.isEmpty())
        nastCest.append();
    else if (nastCest.state() == db::DsState::Browse)
        nastCest.edit();
    nastCest[kField].setAsString(core::AddPathDelimiter(folder));
    nastCest.post();
}

QString EdiFolder::prepare(db::Table& nastCest, const QString& programFolder)
{
    const QString stored = nastCest.isEmpty() ? QString() : nastCest[kField].asString();
    if (!core::IsBlank(stored))
        return stored;
    const QString folder = defaultFolder(programFolder);
    makeFolders(folder);
    storeFolder(nastCest, folder);
    return folder;
}

QString EdiFolder::choose(db::Table& nastCest, const QString& folder)
{
    const QString path = core::AddPathDelimiter(folder);
    makeFolders(path);
    storeFolder(nastCest, path);
    return path;
}

}  // namespace shell
