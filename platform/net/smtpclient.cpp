#include "smtpclient.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <QUuid>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace net {

namespace {

void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

void append(Slist& list, const QByteArray& line)
{
    curl_slist* grown = curl_slist_append(list.get(), line.constData());
    if (grown) {
        (void)list.release();
        list.reset(grown);
    }
}

// The server's replies as they come; the last refusal explains a failure. A later positive
// reply clears it (a refused STARTTLS the session went on without), except the answer to
// the QUIT that closes a failed session. Commands going out are not looked at (they carry
// the password).
struct Replies {
    QByteArray pending;
    QStringList continuation;
    int lastCode = 0;
    QString lastText;

    void feed(const char* data, size_t size)
    {
        pending.append(data, qsizetype(size));
        qsizetype eol;
        while ((eol = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(eol).trimmed();
            pending.remove(0, eol + 1);
            if (line.size() < 3)
                continue;
            const QString text = QString::fromUtf8(line.mid(4)).trimmed();
            if (line.size() > 3 && line[3] == '-') {
                continuation << text;
                continue;
            }
            bool ok = false;
            const int code = line.left(3).toInt(&ok);
            if (!ok)
                continue;
            continuation << text;
            continuation.removeAll(QString());
            if (code >= 400) {
                lastCode = code;
                lastText = continuation.join(QLatin1Char(' '));
            } else if (code != 221) {
                lastCode = 0;
                lastText.clear();
            }
            continuation.clear();
        }
    }
};

int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    if (type == CURLINFO_HEADER_IN)
        static_cast<Replies*>(user)->feed(data, size);
    return 0;
}

QByteArray crlfText(const QString& text)
{
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s.toUtf8();
}

// A file name for Content-Disposition: quoted when ASCII, else as RFC 2231 UTF-8.
QByteArray dispositionFor(const QString& fileName)
{
    bool ascii = true;
    for (QChar c : fileName)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            ascii = false;
    if (ascii) {
        QString q = fileName;
        q.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        return "Content-Disposition: attachment; filename=\"" + q.toLatin1() + '"';
    }
    return "Content-Disposition: attachment; filename*=UTF-8''" + QUrl::toPercentEncoding(fileName);
}

QString hostForUrl(const QString& host)
{
    return host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
}

QString failureText(CURLcode rc, const QString& detail, const SmtpServer& server)
{
    const QString more = detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail);
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("SMTP server %1 sa nenašiel.").arg(server.host) + more;
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("K SMTP serveru %1 (port %2) sa nepodarilo pripojiť.").arg(server.host).arg(server.port) + more;
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("SMTP server neodpovedal včas, odosielanie bolo prerušené.") + more;
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("SMTP server neponúka zabezpečené spojenie (STARTTLS); meno a heslo sa nezabezpečeným "
                              "spojením neposielajú, správa nebola odoslaná.") + more;
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("Certifikát SMTP servera %1 nie je dôveryhodný alebo nepatrí tomuto serveru, správa "
                              "nebola odoslaná.").arg(server.host) + more;
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Zabezpečené spojenie (TLS) so SMTP serverom sa nepodarilo nadviazať, správa nebola "
                              "odoslaná.") + more;
    case CURLE_READ_ERROR:
        return QStringLiteral("Prílohu sa nepodarilo prečítať, správa nebola odoslaná.") + more;
    default:
        return detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(rc)) : detail;
    }
}

// An address goes into the SMTP commands as it stands, so nothing in it may end or extend
// a command.
bool plainAddress(const QString& address)
{
    for (QChar c : address)
        if (c.unicode() <= 0x20 || c == QLatin1Char('<') || c == QLatin1Char('>') || c.unicode() == 0x7f)
            return false;
    return !address.isEmpty();
}

SmtpResult failed(const QString& text)
{
    SmtpResult r;
    r.error = text;
    return r;
}

}  // namespace

