#include "smtpsender.h"

#include "mailmessenger.h"

#include <QFileInfo>

namespace mail {

net::MailAddress ParseSmtpSender(const QString& sender)
{
    const QString text = sender.trimmed();
    const qsizetype lt = text.indexOf(QLatin1Char('<'));
    if (lt < 0)
        return {QString(), text};
    return {text.left(lt).trimmed(), text.mid(lt + 1, text.size() - lt - 2).trimmed()};
}

bool SendMailSmtp(const QString& sender, const QString& recipients, const QString& subject, const QString& body,
                  const QString& attachments, const QString& host, quint16 port, const QString& userName,
                  const QString& password, TIdUseTLS useTls, QString& errorText, int tlsMethod,
                  const net::SmtpLimits& limits)
{
    return SendMailSmtpFiles(sender, recipients, subject, body, SplitAttachmentText(attachments), host, port, userName,
                             password, useTls, errorText, tlsMethod, limits);
}

bool SendMailSmtpFiles(const QString& sender, const QString& recipients, const QString& subject, const QString& body,
                       const QStringList& attachments, const QString& host, quint16 port, const QString& userName,
                       const QString& password, TIdUseTLS useTls, QString& errorText, int tlsMethod,
                       const net::SmtpLimits& limits)
{
    net::SmtpMessage message;
    message.from = ParseSmtpSender(sender);
    message.to = net::parseAddressList(recipients);
    message.subject = subject;
    message.body = body;
    for (const QString& path : attachments)
        if (QFileInfo(path).isFile())
            message.attachments << path;

    net::SmtpServer server;
    server.host = host;
    server.port = port;
    server.userName = userName;
    server.password = password;
    switch (useTls) {
    case utNoTLSSupport: server.tls = net::SmtpTls::None; break;
    case utUseImplicitTLS: server.tls = net::SmtpTls::Implicit; break;
    case utUseRequireTLS: server.tls = net::SmtpTls::Required; break;
    case utUseExplicitTLS: server.tls = net::SmtpTls::Explicit; break;
    }
    // TLS 1.0 is refused by today's TLS libraries; the strict choice means 1.2 and newer.
    server.version = tlsMethod == 2 ? net::SmtpTlsVersion::Negotiate : net::SmtpTlsVersion::Tls12OrNewer;

    const net::SmtpResult result = net::sendSmtp(message, server, limits);
    if (!result.ok)
        errorText = result.error;
    return result.ok;
}

}  // namespace mail
