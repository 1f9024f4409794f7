#include "mailheaders.h"

namespace net {

namespace {

QString oneLine(const QString& text)
{
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

bool isPrintableAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// Encoded words of at most 45 UTF-8 bytes (60 base64 characters, 72 with the frame), cut
// between characters, never inside one.
QList<QByteArray> encodedWords(const QString& text)
{
    QList<QByteArray> words;
    const QByteArray utf8 = text.toUtf8();
    qsizetype start = 0;
    while (start < utf8.size()) {
        qsizetype end = qMin(start + 45, utf8.size());
        while (end < utf8.size() && (uchar(utf8[end]) & 0xC0) == 0x80)
            --end;
        words << "=?UTF-8?B?" + utf8.mid(start, end - start).toBase64() + "?=";
        start = end;
    }
    return words;
}

}  // namespace

QList<MailAddress> parseAddressList(const QString& text)
{
    QList<MailAddress> result;
    QString entry;
    bool quoted = false, angle = false;
    const auto finish = [&result](const QString& raw) {
        const QString e = raw.trimmed();
        if (e.isEmpty())
            return;
        MailAddress a;
        const qsizetype lt = e.lastIndexOf(QLatin1Char('<'));
        if (lt >= 0) {
            QString name = e.left(lt).trimmed();
            if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
                name = name.mid(1, name.size() - 2).replace(QLatin1String("\\\""), QLatin1String("\""));
            a.name = name;
            qsizetype gt = e.indexOf(QLatin1Char('>'), lt);
            a.address = e.mid(lt + 1, (gt < 0 ? e.size() : gt) - lt - 1).trimmed();
        } else {
            a.address = e;
        }
        if (!a.address.isEmpty())
            result << a;
    };
    for (QChar c : text) {
        if (c == QLatin1Char('"') && !angle)
            quoted = !quoted;
        else if (c == QLatin1Char('<') && !quoted)
            angle = true;
        else if (c == QLatin1Char('>') && !quoted)
            angle = false;
        if ((c == QLatin1Char(',') || c == QLatin1Char(';')) && !quoted && !angle) {
            finish(entry);
            entry.clear();
        } else {
            entry += c;
        }
    }
    finish(entry);
    return result;
}

QByteArray encodeHeaderText(const QString& text)
{
    const QString s = oneLine(text);
    if (isPrintableAscii(s))
        return s.toLatin1();
    return encodedWords(s).join("\r\n ");
}

QByteArray formatAddress(const MailAddress& address)
{
    const QByteArray addr = oneLine(address.address).trimmed().toLatin1();
    const QString name = oneLine(address.name).trimmed();
    if (name.isEmpty())
        return addr;
    QByteArray shown;
    if (!isPrintableAscii(name)) {
        shown = encodedWords(name).join(' ');
    } else {
        QString q = name;
        q.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        shown = '"' + q.toLatin1() + '"';
    }
    return shown + " <" + addr + '>';
}

QString decodeHeaderText(const QByteArray& value)
{
    QByteArray utf8;
    QString out;
    qsizetype pos = 0;
    while (pos < value.size()) {
        const qsizetype start = value.indexOf("=?UTF-8?B?", pos);
        if (start < 0) {
            out += QString::fromUtf8(value.mid(pos));
            break;
        }
        const QByteArray between = value.mid(pos, start - pos);
        if (!between.trimmed().isEmpty())
            out += QString::fromUtf8(between);
        const qsizetype end = value.indexOf("?=", start + 10);
        if (end < 0) {
            out += QString::fromUtf8(value.mid(start));
            break;
        }
        // Adjacent encoded words join without the folding between them.
        utf8 = QByteArray::fromBase64(value.mid(start + 10, end - start - 10));
        out += QString::fromUtf8(utf8);
        pos = end + 2;
    }
    return out;
}

}  // namespace net
