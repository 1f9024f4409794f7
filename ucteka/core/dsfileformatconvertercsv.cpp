#include "ucteka/core/dsfileformatconvertercsv.h"

#include "ucteka/core/csvcodec.h"

namespace core {

TDSFileFormatConverterCSV::TDSFileFormatConverterCSV(const QString& sep, QChar quote)
    : separator(sep), QuoteChar(quote)
{
}

void TDSFileFormatConverterCSV::ReadFile(TMCLientDataSet& ds, const QString& fileName, const TOnNewRowEvent& onrow, TDSError& error)
{
    const CsvCodec csv(separator, QuoteChar);
    CsvCodec::Error damaged;
    const QList<CsvCodec::Record> records = csv.records(CsvCodec::readFile(fileName), damaged);
    for (const CsvCodec::Record& rec : records) {
        if (rec.text.trimmed().isEmpty() || !onrow)
            continue;
        std::vector<db::Value> values;
        for (const QString& v : rec.values)
            values.emplace_back(v);
        try {
            onrow(ds, values);
        } catch (const EInvalidNoOfFields&) {
            error.code = 1;
            error.line = rec.line;
            error.src = QStringLiteral("nespravny pocet poli na riadku");
            return;
        } catch (const std::exception&) {
            error.code = 2;
            error.line = rec.line;
            error.src = rec.text;
            return;
        }
    }
    if (damaged.line > 0) {
        // The rows before the damaged one stay; the rest of the file is not guessed at.
        error.code = 2;
        error.line = damaged.line;
        error.src = damaged.message;
    }
}

void TDSFileFormatConverterCSV::WriteFile(TMCLientDataSet& ds, const QString& fileName, TDSError& error)
{
    const CsvCodec csv(separator, QuoteChar);
    QStringList lines;
    const db::Bookmark here = ds.bookmark();
    ds.disableControls();
    try {
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList texts;
            for (int f = 0; f < ds.fieldCount(); ++f)
                texts << ds.FieldExportText(ds.field(f));
            QString line;
            // Without a quote character a blank record would be a blank line, which reading skips.
            if (!csv.record(texts, line) || (QuoteChar.isNull() && line.trimmed().isEmpty())) {
                error.code = 2;
                error.line = qint32(lines.size() + 1);
                error.src = CsvCodec::unwritableMessage(qint32(lines.size() + 1), texts.join(separator));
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
        CsvCodec::writeFile(fileName, lines);
}

}  // namespace core
