#include "ucteka/core/eximcsv.h"

#include "common/numberformat.h"
#include "db/dberror.h"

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
    const CsvCodec csv(QString(Delimiter), QuoteChar);
    QStringList lines;
    ds.first();
    while (!ds.eof()) {
        QStringList texts;
        for (const QString& name : FieldsMap)
            texts << ds.fieldByName(name.trimmed()).editText().trimmed();
        QString line;
        if (!csv.record(texts, line))
            throw db::DbError(db::ErrorCode::InvalidOperation,
                              CsvCodec::unwritableMessage(qint32(lines.size() + 1), texts.join(Delimiter)), FileName);
        lines << line;
        ds.next();
    }
    CsvCodec::writeFile(FileName, lines);
}

void TExImCSV::OpenCSVBase()
{
    CsvCodec::Error damaged;
    records_ = CsvCodec(QString(Delimiter), QuoteChar).records(CsvCodec::readFile(FileName), damaged);
    if (damaged.line > 0) {
        records_.clear();
        throw db::DbError(db::ErrorCode::DamagedFile,
                          QStringLiteral("Súbor %1 nie je platný súbor CSV. %2").arg(FileName, damaged.message), FileName);
    }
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
    if (cursor_ >= records_.size())
        return false;
    record_ = records_[cursor_].values;
    return true;
}

bool TExImCSV::RecordNext()
{
    if (cursor_ + 1 >= records_.size())
        return false;
    ++cursor_;
    record_ = records_[cursor_].values;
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
                    errors_ << QStringLiteral("Riadok %1 nemá pole %2 -> %3").arg(records_[cursor_].line).arg(column).arg(dataFieldMap_[m]);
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
    sl = CsvCodec(QString(delim), quote).values(line);
}

}  // namespace core
