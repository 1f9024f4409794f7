#include "printplan.h"

#include "reporterror.h"

#include <QRegularExpression>

namespace report {

TTlacNastRec& TlacNast()
{
    static TTlacNastRec settings;
    return settings;
}

std::optional<std::vector<int>> parsePageRanges(const QString& text, int pageCount, QString* error)
{
    std::vector<int> pages;
    const auto fail = [&](const QString& message) -> std::optional<std::vector<int>> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    if (text.trimmed().isEmpty()) {
        for (int i = 0; i < pageCount; ++i)
            pages.push_back(i);
        return pages;
    }
    static const QRegularExpression item(QStringLiteral("^\\s*(\\d*)\\s*(-?)\\s*(\\d*)\\s*$"));
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = item.match(part);
        if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(3).isEmpty()))
            return fail(QStringLiteral("Nesprávny rozsah strán \"%1\".").arg(text.trimmed()));
        const bool range = !m.captured(2).isEmpty();
        if (!range && !m.captured(3).isEmpty())
            return fail(QStringLiteral("Nesprávny rozsah strán \"%1\".").arg(text.trimmed()));
        const int from = m.captured(1).isEmpty() ? 1 : m.captured(1).toInt();
        const int to = range ? (m.captured(3).isEmpty() ? std::max(pageCount, from) : m.captured(3).toInt()) : from;
        if (from < 1 || to < from)
            return fail(QStringLiteral("Nesprávny rozsah strán \"%1\".").arg(text.trimmed()));
        for (int p = from; p <= std::min(to, pageCount); ++p)
            pages.push_back(p - 1);
    }
    if (pages.empty())
        return fail(QStringLiteral("Rozsah strán \"%1\" nezahŕňa žiadnu stranu zostavy (počet strán: %2).").arg(text.trimmed()).arg(pageCount));
    return pages;
}

std::vector<PrintJob> planPrintJobs(const PrintOptions& options, int pageCount)
{
    QString error;
    const std::optional<std::vector<int>> pages = parsePageRanges(options.pageRanges, pageCount, &error);
    if (!pages)
        throw ReportError(error);
    const int copies = std::max(1, options.copies);
    if (options.driverCopies)
        return {PrintJob{*pages, copies, true}};
    return std::vector<PrintJob>(size_t(copies), PrintJob{*pages, 1, true});
}

}  // namespace report
