#pragma once
// A small HTTP/1.x server on 127.0.0.1 for tests of web clients: plain POSIX sockets on one
// thread, one request per connection, answers from a handler. Also serves as a forward proxy
// (absolute request URLs reach the handler unchanged).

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
};

class FakeHttpServer {
public:
    using Handler = std::function<FakeHttpResponse(const FakeHttpRequest&)>;

    explicit FakeHttpServer(Handler handler);
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const;
    std::vector<FakeHttpRequest> requests() const;

private:
    void serve();
    void handle(int client);

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<FakeHttpRequest> requests_;
    std::thread thread_;
};

}  // namespace testsupport
