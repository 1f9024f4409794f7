#pragma once
// A nullable value of a field, a key part or a parameter.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <variant>

namespace db {

class Value {
public:
    enum class Type { Null, Bool, Int, Double, Date, String, Bytes };

    Value() = default;
    Value(bool b) : v_(b) {}
    Value(int i) : v_(qint64(i)) {}
    Value(qint64 i) : v_(i) {}
    Value(double d) : v_(d) {}
    Value(const QDate& d) : v_(d) { if (!d.isValid()) v_ = std::monostate{}; }
    Value(const QString& s) : v_(s) {}
    Value(const char* s) : v_(QString::fromUtf8(s)) {}
    Value(const QByteArray& b) : v_(b) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return v_.index() == 0; }

    bool toBool() const;
    qint64 toInt() const;
    double toDouble() const;
    QDate toDate() const;         // text is read as YYYYMMDD, YYYY-MM-DD or d.M.yyyy
    QString toString() const;     // dates as dd.MM.yyyy, doubles without trailing zeros
    QByteArray toBytes() const;

    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    std::variant<std::monostate, bool, qint64, double, QDate, QString, QByteArray> v_;
};

// Reads a date written as YYYYMMDD, YYYY-MM-DD or in the short format d.M.yyyy; invalid when none fits.
QDate parseDateText(const QString& text);

}  // namespace db
