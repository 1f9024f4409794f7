#include "templatecopy.h"

#include "templatefolder.h"
#include "templatename.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace outputs::TemplateCopier {

namespace {

// All but the extension in upper case, as copies are named.
QString normalised(const QString& source)
{
    const qsizetype dot = source.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? source.toUpper() : source.left(dot).toUpper() + source.mid(dot);
}

bool writeAll(int fd, const QByteArray& data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The title of a copied line template begins with its letter and digit.
QByteArray withTitleMark(QByteArray data, QChar k, QChar m)
{
    const qsizetype quote = data.left(255).indexOf('"');
    if (quote >= 0 && quote + 2 < data.size()) {
        data[quote + 1] = char(k.unicode());
        data[quote + 2] = char(m.unicode());
    }
    return data;
}

bool writeNew(const QString& to, const QByteArray& data)
{
    const QFileInfo target(to);
    if (TemplateFolder::exists(target.absolutePath(), target.fileName()))
        return false;
    const int fd = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
    if (fd < 0)
        return false;
    const bool ok = writeAll(fd, data);
    ::close(fd);
    if (!ok)
        QFile::remove(to);
    return ok;
}

QString firstTitle(const QByteArray& data)
{
    const QByteArray head = data.left(255);
    const qsizetype quote = head.indexOf('"');
    if (quote < 0)
        return {};
    const qsizetype end = data.indexOf('"', quote + 1);
    return QString::fromUtf8(data.mid(quote + 1, std::min<qsizetype>(end < 0 ? 200 : end - quote - 1, 200)));
}

}  // namespace

bool copyFileNoOverwrite(const QString& from, const QString& to)
{
    QFile f(from);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return writeNew(to, f.readAll());
}

std::optional<QString> fr3CopyName(const QString& folder, const QString& source)
{
    const QString src = normalised(source);
    int n = src.mid(6, 2).toInt();
    char16_t letter = TemplateName::at(src, 6).unicode();
    if (TemplateName::at(src, 6).isDigit()) {
        letter = 'A';
        n = 1;
    }
    if (letter < 'A' || letter > 'Z')
        return std::nullopt;
    n = std::clamp(n, 1, 99);
    for (;;) {
        const QString candidate = src.left(5) + QChar(letter) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))
            + QStringLiteral(".fr3");
        if (!TemplateFolder::exists(folder, candidate))
            return candidate;
        if (++n > 99) {
            n = 1;
            if (++letter > 'Z')
                return std::nullopt;
        }
    }
}

std::optional<QString> lineCopyName(const QString& folder, const QString& source)
{
    const QString src = normalised(source);
    char16_t k = TemplateName::at(src, 7).unicode();
    const QChar m0 = TemplateName::at(src, 8);
    if (QChar(k).isDigit())
        k = 'A';
    else if (m0 == QLatin1Char('9'))
        ++k;
    char16_t m = '1';
    for (;;) {
        if (k >= 'Z' || k < 'A')
            return std::nullopt;
        bool taken = false;
        for (char16_t parts = '1'; parts <= '4' && !taken; ++parts) {
            QString probe = src;
            probe[5] = QChar(parts);
            probe[6] = QChar(k);
            probe[7] = QChar(m);
            taken = TemplateFolder::exists(folder, probe);
        }
        if (!taken) {
            QString name = src;
            name[6] = QChar(k);
            name[7] = QChar(m);
            return name;
        }
        if (++m > '9') {
            m = '1';
            ++k;
        }
    }
}

std::optional<TemplateCopy> copy(const QString& folder, const QString& source)
{
    const QDir dir(folder);
    if (TemplateName::isFr3(source)) {
        const auto name = fr3CopyName(folder, source);
        if (!name || !copyFileNoOverwrite(TemplateFolder::pathOf(folder, source), dir.filePath(*name)))
            return std::nullopt;
        return TemplateCopy{*name, TemplateFolder::title(folder, *name)};
    }
    if (source.size() < 8)
        return std::nullopt;
    const auto name = lineCopyName(folder, source);
    if (!name)
        return std::nullopt;
    const QChar k = name->at(6), m = name->at(7);
    const QStringList sources = TemplateName::partNames(source);
    const QStringList targets = TemplateName::partNames(*name);
    QString title;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        QFile f(TemplateFolder::pathOf(folder, sources[i]));
        if (!f.open(QIODevice::ReadOnly))
            continue;   // a missing part is not copied; the rest still is
        const QByteArray data = withTitleMark(f.readAll(), k, m);
        if (!writeNew(dir.filePath(targets[i]), data))
            return std::nullopt;
        if (i == 0)
            title = firstTitle(data);
    }
    return TemplateCopy{*name, title};
}

}  // namespace outputs::TemplateCopier
