#include "value.h"

#include <cmath>
#include <limits>

namespace db {

bool Value::toBool() const
{
    switch (type()) {
    case Type::Null: return false;
    case Type::Bool: return std::get<bool>(v_);
    case Type::Int: return std::get<qint64>(v_) != 0;
    case Type::Double: return std::get<double>(v_) != 0.0;
    case Type::Date: return true;
    case Type::String: {
        const QString s = std::get<QString>(v_).trimmed().toUpper();
        return s == QLatin1String("T") || s == QLatin1String("TRUE") || s == QLatin1String("Y")
            || s == QLatin1String("A") || s == QString(QChar(0xC1)) || s == QLatin1String("1");
    }
    case Type::Bytes: return !std::get<QByteArray>(v_).isEmpty();
    }
    return false;
}

// Rounds to the nearest integer; values beyond the integer range saturate instead of wrapping.
static qint64 roundToInt(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (d <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(std::llround(d));
}

qint64 Value::toInt() const
{
    switch (type()) {
    case Type::Bool: return std::get<bool>(v_) ? 1 : 0;
    case Type::Int: return std::get<qint64>(v_);
    case Type::Double: return roundToInt(std::get<double>(v_));
    case Type::String: {
        bool ok = false;
        const QString s = std::get<QString>(v_).trimmed();
        qint64 r = s.toLongLong(&ok);
        if (ok) return r;
        double d = s.toDouble(&ok);
        return ok ? roundToInt(d) : 0;
    }
    default: return 0;
    }
}

double Value::toDouble() const
{
    switch (type()) {
    case Type::Bool: return std::get<bool>(v_) ? 1.0 : 0.0;
    case Type::Int: return double(std::get<qint64>(v_));
    case Type::Double: return std::get<double>(v_);
    case Type::String: {
        QString s = std::get<QString>(v_).trimmed();
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        return s.toDouble();
    }
    default: return 0.0;
    }
}

QDate parseDateText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() == 8) {
        QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
        if (d.isValid()) return d;
    }
    if (t.size() == 10 && t[4] == QLatin1Char('-'))
        return QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    const QStringList parts = t.split(QLatin1Char('.'));
    if (parts.size() == 3) {
        bool o1, o2, o3;
        int d = parts[0].toInt(&o1), m = parts[1].toInt(&o2), y = parts[2].toInt(&o3);
        if (o1 && o2 && o3) {
            if (parts[2].size() <= 2) y += (y < 50 ? 2000 : 1900);
            return QDate(y, m, d);
        }
    }
    return {};
}

QDate Value::toDate() const
{
    switch (type()) {
    case Type::Date: return std::get<QDate>(v_);
    case Type::String: return parseDateText(std::get<QString>(v_));
    case Type::Int: return QDate(1899, 12, 30).addDays(std::get<qint64>(v_));
    case Type::Double: {
        const double days = std::floor(std::get<double>(v_));
        if (!(std::fabs(days) < 1e11))  // beyond any date (and NaN): no date
            return {};
        return QDate(1899, 12, 30).addDays(qint64(days));
    }
    default: return {};
    }
}

QString Value::toString() const
{
    switch (type()) {
    case Type::Null: return {};
    case Type::Bool: return std::get<bool>(v_) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Int: return QString::number(std::get<qint64>(v_));
    case Type::Double: return QString::number(std::get<double>(v_), 'g', 15);
    case Type::Date: return std::get<QDate>(v_).toString(QStringLiteral("dd.MM.yyyy"));
    case Type::String: return std::get<QString>(v_);
    case Type::Bytes: return QString::fromLatin1(std::get<QByteArray>(v_));
    }
    return {};
}

QByteArray Value::toBytes() const
{
    if (type() == Type::Bytes) return std::get<QByteArray>(v_);
    return toString().toUtf8();
}

}  // namespace db
