#include "reporterror.h"

namespace report {

ReportError::ReportError(QString message, QString templateName, int line)
    : message_(std::move(message)), templateName_(std::move(templateName)), line_(line)
{
}

QString ReportError::text() const
{
    QString where;
    if (!templateName_.isEmpty())
        where = QStringLiteral("Chyba v predlohe %1").arg(templateName_);
    if (line_ > 0)
        where += (where.isEmpty() ? QStringLiteral("Chyba na riadku %1") : QStringLiteral(", riadok %1")).arg(line_);
    return where.isEmpty() ? message_ : where + QStringLiteral(": ") + message_;
}

ReportError ReportError::in(const QString& templateName, int line) const
{
    return ReportError(message_, templateName, line_ > 0 ? line_ : line);
}

const char* ReportError::what() const noexcept
{
    what_ = text().toUtf8();
    return what_.constData();
}

}  // namespace report
