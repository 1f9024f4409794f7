#include "ucteka/core/dsfileformatconvertercsv.h"

#include "db/dberror.h"
#include "ucteka/core/stringhelper.h"
#include "ucteka/core/typedefs.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace core {

TDSFileFormatConverterCSV::TDSFileFormatConverterCSV(const QString& sep, QChar quote)
    : separator(sep), QuoteChar(quote)
{
}

QStringList TDSFileFormatConverterCSV::ReadTextLines(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(db::ErrorCode::Io, QStringLiteral("Súbor %1 sa nedá otvoriť: %2").arg(fileName, file.errorString()), fileName);
    const QByteArray bytes = file.readAll();
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(bytes.mid(3));
    else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        text = QStringDecoder(QStringDecoder::Utf16)(bytes);   // the decoder reads and drops the mark
    else
        text = FromAnsi(bytes);
    // Any of CR LF, LF or CR ends a line; a last line break adds no empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void TDSFileFormatConverterCSV::WriteTextLines(const QString& fileName, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += ToAnsi(l) + "\r\n";
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw db::DbError(db::ErrorCode::Io, QStringLiteral("Súbor %1 sa nedá zapísať: %2").arg(fileName, file.errorString()), fileName);
}

void TDSFileFormatConverterCSV::ReadFile(TMCLientDataSet& ds, const QString& fileName, const TOnNewRowEvent& onrow, TDSError& error)
{
    const QStringList lines = ReadTextLines(fileName);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.trimmed().isEmpty())
            continue;
        const std::vector<db::Value> values = TStringHelper::SplitQuoted(line, separator, QuoteChar);
        if (!onrow)
            continue;
        try {
            onrow(ds, values);
        } catch (const EInvalidNoOfFields&) {
            error.code = 1;
            error.line = qint32(i + 1);
            error.src = QStringLiteral("nespravny pocet poli na riadku");
            return;
        } catch (const std::exception&) {
            error.code = 2;
            error.line = qint32(i + 1);
            error.src = line;
            return;
        }
    }
}

void TDSFileFormatConverterCSV::WriteFile(TMCLientDataSet& ds, const QString& fileName, TDSError& error)
{
    QStringList lines;
    const db::Bookmark here = ds.bookmark();
    ds.disableControls();
    try {
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList texts;
            for (int f = 0; f < ds.fieldCount(); ++f)
                texts << ds.FieldExportText(ds.field(f));
            const QString line = TStringHelper::Join(texts, separator, [this](const QString& t) {
                return !QuoteChar.isNull() && t.contains(separator) ? QuoteChar + t + QuoteChar : t;
            });
            // The format neither doubles quotes nor escapes line breaks, so some texts would
            // come back as other values; refuse them rather than write a file that reads wrong.
            bool readsBack = !line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r'));
            if (readsBack && !line.trimmed().isEmpty()) {
                const std::vector<db::Value> back = TStringHelper::SplitQuoted(line, separator, QuoteChar);
                readsBack = back.size() == size_t(texts.size());
                for (size_t k = 0; readsBack && k < back.size(); ++k)
                    readsBack = back[k].toString() == texts[qsizetype(k)];
            }
            if (!readsBack) {
                error.code = 2;
                error.line = qint32(lines.size() + 1);
                error.src = QStringLiteral("Záznam %1 obsahuje text, ktorý sa v tomto formáte nedá zapísať (oddeľovač, úvodzovky alebo koniec riadku): %2")
                                .arg(lines.size() + 1).arg(line);
                break;
            }
            lines << line;
        }
    } catch (...) {
        if (ds.bookmarkValid(here))
            ds.gotoBookmark(here);
        ds.enableControls();
        throw;
    }
    if (ds.bookmarkValid(here))
        ds.gotoBookmark(here);
    ds.enableControls();
    if (error.code == 0)
        WriteTextLines(fileName, lines);
}

}  // namespace core