SmtpResult sendSmtp(const SmtpMessage& message, const SmtpServer& server, const SmtpLimits& limits)
{
    if (server.host.trimmed().isEmpty())
        return failed(QStringLiteral("Nie je zadaný SMTP server."));
    if (message.from.address.trimmed().isEmpty())
        return failed(QStringLiteral("Nie je zadaná adresa odosielateľa."));
    if (message.to.isEmpty())
        return failed(QStringLiteral("Nie je zadaná adresa príjemcu."));
    QList<MailAddress> all = message.to;
    all.prepend(message.from);
    for (const MailAddress& a : all)
        if (!plainAddress(a.address.trimmed()))
            return failed(QStringLiteral("\"%1\" nie je platná e-mailová adresa, správa nebola odoslaná.").arg(a.address.trimmed()));
    // Every attachment is checked before the server is reached, so that a file that cannot
    // be read stops the message rather than cutting it off halfway.
    for (const QString& path : message.attachments) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return failed(QStringLiteral("Súbor s prílohou \"%1\" nemožno prečítať, správa nebola odoslaná.").arg(path));
    }

    initCurl();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return failed(QStringLiteral("Nedostatok pamäte."));
    CURL* c = curl.get();
    char errbuf[CURL_ERROR_SIZE] = {};
    Replies replies;

    const QByteArray url = ((server.tls == SmtpTls::Implicit ? QStringLiteral("smtps://") : QStringLiteral("smtp://"))
                            + hostForUrl(server.host.trimmed()) + QLatin1Char(':') + QString::number(server.port))
                               .toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectTimeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(limits.timeoutMs));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, long(limits.lowSpeedBytesPerSecond));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(limits.lowSpeedSeconds));
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &replies);

    const bool credentials = !server.userName.isEmpty();
    long useSsl = CURLUSESSL_NONE;
    switch (server.tls) {
    case SmtpTls::None:
    case SmtpTls::Explicit:
        useSsl = credentials ? CURLUSESSL_ALL : (server.tls == SmtpTls::Explicit ? CURLUSESSL_TRY : CURLUSESSL_NONE);
        break;
    case SmtpTls::Required:
        useSsl = CURLUSESSL_ALL;
        break;
    case SmtpTls::Implicit:
        break;
    }
    curl_easy_setopt(c, CURLOPT_USE_SSL, useSsl);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(server.version == SmtpTlsVersion::Tls12OrNewer
                                                     ? CURL_SSLVERSION_TLSv1_2 : CURL_SSLVERSION_DEFAULT));
    const QByteArray caFile = QFile::encodeName(limits.caFile);
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    const QByteArray user = server.userName.toUtf8(), password = server.password.toUtf8();
    if (credentials) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }

    const QByteArray mailFrom = '<' + message.from.address.trimmed().toUtf8() + '>';
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.constData());
    Slist rcpt;
    QList<QByteArray> toHeader;
    for (const MailAddress& a : message.to) {
        append(rcpt, '<' + a.address.trimmed().toUtf8() + '>');
        toHeader << formatAddress(a);
    }
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    const QString domain = message.from.address.section(QLatin1Char('@'), 1).trimmed();
    Slist headers;
    append(headers, "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
    append(headers, "From: " + formatAddress(message.from));
    append(headers, "To: " + toHeader.join(", "));
    append(headers, "Subject: " + encodeHeaderText(message.subject));
    append(headers, "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@'
                        + (domain.isEmpty() ? QByteArray("localhost") : domain.toUtf8()) + '>');
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(curl_mime_init(c), curl_mime_free);
    const QByteArray body = crlfText(message.body);
    curl_mimepart* text = curl_mime_addpart(mime.get());
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    QMimeDatabase types;
    for (const QString& path : message.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_filedata(part, QFile::encodeName(path).constData());
        curl_mime_filename(part, nullptr);   // the disposition below names it, also outside ASCII
        curl_mime_type(part, types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1().constData());
        curl_mime_encoder(part, "base64");
        Slist partHeaders;
        append(partHeaders, dispositionFor(QFileInfo(path).fileName()));
        curl_mime_headers(part, partHeaders.release(), 1);
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_OK)
        return SmtpResult{true, 0, {}};
    if (replies.lastCode >= 400) {
        SmtpResult r;
        r.replyCode = replies.lastCode;
        r.error = QStringLiteral("%1 : %2").arg(replies.lastCode).arg(replies.lastText);
        return r;
    }
    return failed(failureText(rc, QString::fromUtf8(errbuf).trimmed(), server));
}

}  // namespace net
