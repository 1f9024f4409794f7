#include "daxel/core/shell/commandline.h"

#include <QDir>
#include <QFileInfo>

namespace daxel {

bool FindParam(const QStringList& args, const QString& key, QString& value)
{
    const QString upperKey = key.toUpper();
    bool found = false;
    value.clear();
    for (const QString& arg : args)
        if (arg.toUpper().startsWith(upperKey)) {
            value = arg.mid(key.size());
            found = true;
        }
    return found;
}

namespace {

// Expands the name to a full folder; records the name as given when it does not exist.
QString checkDataFolder(const QString& name, CommandLine& line)
{
    const QString full = QDir::cleanPath(QDir::current().absoluteFilePath(name));
    if (!QFileInfo(full).isDir())
        line.missingFolders << name;
    return full;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& args)
{
    CommandLine line;
    StartupSettings& s = line.settings;
    QString value;
    if (FindParam(args, QStringLiteral("PW="), value)) {
        line.DbPassword = value;
        s.PwMode = true;
    }
    bool complete = false;
    if (FindParam(args, QStringLiteral("DBDIR="), value)) {
        s.NoFirmFolder = value == u".";
        line.DataDir = s.PwMode ? value : checkDataFolder(value, line);
        complete = true;
    }
    if (FindParam(args, QStringLiteral("CFGDIR="), value))
        line.CfgDir = s.PwMode ? value : checkDataFolder(value, line);
    else
        complete = false;
    if (FindParam(args, QStringLiteral("FBDIR="), value))
        line.FbDir = checkDataFolder(value, line);
    if (FindParam(args, QStringLiteral("USER="), value))
        line.UserName = value;
    else
        complete = false;
    // The token of the host link; one that is not a decimal number counts as missing.
    bool number = false;
    if (FindParam(args, QStringLiteral("BKHWND="), value) && (value.toLongLong(&number), number))
        s.HostWindow = value;
    else
        complete = false;
    if (FindParam(args, QStringLiteral("BKTYPE="), value)) {
        const QString kind = value.toUpper();
        s.BookkeepingKind = kind == u"S" ? 1 : kind == u"D" ? 2 : kind == u"T" ? 3 : 0;
    }
    if (s.BookkeepingKind == 0)
        complete = false;
    s.CountryVariant = FindParam(args, QStringLiteral("COUNTRY="), value) && value.toUpper() == u"SK" ? 1 : 0;
    line.complete = complete;
    return line;
}

QStringList StartupWarnings(const CommandLine& line)
{
    QStringList warnings;
    for (const QString& name : line.missingFolders)
        warnings << QStringLiteral("Adresár %1 nebol nájdený !").arg(name);
    if (warnings.isEmpty() && !line.complete)
        warnings << QStringLiteral("Chybné spustenie programu.");
    return warnings;
}

}  // namespace daxel
