#include "ucteka/core/eximcsv.h"

#include "common/numberformat.h"
#include "db/dberror.h"
#include "ucteka/core/dsfileformatconvertercsv.h"

namespace core {

void TExImCSV::Execute()
{
    if (!Dataset)
        throw db::DbError(db::ErrorCode::InvalidOperation, QStringLiteral("Táto operácia sa nedá vykonať na prázdnom datasete"));
    Dataset->disableControls();
    try {
        if (CSVType == TCSVType::tcsvImport)
            doImport();
        else
            doExport();
    } catch (...) {
        Dataset->enableControls();
        throw;
    }
    Dataset->enableControls();
}

void TExImCSV::doExport()
{
    db::Dataset& ds = *Dataset;
    ds.first();
    lines_.clear();
    while (!ds.eof()) {
        QString line;
        for (const QString& name : FieldsMap) {
            QString text = ds.fieldByName(name.trimmed()).editText().trimmed();
            if (text.contains(QuoteChar) || text.contains(Delimiter))
                text = QuoteChar + text + QuoteChar;
            line += text + Delimiter;
        }
        line.chop(1);
        lines_ << line;
        ds.next();
    }
    TDSFileFormatConverterCSV::WriteTextLines(FileName, lines_);
}

void TExImCSV::OpenCSVBase()
{
    lines_ = TDSFileFormatConverterCSV::ReadTextLines(FileName);
    columnMap_.clear();
    dataFieldMap_.clear();
    for (const QString& entry : FieldsMap) {
        const qsizetype comma = entry.indexOf(QLatin1Char(','));
        dataFieldMap_ << (comma < 0 ? entry : entry.left(comma)).trimmed();
        columnMap_ << (comma < 0 ? QString() : entry.mid(comma + 1)).trimmed();
    }
}

bool TExImCSV::RecordFirst()
{
    cursor_ = qMax(0, HeaderLines);
    if (cursor_ >= lines_.size())
        return false;
    ParseLineToRecord(lines_[cursor_], record_, Delimiter, QuoteChar);
    return true;
}

bool TExImCSV::RecordNext()
{
    if (cursor_ + 1 >= lines_.size())
        return false;
    ++cursor_;
    ParseLineToRecord(lines_[cursor_], record_, Delimiter, QuoteChar);
    return true;
}

void TExImCSV::doImport()
{
    db::Dataset& ds = *Dataset;
    OpenCSVBase();
    errors_.clear();
    if (!RecordFirst())
        return;
    const common::NumberFormat& numbers = common::NumberFormat::process();
    do {
        ds.append();
        try {
            for (qsizetype m = 0; m < dataFieldMap_.size(); ++m) {
                bool ok = false;
                const int column = columnMap_[m].mid(4).toInt(&ok);
                if (!ok)
                    continue;
                if (column < 1 || column > record_.size()) {
                    // A short line: the field keeps its default and the gap is reported.
                    errors_ << QStringLiteral("Riadok %1 nemá pole %2 -> %3").arg(cursor_ + 1).arg(column).arg(dataFieldMap_[m]);
                    continue;
                }
                const QString& value = record_[column - 1];
                try {
                    db::Field& field = ds.fieldByName(dataFieldMap_[m]);
                    if (field.dataType() == db::FieldType::Float) {
                        const std::optional<double> number = numbers.parse(value);
                        if (!number)
                            throw db::DbError(db::ErrorCode::InvalidOperation, QStringLiteral("'%1' nie je platné číslo.").arg(value));
                        field.setAsFloat(*number);
                    } else {
                        field.setText(value);
                    }
                } catch (const std::exception&) {
                    errors_ << QStringLiteral("Pole%1(%2) -> %3").arg(column).arg(value, dataFieldMap_[m]);
                }
            }
            ds.post();
        } catch (...) {
            // The record that could not be posted does not stay half inserted.
            ds.cancel();
            throw;
        }
    } while (RecordNext());
}

void TExImCSV::ParseLineToRecord(const QString& line, QStringList& sl, QChar delim, QChar quote)
{
    sl.clear();
    QString value;
    bool atStart = true;     // no character of the current value seen yet
    bool quoted = false;     // inside a value opened by a quote
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = line[i];
        const bool beforeDelim = i + 1 < n && line[i + 1] == delim;
        const bool last = i + 1 == n;
        if (quoted) {
            if (c == quote && (beforeDelim || last))
                quoted = false;
            else
                value += c;
            continue;
        }
        if (c == delim) {
            sl << value;
            value.clear();
            atStart = true;
            continue;
        }
        if (c == quote && !quote.isNull()) {
            if (atStart && !last) {
                quoted = true;
                atStart = false;
                continue;
            }
            if (atStart || beforeDelim || last)
                continue;
        }
        value += c;
        atStart = false;
    }
    sl << value;
}

}  // namespace core
