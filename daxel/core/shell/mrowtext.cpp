#include "daxel/core/shell/mrowtext.h"

#include "daxel/core/shell/textutils.h"

#include <QFile>

namespace daxel {

std::optional<int> TMHelpTextA::FindKey(const QString& key) const
{
    QString k = key.toUpper();
    for (;;) {
        const auto it = anchors_.constFind(k);
        if (it != anchors_.constEnd())
            return *it;
        const qsizetype cut = k.lastIndexOf(u'_');
        if (cut < 0)
            return std::nullopt;
        k.truncate(cut);
    }
}

void TMRowText::AddLine(const QString& line)
{
    if (line.contains(u'#')) {
        const QStringList parts = line.split(u'#');
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QString key = parts[i].trimmed().toUpper();
            if (!key.isEmpty())
                anchors_.insert(key, int(rows_.size()));
        }
        return;
    }
    rows_ << line;
}

void TMRowText::AddLines(const QStringList& lines)
{
    for (const QString& line : lines)
        AddLine(line);
}

bool TMRowText::LoadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = TextFromAnsi(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    AddLines(lines);
    return true;
}

std::vector<RowPiece> SplitRow(const QString& row)
{
    std::vector<RowPiece> pieces;
    bool blue = false, olive = false, red = false;
    auto colour = [&] { return red ? RowPiece::Red : olive ? RowPiece::Olive : blue ? RowPiece::Blue : RowPiece::Black; };
    QString current;
    for (qsizetype i = 0; i < row.size();) {
        if (row.at(i) != u'@') {
            current += row.at(i++);
            continue;
        }
        if (!current.isEmpty())
            pieces.push_back({current, colour()});
        current.clear();
        const QChar letter = i + 1 < row.size() ? row.at(i + 1).toUpper() : QChar();
        if (letter == u'B')
            blue = !blue;
        else if (letter == u'H')
            olive = !olive;
        else if (letter == u'W')
            red = !red;
        i += 4;
    }
    if (!current.isEmpty())
        pieces.push_back({current, colour()});
    return pieces;
}

}  // namespace daxel
