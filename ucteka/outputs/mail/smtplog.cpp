#include "smtplog.h"

namespace mail {

namespace {

QString rule()
{
    return QString(78, QLatin1Char('-'));
}

}  // namespace

QStringList SmtpLogHeader(const QString& identity)
{
    return {QStringLiteral("Log odosielania e-mail-u:"), QStringLiteral("Identita: ") + identity,
            QStringLiteral("Predmet: Predmet emailu ..."), QStringLiteral("Správa: v prilohe ..."), rule()};
}

QString SmtpLogSent(const QString& recipients, const QString& attachmentFileName)
{
    return QStringLiteral("OK - príjemca: %1, príloha: %2").arg(recipients, attachmentFileName);
}

QString SmtpLogFailed(const QString& recipients, const QString& error)
{
    return QStringLiteral("CHYBA - príjemca: %1, chyba: %2").arg(recipients, error);
}

QStringList SmtpLogFooter()
{
    return {QString(), rule(), rule(), QString(), QStringLiteral("Odosielanie dokončené.")};
}

}  // namespace mail
