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

size_t writeToStream(char* data, size_t size, size_t count, void* user)
{
    auto* stream = static_cast<QIODevice*>(user);
    const qint64 n = qint64(size * count);
    return stream->write(data, n) == n ? size_t(n) : 0;   // a short write aborts the transfer
}

}  // namespace

void HttpGetToStream(const QString& url, QIODevice* response, const THttpStatusEvent& onStatus)
{
    if (!response)
        throw EHttpError(QStringLiteral("No response stream"));
    initCurl();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        throw EHttpError(QStringLiteral("Nedostatok pamäte."));
    CURL* c = curl.get();
    const QByteArray u = url.toUtf8();
    char errbuf[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, u.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    ApplyProxyToHttp(c);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 15L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Verification stays on for every HTTPS URL, also one reached by a redirect.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeToStream);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, response);

    if (onStatus)
        onStatus(QStringLiteral("Connecting"));
    const CURLcode rc = curl_easy_perform(c);
    if (onStatus)
        onStatus(QStringLiteral("Disconnected"));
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
