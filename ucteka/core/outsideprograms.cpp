#include "ucteka/core/outsideprograms.h"

#include "db/displayformat.h"
#include "ucteka/core/iupgrademanager.h"

#include <QProcess>

namespace core {

namespace {

constexpr int kUpgradeModes = 3;

}  // namespace

QString XdgMimeDefault(const QString& mimeType)
{
    QProcess xdg;
    xdg.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!xdg.waitForStarted() || !xdg.waitForFinished(5000))
        return {};
    return QString::fromLocal8Bit(xdg.readAllStandardOutput()).trimmed();
}

bool IsAcrobatRegistered(const MimeDefaultQuery& query)
{
    return !query(QStringLiteral("application/pdf")).trimmed().isEmpty();
}

bool IsExcelInstalled(const MimeDefaultQuery& query)
{
    return !query(QStringLiteral("application/vnd.ms-excel")).trimmed().isEmpty();
}

QString AcrobatReaderVersion(const QStringList& installedVersions)
{
    double best = 0;
    for (const QString& name : installedVersions) {
        bool ok = false;
        const double v = name.trimmed().toDouble(&ok);   // "." is the separator of these names
        if (ok && v > best)
            best = v;
    }
    return db::floatToStr(best);
}

void StartUpdateCheck(IUpgradeManager& manager, bool silent, bool czechVariant, const ProgramVersion& version)
{
    manager.setLanguage(czechVariant ? QStringLiteral("CZ") : QStringLiteral("SK"));
    manager.setProductName(QStringLiteral("Ucteka - účtovníctvo, fakturácia, sklad, majetok a kniha jázd"));
    manager.setVersion(version.major, version.minor, version.build);
    manager.setEnabledUpgradeModes(kUpgradeModes);
    if (silent)
        manager.StartSilentCheck();
    else
        manager.StartUpgradeWizard();
}

}  // namespace core
