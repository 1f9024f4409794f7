#pragma once
// Sends one message to an SMTP server over libcurl: UTF-8 text with file attachments as
// MIME, TLS by STARTTLS (or from the start), the server's certificate chain and host name
// verified against the system's roots. One call is one delivery attempt: nothing is
// retried, so a message never goes out twice.

#include "mailheaders.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace net {

struct SmtpMessage {
    MailAddress from;
    QList<MailAddress> to;
    QString subject;
    QString body;              // plain text
    QStringList attachments;   // file paths; each must be readable
};

// How TLS is used. Explicit upgrades with STARTTLS when the server offers it; a user name
// and password are never sent over an unencrypted connection, so with them Explicit and
// None require the upgrade.
enum class SmtpTls { None, Explicit, Required, Implicit };

// The protocol versions accepted: the best both sides support within the system's policy,
// or TLS 1.2 and newer only.
enum class SmtpTlsVersion { Negotiate, Tls12OrNewer };

struct SmtpServer {
    QString host;
    quint16 port = 587;
    QString userName;
    QString password;
    SmtpTls tls = SmtpTls::Explicit;
    SmtpTlsVersion version = SmtpTlsVersion::Negotiate;
};

// Bounds of one delivery, so that a server that does not answer cannot hold the caller.
struct SmtpLimits {
    int connectTimeoutMs = 15000;
    int timeoutMs = 5 * 60 * 1000;
    int lowSpeedBytesPerSecond = 10;
    int lowSpeedSeconds = 60;
    QString caFile;   // roots to trust instead of the system's (tests)
};

struct SmtpResult {
    bool ok = false;
    // The server's reply code when it refused something (then error is "<code> : <reply>"),
    // else 0.
    int replyCode = 0;
    QString error;    // a user text in Slovak, empty on success
};

SmtpResult sendSmtp(const SmtpMessage& message, const SmtpServer& server, const SmtpLimits& limits = {});

}  // namespace net
