#include "pathresolver.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace db {

QString PathResolver::normalizeFolder(const QString& folder)
{
    QString f = folder;
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

QString PathResolver::findEntry(const QString& folder, const QString& name)
{
    const QString dir = folder.isEmpty() ? QStringLiteral(".") : folder;
    if (QFileInfo::exists(dir + QLatin1Char('/') + name))
        return name;
    const QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return {};
}

QString PathResolver::resolve(const QString& folder, const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString path;
    if (n.startsWith(QLatin1Char('/')))
        path = QStringLiteral("/");
    else
        path = normalizeFolder(folder);
    const QStringList parts = n.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        const QString& p = parts[i];
        QString component = p;
        if (p != QLatin1String(".") && p != QLatin1String("..")) {
            const QString found = findEntry(path.isEmpty() ? QStringLiteral(".") : path.chopped(path.endsWith(QLatin1Char('/')) && path.size() > 1 ? 1 : 0), p);
            if (!found.isEmpty())
                component = found;
        }
        path += component;
        if (i + 1 < parts.size())
            path += QLatin1Char('/');
    }
    return QDir::cleanPath(path);
}

QString PathResolver::resolveTable(const QString& folder, const QString& name, const QString& defaultExtension)
{
    QString n = name;
    const QString last = n.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    if (!last.contains(QLatin1Char('.')))
        n += defaultExtension;
    return resolve(folder, n);
}

}  // namespace db
