#include "ucteka/core/fileversion.h"

#include <QFile>
#include <QRegularExpression>

namespace core {

quint64 MakeVersionNumber(quint16 major, quint16 minor, quint16 release, quint16 build)
{
    return (quint64(major) << 48) | (quint64(minor) << 32) | (quint64(release) << 16) | quint64(build);
}

quint64 FileVersionNumber(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    static const QByteArray marker("UCTEKA-FILEVERSION:");
    constexpr qint64 chunk = 1 << 20;
    QByteArray carry;
    while (!f.atEnd()) {
        const QByteArray block = carry + f.read(chunk);
        const qsizetype at = block.indexOf(marker);
        if (at >= 0) {
            QByteArray tail = block.mid(at + marker.size(), 32);
            if (tail.size() < 32 && !f.atEnd())
                tail += f.read(32);
            static const QRegularExpression re(QStringLiteral("^(\\d{1,5})\\.(\\d{1,5})\\.(\\d{1,5})\\.(\\d{1,5})"));
            const auto m = re.match(QString::fromLatin1(tail));
            if (!m.hasMatch())
                return 0;
            quint16 n[4];
            for (int i = 0; i < 4; ++i) {
                const uint v = m.captured(i + 1).toUInt();
                if (v > 0xFFFF)
                    return 0;
                n[i] = quint16(v);
            }
            return MakeVersionNumber(n[0], n[1], n[2], n[3]);
        }
        carry = block.right(marker.size());
    }
    return 0;
}

int CompareVersionNumbers(quint64 a, quint64 b)
{
    const qint64 sa = qint64(a), sb = qint64(b);
    return sa > sb ? 1 : (sa < sb ? -1 : 0);
}

}  // namespace core
