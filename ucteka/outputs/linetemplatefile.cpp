#include "linetemplatefile.h"

#include "templatefolder.h"

#include "platform/report/zurreader.h"

#include <QFileInfo>

#include <functional>

namespace outputs::LineTemplate {

bool NajdiFunkciuVPredlohe(const QStringList& lines, const QString& ANazovFunkcie, QString& ARiadok)
{
    const QString key = QLatin1Char(',') + ANazovFunkcie + QLatin1Char(',');
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines[i].indexOf(key, 1) >= 1) {
            if (!lines[i].startsWith(QLatin1String("F,")))
                return false;
            ARiadok = lines[i];
            return true;
        }
    }
    return false;
}

bool HodnotaFunkcieVPredlohe(const QStringList& lines, const QString& ANazovFunkcie, QString& AHodnotaFunkcie)
{
    QString line;
    if (!NajdiFunkciuVPredlohe(lines, ANazovFunkcie, line))
        return false;
    int commas = 0;
    bool quoted = false;
    QString collected;
    for (const QChar c : line) {
        if (c == QLatin1Char('"')) {
            if (quoted && commas >= 7 && !collected.trimmed().isEmpty()) {
                AHodnotaFunkcie = collected;
                return true;
            }
            quoted = !quoted;
            continue;
        }
        if (c == QLatin1Char(',') && !quoted) {
            ++commas;
            continue;
        }
        if (quoted && commas >= 7)
            collected += c;
    }
    return false;
}

bool VratSkupVyraz(const QStringList& lines, int Skupina, QString& Vyraz)
{
    for (const QString& l : lines) {
        if (!l.startsWith(QLatin1String("I,4,")))
            continue;
        QStringList f;
        try {
            f = report::ZurReader::splitLine(l);
        } catch (...) {
            continue;
        }
        if (f.size() < 4 || f[2].trimmed().toInt() != Skupina)
            continue;
        if (f[3] == Vyraz)
            return true;
        Vyraz = f[3];
        return false;
    }
    Vyraz.clear();
    return false;
}

QString makerText(bool czech)
{
    return czech ? QStringLiteral("Zpracováno programem Ucteka") : QStringLiteral("Spracované programom Ucteka");
}

QStringList VlozZelk(QStringList lines, const QString& maker, const QString& installation, bool html,
                     const QString& userLayoutTitle)
{
    if (!userLayoutTitle.isEmpty()) {
        QString t = userLayoutTitle;
        const QString titleLine = QStringLiteral("I,0,\"A1 %1\"").arg(t.replace(QLatin1Char('"'), QLatin1String("\"\"")));
        bool replaced = false;
        for (QString& l : lines)
            if (l.startsWith(QLatin1String("I,0,"))) {
                l = titleLine;
                replaced = true;
            }
        if (!replaced)
            lines.prepend(titleLine);
    }
    QChar band = QLatin1Char('K');
    QStringList kept;
    for (const QString& l : std::as_const(lines)) {
        if (l.contains(maker)) {
            if (l.startsWith(QLatin1Char('P')))
                band = QLatin1Char('P');
            continue;
        }
        kept << l;
    }
    int lowest = 0;
    for (const QString& l : std::as_const(kept)) {
        if (!l.startsWith(band))
            continue;
        const QStringList f = l.split(QLatin1Char(','));
        if (f.size() < 7)
            continue;
        bool okTop = false, okHeight = false;
        const int bottom = f[4].trimmed().toInt(&okTop) + f[6].trimmed().toInt(&okHeight);
        if (okTop && okHeight)
            lowest = std::max(lowest, bottom);
    }
    QString text = installation.isEmpty() ? maker : installation + QStringLiteral(", ") + maker;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    if (html)
        text = QStringLiteral("<p><font size=\"\"-2\"\">") + text + QStringLiteral("</p>");
    kept << QStringLiteral("%1,1,0,0,%2,700,15,Arial CE,8,0,0,0,0,238,\"%3\"").arg(band).arg(lowest + 10).arg(text);
    return kept;
}

QStringList OdstranZelk(QStringList lines, const QString& maker)
{
    lines.removeIf([&](const QString& l) { return !l.startsWith(QLatin1Char('P')) && l.contains(maker); });
    return lines;
}

namespace {

// Rewrites the file's lines when the change alters them; a missing file is left alone.
bool rewrite(const QString& path, const std::function<QStringList(const QStringList&)>& change)
{
    if (!QFileInfo(path).isFile())
        return true;
    bool ok = false;
    const QStringList lines = TemplateFolder::readLines(path, &ok);
    if (!ok)
        return false;
    const QStringList changed = change(lines);
    return changed == lines || TemplateFolder::writeLines(path, changed);
}

}  // namespace

bool VlozZelkDoSuboru(const QString& path, const QString& maker, const QString& installation, bool html,
                      const QString& userLayoutTitle)
{
    return rewrite(path, [&](const QStringList& lines) { return VlozZelk(lines, maker, installation, html, userLayoutTitle); });
}

bool OdstranZelkZoSuboru(const QString& path, const QString& maker)
{
    return rewrite(path, [&](const QStringList& lines) { return OdstranZelk(lines, maker); });
}

}  // namespace outputs::LineTemplate
