#include "ucteka/core/httpget.h"

#include "ucteka/core/proxysettings.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace core {

namespace {

void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
    QIODevice* stream = nullptr;
    qint64 maxBytes = 0;
    qint64 written = 0;
    bool tooLarge = false;
};

size_t writeToStream(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const qint64 n = qint64(size * count);
    if (sink->written + n > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;   // a short write aborts the transfer
    }
    if (sink->stream->write(data, n) != n)
        return 0;
    sink->written += n;
    return size_t(n);
}

}  // namespace

void HttpGetToStream(const QString& url, QIODevice* response, const THttpStatusEvent& onStatus,
                     const HttpGetLimits& limits)
{
    if (!response)
        throw EHttpError(QStringLiteral("No response stream"));
    initCurl();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        throw EHttpError(QStringLiteral("Nedostatok pamäte."));
    CURL* c = curl.get();
    const QByteArray u = url.toUtf8();
    const bool secure = url.trimmed().startsWith(QStringLiteral("https:"), Qt::CaseInsensitive);
    char errbuf[CURL_ERROR_SIZE] = {};
    Sink sink{response, limits.maxBytes};
    curl_easy_setopt(c, CURLOPT_URL, u.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    ApplyProxyToHttp(c);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 15L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // What was asked for over TLS is never fetched in the clear.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    // Verification stays on for every HTTPS URL, also one reached by a redirect.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    const QByteArray caFile = limits.caFile.toLocal8Bit();
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectTimeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(limits.timeoutMs));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, long(limits.lowSpeedBytesPerSecond));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(limits.lowSpeedSeconds));
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeToStream);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);

    if (onStatus)
        onStatus(QStringLiteral("Connecting"));
    const CURLcode rc = curl_easy_perform(c);
    if (onStatus)
        onStatus(QStringLiteral("Disconnected"));
    if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
        throw EHttpError(QStringLiteral("Odpoveď servera je väčšia ako %1 bajtov; sťahovanie bolo prerušené.")
                             .arg(limits.maxBytes));
    if (rc == CURLE_OPERATION_TIMEDOUT)
        throw EHttpError(QStringLiteral("Server neodpovedal včas alebo posielal dáta príliš pomaly; sťahovanie "
                                        "bolo prerušené (%1).")
                             .arg(QString::fromUtf8(errbuf)));
    if (rc == CURLE_UNSUPPORTED_PROTOCOL && secure)
        throw EHttpError(QStringLiteral("Server presmeroval zabezpečené spojenie (https) na nezabezpečené; "
                                        "sťahovanie bolo zastavené."));
    if (rc != CURLE_OK) {
        const QString detail = errbuf[0] ? QString::fromUtf8(errbuf) : QString::fromUtf8(curl_easy_strerror(rc));
        throw EHttpError(detail);
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400)
        throw EHttpError(QStringLiteral("HTTP/1.0 %1").arg(status), int(status));
}

}  // namespace core
