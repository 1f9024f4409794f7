#include "functionregistry.h"

#include "reporterror.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace report {

QString FunctionRegistry::nameOfDeclaration(const QString& declaration)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(?:function|procedure)\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(declaration);
    return m.hasMatch() ? m.captured(1) : declaration.trimmed();
}

void FunctionRegistry::add(const QString& declaration, const QString& description, const QString& category, ScriptFunction fn)
{
    const QString name = nameOfDeclaration(declaration);
    const QString key = name.toUpper();
    if (!byName_.count(key))
        order_.push_back(key);
    byName_[key] = RegisteredFunction{name, declaration, description, category, std::move(fn)};
}

const RegisteredFunction* FunctionRegistry::find(const QString& name) const
{
    auto it = byName_.find(name.toUpper());
    return it == byName_.end() ? nullptr : &it->second;
}

std::vector<const RegisteredFunction*> FunctionRegistry::inCategory(const QString& category) const
{
    std::vector<const RegisteredFunction*> out;
    for (const QString& key : order_) {
        const RegisteredFunction& f = byName_.at(key);
        if (f.category == category)
            out.push_back(&f);
    }
    return out;
}

static void needArgs(const QVariantList& a, qsizetype n, const char* name)
{
    if (a.size() < n)
        throw ReportError(QStringLiteral("Funkcia %1 potrebuje %2 parametre").arg(QLatin1String(name)).arg(n));
}

FunctionRegistry FunctionRegistry::withBuiltins()
{
    FunctionRegistry r;
    const QString cat = QStringLiteral("engine");
    r.add(QStringLiteral("function FormatFloat(Fmt: string; Value: Extended): string"), {}, cat, [](const QVariantList& a) {
        needArgs(a, 2, "FormatFloat");
        return QVariant(formatFloat(a[0].toString(), a[1].toDouble()));
    });
    r.add(QStringLiteral("function IntToStr(Value: Integer): string"), {}, cat, [](const QVariantList& a) {
        needArgs(a, 1, "IntToStr");
        return QVariant(QString::number(a[0].toLongLong()));
    });
    r.add(QStringLiteral("function FloatToStr(Value: Extended): string"), {}, cat, [](const QVariantList& a) {
        needArgs(a, 1, "FloatToStr");
        return QVariant(displayText(a[0].toDouble()));
    });
    r.add(QStringLiteral("function Copy(S: string; Index, Count: Integer): string"), {}, cat, [](const QVariantList& a) {
        needArgs(a, 3, "Copy");
        const qsizetype from = qMax<qsizetype>(1, a[1].toLongLong()) - 1;
        return QVariant(a[0].toString().mid(from, qMax<qsizetype>(0, a[2].toLongLong())));
    });
    r.add(QStringLiteral("function Length(S: string): Integer"), {}, cat, [](const QVariantList& a) {
        needArgs(a, 1, "Length");
        return QVariant(qlonglong(a[0].toString().size()));
    });
    r.add(QStringLiteral("function Trim(S: string): string"), {}, cat, [](const QVariantList& a) {
        needArgs(a, 1, "Trim");
        return QVariant(a[0].toString().trimmed());
    });
    r.add(QStringLiteral("function UpperCase(S: string): string"), {}, cat, [](const QVariantList& a) {
        needArgs(a, 1, "UpperCase");
        return QVariant(a[0].toString().toUpper());
    });
    r.add(QStringLiteral("function IIF(Cond: Boolean; TrueValue, FalseValue: Variant): Variant"), {}, cat, [](const QVariantList& a) {
        needArgs(a, 3, "IIF");
        return a[0].toBool() ? a[1] : a[2];
    });
    r.add(QStringLiteral("function Date: TDateTime"), {}, cat, [](const QVariantList&) { return QVariant(QDate::currentDate()); });
    return r;
}

static QString groupThousands(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(' ');
        out += digits[i];
    }
    return out;
}

static QString formatSection(const QString& section, double value)
{
    // Literal text around the number is kept; the number takes the place of the digit run.
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return section;
    const QString num = section.mid(first, last - first + 1);
    const qsizetype dot = num.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? num : num.left(dot);
    const QString fracPart = dot < 0 ? QString() : num.mid(dot + 1);
    const int minFrac = int(fracPart.count(QLatin1Char('0')));
    const int maxFrac = int(fracPart.size());
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const bool thousands = intPart.contains(QLatin1Char(','));

    QString text = QString::number(std::fabs(value), 'f', maxFrac);
    QString whole = text, frac;
    if (const qsizetype d = text.indexOf(QLatin1Char('.')); d >= 0) {
        whole = text.left(d);
        frac = text.mid(d + 1);
    }
    while (frac.size() > minFrac && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    if (whole == QLatin1String("0") && minInt == 0)
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend(QLatin1Char('0'));
    if (thousands)
        whole = groupThousands(whole);
    QString number = frac.isEmpty() ? whole : whole + QLatin1Char(',') + frac;
    return section.left(first) + number + section.mid(last + 1);
}

QString formatFloat(const QString& mask, double value)
{
    const QStringList sections = mask.split(QLatin1Char(';'));
    if (value == 0 && sections.size() >= 3)
        return formatSection(sections[2], value);
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return formatSection(sections[1], value);
    const QString s = formatSection(sections[0], value);
    // A negative value without its own section keeps its sign unless it rounds to zero.
    const bool showsDigit = std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit() && c != QLatin1Char('0'); });
    return value < 0 && showsDigit ? QLatin1Char('-') + s : s;
}

QString displayText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    default:
        return value.isNull() ? QString() : value.toString();
    }
}

}  // namespace report
