#pragma once
// A small HTTP/1.x server on 127.0.0.1 for tests of web clients: plain POSIX sockets on one
// thread, one request per connection, answers from a handler. Also serves as a forward proxy
// (absolute request URLs reach the handler unchanged), over TLS with a certificate of its own
// for 127.0.0.1, and as a bad server: one that never answers or never ends its body.

#include "tests/support/loopbacklistener.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct FakeHttpRequest {
    std::string method;
    std::string target;    // as sent: "/path?q" or "http://host/path" through a proxy
    std::string version;   // "HTTP/1.0"
    std::map<std::string, std::string> headers;   // names in lower case
    std::string body;
};

struct FakeHttpResponse {
    int status = 200;
    std::string reason = "OK";
    std::map<std::string, std::string> headers;
    std::string body;
    // Nothing is sent: the connection stays open until the client leaves, the server stops or
    // 10 s pass (so that a client without a time-out fails instead of hanging its test).
    bool silent = false;
    // After the headers (no length) the body repeats until the client leaves, the server
    // stops or 32 MiB went out (so that a client without a size cap fails its test).
    bool endless = false;
};

class FakeHttpServer {
public:
    using Handler = std::function<FakeHttpResponse(const FakeHttpRequest&)>;

    enum class Scheme { Http, Https };

    explicit FakeHttpServer(Handler handler, Scheme scheme = Scheme::Http);
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    int port() const { return listener_.port(); }
    // "http://127.0.0.1:port/path", or "https://..." for a TLS server.
    std::string url(const std::string& path = "/") const;
    // The PEM file of the certificate the TLS servers present: the root a client must trust.
    static std::string caFile();
    std::vector<FakeHttpRequest> requests() const;

private:
    void handle(int client, const std::atomic<bool>& stop);

    Handler handler_;
    Scheme scheme_;
    mutable std::mutex mutex_;
    std::vector<FakeHttpRequest> requests_;
    LoopbackListener listener_;
};

}  // namespace testsupport
