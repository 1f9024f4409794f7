#pragma once
// The one plain download: GET a URL into a stream through the configured proxy.

#include <QIODevice>
#include <QString>

#include <functional>
#include <stdexcept>

namespace core {

// A failed download: connection, TLS or an HTTP status of 400 and above (httpStatus then
// holds it, else 0).
class EHttpError : public std::runtime_error {
public:
    EHttpError(const QString& message, int httpStatus = 0)
        : std::runtime_error(message.toStdString()), httpStatus_(httpStatus) {}
    int httpStatus() const { return httpStatus_; }

private:
    int httpStatus_;
};

// Status texts of the transfer ("Connecting", "Connected", "Disconnected").
using THttpStatusEvent = std::function<void(const QString& status)>;

// Bounds of one download, so that a server that never answers, trickles or sends without
// end cannot hold the caller or fill its memory. Tests shorten them.
struct HttpGetLimits {
    qint64 maxBytes = 64LL << 20;        // a longer body aborts the download
    int timeoutMs = 5 * 60 * 1000;       // the whole transfer, redirects included
    int connectTimeoutMs = 10000;
    int lowSpeedBytesPerSecond = 100;    // slower than this for lowSpeedSeconds aborts
    int lowSpeedSeconds = 30;
    QString caFile;                      // roots to trust instead of the system's (tests)
};

// Follows redirects (http and https only; from an https address only to https); HTTPS
// verifies the certificate chain and host name with TLS 1.2 or newer. Raises EHttpError,
// also when a limit is reached; what was written into the stream until then is incomplete.
void HttpGetToStream(const QString& url, QIODevice* response, const THttpStatusEvent& onStatus = {},
                     const HttpGetLimits& limits = {});

}  // namespace core
