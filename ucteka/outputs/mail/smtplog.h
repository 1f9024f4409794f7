#pragma once
// The lines of the SMTP sending log: a header naming the sender, one line per message sent
// or refused, and a closing block.

#include <QString>
#include <QStringList>

namespace mail {

QStringList SmtpLogHeader(const QString& identity);
QString SmtpLogSent(const QString& recipients, const QString& attachmentFileName);
QString SmtpLogFailed(const QString& recipients, const QString& error);
QStringList SmtpLogFooter();

}  // namespace mail
