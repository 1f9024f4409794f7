#include "ucteka/core/csvcodec.h"

#include "db/dberror.h"
#include "ucteka/core/typedefs.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace core {

namespace {

// The length of the line end at pos: 2 for CR LF, 1 for a lone CR or LF, else 0.
int lineEndAt(const QString& text, qsizetype pos)
{
    if (pos >= text.size())
        return 0;
    if (text[pos] == u'\r')
        return pos + 1 < text.size() && text[pos + 1] == u'\n' ? 2 : 1;
    return text[pos] == u'\n' ? 1 : 0;
}

bool hasLineBreak(const QString& value)
{
    return value.contains(u'\r') || value.contains(u'\n');
}

// One record from pos. In a whole text a line end outside quotes ends the record and a
// quote that neither closes its value nor is doubled is an error; in a single record's text
// (whole false) every character belongs to the record and such a quote is kept.
bool parseRecord(const QString& text, qsizetype& pos, qint32& line, bool whole, const QString& sep, QChar quote,
                 CsvCodec::Record& rec, CsvCodec::Error* error)
{
    const qsizetype n = text.size();
    const qsizetype start = pos;
    qsizetype end = -1;
    auto atSeparator = [&](qsizetype p) { return !sep.isEmpty() && QStringView(text).mid(p).startsWith(sep); };
    rec.line = line;
    rec.values.clear();
    QString value;
    bool atStart = true;
    bool inQuotes = false;
    qint32 openedOn = line;
    while (pos < n && end < 0) {
        const QChar c = text[pos];
        if (inQuotes) {
            if (c == quote) {
                if (pos + 1 < n && text[pos + 1] == quote) {
                    value += quote;
                    pos += 2;
                    continue;
                }
                const qsizetype after = pos + 1;
                if (after == n || atSeparator(after) || (whole && lineEndAt(text, after) > 0)) {
                    inQuotes = false;
                    ++pos;
                    continue;
                }
                if (whole) {
                    error->line = line;
                    error->message = QStringLiteral("Riadok %1: za úvodzovkami, ktoré uzatvárajú hodnotu, "
                                                    "nasleduje ďalší text.").arg(line);
                    return false;
                }
                value += c;
                ++pos;
                continue;
            }
            if (const int eol = lineEndAt(text, pos)) {
                value += text.mid(pos, eol);
                pos += eol;
                ++line;
                continue;
            }
            value += c;
            ++pos;
            continue;
        }
        if (atSeparator(pos)) {
            rec.values << value;
            value.clear();
            atStart = true;
            pos += sep.size();
            continue;
        }
        if (whole) {
            if (const int eol = lineEndAt(text, pos)) {
                end = pos;
                pos += eol;
                ++line;
                continue;
            }
        }
        if (atStart && !quote.isNull() && c == quote) {
            inQuotes = true;
            openedOn = line;
        } else {
            value += c;
        }
        atStart = false;
        ++pos;
    }
    if (inQuotes && whole) {
        error->line = openedOn;
        error->message = QStringLiteral("Riadok %1: hodnota v úvodzovkách sa do konca súboru neuzatvára.").arg(openedOn);
        return false;
    }
    rec.values << value;
    rec.text = text.mid(start, (end < 0 ? pos : end) - start);
    return true;
}

}  // namespace

QList<CsvCodec::Record> CsvCodec::records(const QString& text, Error& error) const
{
    error = Error{};
    QList<Record> out;
    qsizetype pos = 0;
    qint32 line = 1;
    while (pos < text.size()) {
        Record rec;
        if (!parseRecord(text, pos, line, true, separator_, quote_, rec, &error))
            break;
        out << rec;
    }
    return out;
}

QStringList CsvCodec::values(const QString& recordText) const
{
    qsizetype pos = 0;
    qint32 line = 1;
    Record rec;
    parseRecord(recordText, pos, line, false, separator_, quote_, rec, nullptr);
    return rec.values;
}

QString CsvCodec::field(const QString& value) const
{
    if (quote_.isNull())
        return value;
    const bool enclose = (!separator_.isEmpty() && value.contains(separator_)) || value.contains(quote_)
                         || hasLineBreak(value);
    if (!enclose)
        return value;
    QString doubled = value;
    doubled.replace(quote_, QString(2, quote_));
    return quote_ + doubled + quote_;
}

bool CsvCodec::record(const QStringList& values, QString& text) const
{
    QStringList fields;
    for (const QString& v : values) {
        if (quote_.isNull() && ((!separator_.isEmpty() && v.contains(separator_)) || hasLineBreak(v)))
            return false;
        if (FromAnsi(ToAnsi(v)) != v)
            return false;
        fields << field(v);
    }
    // A record that is all blank would read as a blank line, which readers skip: the first
    // value is enclosed instead, when it can be.
    if (!fields.isEmpty() && !quote_.isNull() && fields.join(separator_).trimmed().isEmpty())
        fields[0] = quote_ + fields[0] + quote_;
    text = fields.join(separator_);
    return true;
}

QString CsvCodec::unwritableMessage(qint32 recordNo, const QString& text)
{
    return QStringLiteral("Záznam %1 obsahuje text, ktorý sa v tomto formáte nedá zapísať tak, aby sa načítal "
                          "rovnako (oddeľovač, koniec riadku alebo znak mimo kódovania Windows-1250): %2")
        .arg(recordNo)
        .arg(text);
}

QString CsvCodec::readFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(db::ErrorCode::Io, QStringLiteral("Súbor %1 sa nedá otvoriť: %2").arg(fileName, file.errorString()), fileName);
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16)(bytes);   // the decoder reads and drops the mark
    return FromAnsi(bytes);
}

void CsvCodec::writeFile(const QString& fileName, const QStringList& records)
{
    QByteArray bytes;
    for (const QString& r : records)
        bytes += ToAnsi(r) + "\r\n";
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw db::DbError(db::ErrorCode::Io, QStringLiteral("Súbor %1 sa nedá zapísať: %2").arg(fileName, file.errorString()), fileName);
}

}  // namespace core
