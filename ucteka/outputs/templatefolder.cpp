#include "templatefolder.h"

#include "templatename.h"

#include "db/codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>

namespace outputs::TemplateFolder {

namespace {

constexpr qint64 MaxTemplateSize = 16 * 1024 * 1024;

QString decode(const QByteArray& data)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    return db::Codec::get(db::CodePage::Cp1250).decode(data.constData(), int(data.size()));
}

QByteArray readBytes(const QString& path, bool* ok)
{
    QFile f(path);
    if (f.size() > MaxTemplateSize || !f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    return f.readAll();
}

QString unescapeXml(QString s)
{
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

}  // namespace

QString pathOf(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return dir.filePath(name);
}

bool exists(const QString& folder, const QString& name)
{
    return QFileInfo(pathOf(folder, name)).isFile();
}

QString readText(const QString& path, bool* ok)
{
    return decode(readBytes(path, ok));
}

QStringList readLines(const QString& path, bool* ok)
{
    bool read = false;
    QString text = readText(path, &read);
    if (ok)
        *ok = read;
    if (!read)
        return {};
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool writeLines(const QString& path, const QStringList& lines)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return f.commit();
}

QString lineTitle(const QString& path)
{
    const QStringList lines = readLines(path);
    for (const QString& l : lines) {
        if (!l.startsWith(QLatin1String("I,0,")))
            continue;
        const qsizetype open = l.indexOf(QLatin1Char('"'));
        if (open < 0)
            return {};
        QString text;
        for (qsizetype i = open + 1; i < l.size(); ++i) {
            if (l[i] == QLatin1Char('"')) {
                if (i + 1 < l.size() && l[i + 1] == QLatin1Char('"')) {
                    text += QLatin1Char('"');
                    ++i;
                    continue;
                }
                break;
            }
            text += l[i];
        }
        return text;
    }
    return {};
}

QString fr3ReportName(const QString& path)
{
    bool ok = false;
    const QByteArray data = readBytes(path, &ok);
    if (!ok)
        return {};
    const QList<QByteArray> lines = data.split('\n');
    bool plain = false;   // a 1.0 declaration without standalone: the name's bytes stand as they are
    for (const QByteArray& l : lines) {
        if (l.contains("?xml")) {
            plain = (l.contains("version=\"1.0\"") || l.contains("version='1.0'")) && !l.contains("standalone=");
            break;
        }
    }
    static const QByteArray nameAttr = "ReportOptions.Name=\"";
    for (const QByteArray& l : lines) {
        const qsizetype at = l.indexOf(nameAttr);
        if (at < 0)
            continue;
        const qsizetype start = at + nameAttr.size();
        const qsizetype change = l.indexOf("ReportOptions.LastChange", start);
        const qsizetype end = change < 0 ? l.indexOf('"', start) : l.lastIndexOf('"', change);
        if (end < start)
            return {};
        const QByteArray raw = l.mid(start, end - start);
        if (plain)
            return unescapeXml(db::Codec::get(db::CodePage::Cp1250).decode(raw.constData(), int(raw.size())));
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString name = utf8.decode(raw);
        return utf8.hasError() ? QString() : unescapeXml(name);
    }
    return {};
}

QString title(const QString& folder, const QString& fileName)
{
    const QString path = pathOf(folder, fileName);
    QString t;
    if (TemplateName::isFr3(fileName)) {
        const QString name = fr3ReportName(path);
        if (!name.isEmpty())
            t = fileName.mid(5, 3) + QLatin1Char(' ') + name;
    } else {
        t = lineTitle(path);
    }
    return t.isEmpty() ? fileName.toLower() : t;
}

std::vector<TemplateRow> list(const QString& folder, const QString& mask, bool userLayoutMode)
{
    std::vector<TemplateRow> rows;
    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& e : entries) {
        if (!QDir::match(mask, e) && !QDir::match(mask.toLower(), e.toLower()))
            continue;
        const QString lower = e.toLower();
        const bool listed = lower.endsWith(QLatin1String(".zur")) || lower.endsWith(QLatin1String(".fr3"))
            || (userLayoutMode && lower.endsWith(QLatin1String(".ptv")));
        if (listed)
            rows.push_back({lower, title(folder, e)});
    }
    const QString blank = QStringLiteral("vz00_199.ptv");
    if (userLayoutMode && !rows.empty() && exists(folder, blank)
        && std::none_of(rows.begin(), rows.end(), [&](const TemplateRow& r) { return r.fileName == blank; }))
        rows.push_back({blank, title(folder, blank)});
    std::stable_sort(rows.begin(), rows.end(), [](const TemplateRow& a, const TemplateRow& b) {
        return a.title.compare(b.title, Qt::CaseInsensitive) < 0;
    });
    return rows;
}

}  // namespace outputs::TemplateFolder
