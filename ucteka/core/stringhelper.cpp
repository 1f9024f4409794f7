#include "ucteka/core/stringhelper.h"

#include "ucteka/core/csvcodec.h"

namespace core {

namespace {

QStringList splitValues(const QString& text, const QString& separator, QChar quote)
{
    return text.isEmpty() ? QStringList() : CsvCodec(separator, quote).values(text);
}

}  // namespace

QStringList TStringHelper::Split(const QString& text, const QString& separator)
{
    return splitValues(text, separator, QChar());
}

std::vector<db::Value> TStringHelper::SplitQuoted(const QString& text, const QString& separator, QChar quote)
{
    std::vector<db::Value> out;
    for (const QString& v : splitValues(text, separator, quote))
        out.emplace_back(v);
    return out;
}

QString TStringHelper::Join(const QStringList& values, const QString& separator, const TTransform& transform)
{
    QString out;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += separator;
        out += transform ? transform(values[i]) : values[i];
    }
    return out;
}

}  // namespace core
