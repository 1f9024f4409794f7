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

// Follows redirects (http and https only); HTTPS verifies the certificate chain and host name
// against the system's roots with TLS 1.2 or newer; 10 s to connect. Raises EHttpError.
void HttpGetToStream(const QString& url, QIODevice* response, const THttpStatusEvent& onStatus = {});

}  // namespace core
