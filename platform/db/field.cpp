#include "field.h"

#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"

#include <cmath>

namespace db {

Field::Field(Dataset& dataset, const QString& name, FieldType type, int size, int decimals, FieldKind kind)
    : dataset_(&dataset), name_(name), type_(type), size_(size), decimals_(decimals), kind_(kind)
{
}

FieldType fieldTypeForDbase(char type, int width, int decimals)
{
    switch (type) {
    case 'C': return FieldType::String;
    case 'N':
    case 'F':
        if (decimals == 0 && width <= 4) return FieldType::SmallInt;
        if (decimals == 0 && width <= 9) return FieldType::Integer;
        return FieldType::Float;
    case 'D': return FieldType::Date;
    case 'L': return FieldType::Boolean;
    case 'M': return FieldType::Memo;
    case 'B':
    case 'G': return FieldType::Blob;
    default: return FieldType::String;
    }
}

int Field::dataSize() const
{
    switch (type_) {
    case FieldType::String: return size_ + 1;
    case FieldType::Float:
    case FieldType::Date: return 8;
    case FieldType::Integer: return 4;
    case FieldType::SmallInt:
    case FieldType::Boolean: return 2;
    case FieldType::Memo:
    case FieldType::Blob: return 0;
    }
    return 0;
}

Value Field::value() const { return dataset_->fieldValue(*this); }
Value Field::oldValue() const { return dataset_->fieldOldValue(*this); }

bool Field::isNull() const
{
    const Value v = value();
    if (v.isNull())
        return true;
    if (v.type() == Value::Type::String)
        return v.toString().isEmpty();
    if (v.type() == Value::Type::Bytes)
        return v.toBytes().isEmpty();
    return false;
}

QString Field::asString() const
{
    const Value v = value();
    if (v.isNull())
        return {};
    switch (type_) {
    case FieldType::Float: {
        return formatFloat(QString(), v.toDouble());
    }
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Date: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    default: return v.toString();
    }
}

qint64 Field::asInteger() const { return value().toInt(); }
double Field::asFloat() const { return value().toDouble(); }
bool Field::asBoolean() const { return value().toBool(); }
QDate Field::asDate() const { return value().toDate(); }

double Field::asSerialDate() const
{
    const QDate d = asDate();
    return d.isValid() ? double(QDate(1899, 12, 30).daysTo(d)) : 0.0;
}

QByteArray Field::asBytes() const { return dataset_->fieldBytes(*this); }

common::Currency6 Field::asCurrency6() const
{
    const Value v = value();
    return v.isNull() ? common::Currency6() : common::Currency6::FromDouble(v.toDouble());
}

void Field::setAsCurrency6(const common::Currency6& v)
{
    setValue(Value(v.ToDouble()));
}

void Field::setValue(const Value& v)
{
    dataset_->setFieldValue(*this, v);
}

void Field::setAsString(const QString& s)
{
    switch (type_) {
    case FieldType::String:
    case FieldType::Memo: setValue(Value(s)); return;
    case FieldType::Blob: setValue(Value(s.toUtf8())); return;
    default: break;
    }
    const QString t = s.trimmed();
    if (t.isEmpty()) {
        clear();
        return;
    }
    switch (type_) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Float: {
        QString n = t;
        n.remove(QChar(0xA0)).remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double d = n.toDouble(&ok);
        if (!ok)
            throwDbError(ErrorCode::InvalidOperation,
                         QStringLiteral("'%1' nie je platné číslo.").arg(s), name_);
        if (type_ == FieldType::Float)
            setValue(Value(d));
        else
            setValue(Value(Value(d).toInt()));
        return;
    }
    case FieldType::Date: {
        const QDate d = parseDateText(t);
        if (!d.isValid())
            throwDbError(ErrorCode::InvalidOperation,
                         QStringLiteral("'%1' nie je platný dátum.").arg(s), name_);
        setValue(Value(d));
        return;
    }
    case FieldType::Boolean: setValue(Value(Value(t).toBool())); return;
    default: setValue(Value(s)); return;
    }
}

QString Field::formatValue(const QString& format) const
{
    const Value v = value();
    if (v.isNull())
        return {};
    switch (type_) {
    case FieldType::Float:
    case FieldType::SmallInt:
    case FieldType::Integer:
        if (format.isEmpty())
            return type_ == FieldType::Float ? formatFloat(QString(), v.toDouble()) : QString::number(v.toInt());
        return formatFloat(format, v.toDouble());
    case FieldType::Date:
        return formatDateTime(format.isEmpty() ? QStringLiteral("dd.mm.yyyy") : format, v.toDate());
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return v.toString();
    }
}

QString Field::displayText() const
{
    if (onGetText) {
        QString t = formatValue(displayFormat);
        onGetText(const_cast<Field&>(*this), t, true);
        return t;
    }
    return formatValue(displayFormat);
}

QString Field::editText() const
{
    if (onGetText) {
        QString t = formatValue(QString());
        onGetText(const_cast<Field&>(*this), t, false);
        return t;
    }
    // An edit format shows numbers the way the user types them back.
    return formatValue(editFormat);
}

void Field::setText(const QString& text)
{
    if (onSetText)
        onSetText(*this, text);
    else
        setAsString(text);
}

}  // namespace db
