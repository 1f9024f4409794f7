#pragma once
// Sending one document over SMTP as the outputs windows do it: the sender setting, the
// recipients text and the attachments text as the user entered them. Failures come back as
// a text for the log and the message box, never as an exception.

#include "net/smtpclient.h"

#include <QString>
#include <QStringList>

namespace mail {

// The TLS modes of the mail component; the callers pass explicit TLS (STARTTLS when offered).
enum TIdUseTLS { utNoTLSSupport, utUseImplicitTLS, utUseRequireTLS, utUseExplicitTLS };

// "Firma <a@b.sk>": the name before the first "<" and the address up to the closing ">";
// a text without "<" is the address alone.
net::MailAddress ParseSmtpSender(const QString& sender);

// tlsMethod 2 negotiates the best version both sides support; any other value accepts
// TLS 1.2 and newer only. Attachments that do not exist are left out without a word.
bool SendMailSmtp(const QString& sender, const QString& recipients, const QString& subject, const QString& body,
                  const QString& attachments, const QString& host, quint16 port, const QString& userName,
                  const QString& password, TIdUseTLS useTls, QString& errorText, int tlsMethod,
                  const net::SmtpLimits& limits = {});
bool SendMailSmtpFiles(const QString& sender, const QString& recipients, const QString& subject, const QString& body,
                       const QStringList& attachments, const QString& host, quint16 port, const QString& userName,
                       const QString& password, TIdUseTLS useTls, QString& errorText, int tlsMethod,
                       const net::SmtpLimits& limits = {});

}  // namespace mail
