#pragma once
// Rules of the input dialogs and choosers that do not need a window: month names, the
// period table, the input dialog's mask completion and file filters. Header-only and QtCore-only.

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace ui {

inline QString MonthName(int month)
{
    static const char* const names[] = {"Január", "Február", "Marec", "Apríl", "Máj", "Jún", "Júl",
                                        "August", "September", "Október", "November", "December"};
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf8(names[month - 1]);
}

// The items of the period chooser, in the order they are offered.
inline QStringList periodChoiceTexts()
{
    QStringList texts{QStringLiteral("Tento rok"), QStringLiteral("Tento rok (celý)"), QStringLiteral("Minulý rok"),
                      QStringLiteral("Predminulý rok"), QStringLiteral("Dnes"), QStringLiteral("Včera")};
    for (int month = 1; month <= 12; ++month)
        texts << MonthName(month);
    for (int quarter = 1; quarter <= 4; ++quarter)
        texts << QStringLiteral("%1. štvrťrok").arg(quarter);
    return texts;
}

// The from and to dates of a period item for the given working date; none for an index
// outside the table or an invalid working date.
inline std::optional<std::pair<QDate, QDate>> periodChoiceRange(int index, const QDate& workingDate)
{
    if (!workingDate.isValid())
        return std::nullopt;
    const int year = workingDate.year();
    const auto wholeYear = [](int y) { return std::pair{QDate(y, 1, 1), QDate(y, 12, 31)}; };
    switch (index) {
    case 0: return std::pair{QDate(year, 1, 1), workingDate};
    case 1: return wholeYear(year);
    case 2: return wholeYear(year - 1);
    case 3: return wholeYear(year - 2);
    case 4: return std::pair{workingDate, workingDate};
    case 5: return std::pair{workingDate.addDays(-1), workingDate.addDays(-1)};
    default: break;
    }
    if (index >= 6 && index <= 17) {
        const QDate first(year, index - 5, 1);
        return std::pair{first, QDate(year, index - 5, first.daysInMonth())};
    }
    if (index >= 18 && index <= 21) {
        const int firstMonth = (index - 18) * 3 + 1;
        const QDate last(year, firstMonth + 2, 1);
        return std::pair{QDate(year, firstMonth, 1), QDate(year, firstMonth + 2, last.daysInMonth())};
    }
    return std::nullopt;
}

// A mask without the save-literals and blank fields gets ";0; ": literals are not stored and
// the blank is a space.
inline QString completeEditMask(const QString& mask)
{
    if (mask.isEmpty() || mask.contains(QLatin1Char(';')))
        return mask;
    return mask + QStringLiteral(";0; ");
}

// A program file filter ("Textové súbory (*.txt)|*.txt|...") as Qt name filters. "*.*" means
// every file, and the patterns also match upper-case names, as files from other systems
// often carry them.
inline QStringList qtNameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        QStringList patterns;
        for (QString pattern : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
            if (pattern.isEmpty())
                continue;
            if (!patterns.contains(pattern))
                patterns << pattern;
            if (pattern.toUpper() != pattern && !patterns.contains(pattern.toUpper()))
                patterns << pattern.toUpper();
        }
        if (patterns.isEmpty())
            continue;
        // Qt reads the patterns from the last parenthesis, so a shown pattern list is replaced.
        if (description.endsWith(QLatin1Char(')'))) {
            const qsizetype open = description.lastIndexOf(QLatin1Char('('));
            if (open >= 0)
                description = description.left(open).trimmed();
        }
        result << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return result;
}

}  // namespace ui
