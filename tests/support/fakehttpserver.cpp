#include "tests/support/fakehttpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace testsupport {

namespace {

// One self-signed certificate for 127.0.0.1 per test process, and the file a client trusts.
struct TlsIdentity {
    SSL_CTX* ctx = nullptr;
    std::string pemFile;

    TlsIdentity()
    {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        if (!key || !cert)
            throw std::runtime_error("TLS key");
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 7 * 86400);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX v3;
        X509V3_set_ctx_nodb(&v3);
        X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
        for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                         std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, nid, value);
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        X509_sign(cert, key, EVP_sha256());

        char path[] = "/tmp/fakehttps-XXXXXX";
        const int fd = ::mkstemp(path);
        if (fd < 0)
            throw std::runtime_error("TLS certificate file");
        FILE* f = ::fdopen(fd, "w");
        PEM_write_X509(f, cert);
        std::fclose(f);
        pemFile = path;

        ctx = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(ctx, cert);
        SSL_CTX_use_PrivateKey(ctx, key);
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    ~TlsIdentity()
    {
        SSL_CTX_free(ctx);
        std::remove(pemFile.c_str());
    }
    static TlsIdentity& get()
    {
        static TlsIdentity identity;
        return identity;
    }
};

// One accepted connection, plain or TLS, with reads that give up after a while.
class Connection {
public:
    Connection(int fd, SSL_CTX* tls) : fd_(fd)
    {
        // Bounded blocking, so that a client that stops halfway cannot hold the server.
        timeval tv{0, 200 * 1000};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        if (!tls)
            return;
        ssl_ = SSL_new(tls);
        SSL_set_fd(ssl_, fd_);
        for (int tries = 0; tries < 10; ++tries) {
            const int rc = SSL_accept(ssl_);
            if (rc == 1) {
                ok_ = true;
                return;
            }
            const int err = SSL_get_error(ssl_, rc);
            if (err != SSL_ERROR_WANT_READ && err != SSL_ERROR_WANT_WRITE)
                break;
        }
        ok_ = false;
    }
    ~Connection()
    {
        if (ssl_)
            SSL_free(ssl_);
        ERR_clear_error();
    }
    bool ok() const { return ok_; }

    // Bytes read, or 0 when the peer left or nothing came within timeoutMs.
    ssize_t read(char* buf, size_t n, int timeoutMs)
    {
        if (!(ssl_ && SSL_pending(ssl_) > 0)) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0)
                return 0;
        }
        const ssize_t got = ssl_ ? SSL_read(ssl_, buf, int(n)) : ::recv(fd_, buf, n, 0);
        return got > 0 ? got : 0;
    }

    // False when the peer left, or when stop was set while the peer took nothing.
    bool write(const char* data, size_t n, const std::atomic<bool>& stop)
    {
        size_t sent = 0;
        while (sent < n) {
            if (stop)
                return false;
            ssize_t k;
            if (ssl_) {
                const int rc = SSL_write(ssl_, data + sent, int(n - sent));
                if (rc <= 0) {
                    if (SSL_get_error(ssl_, rc) == SSL_ERROR_WANT_WRITE)
                        continue;
                    return false;
                }
                k = rc;
            } else {
                k = ::send(fd_, data + sent, n - sent, MSG_NOSIGNAL);
                if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                    continue;
                if (k <= 0)
                    return false;
            }
            sent += size_t(k);
        }
        return true;
    }

    // True while the peer keeps the connection open (it may still be sending).
    bool peerOpen()
    {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0)
            return true;
        char c;
        return ::recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
    }

private:
    int fd_;
    SSL* ssl_ = nullptr;
    bool ok_ = true;
};

}  // namespace

FakeHttpServer::FakeHttpServer(Handler handler, Scheme scheme)
    : handler_(std::move(handler)), scheme_(scheme),
      listener_([this](int client, const std::atomic<bool>& stop) { handle(client, stop); })
{
    if (scheme_ == Scheme::Https)
        TlsIdentity::get();
}

FakeHttpServer::~FakeHttpServer() = default;

std::string FakeHttpServer::url(const std::string& path) const
{
    return (scheme_ == Scheme::Https ? "https" : "http") + std::string("://127.0.0.1:") + std::to_string(port()) + path;
}

std::string FakeHttpServer::caFile()
{
    return TlsIdentity::get().pemFile;
}

std::vector<FakeHttpRequest> FakeHttpServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void FakeHttpServer::handle(int client, const std::atomic<bool>& stop)
{
    Connection conn(client, scheme_ == Scheme::Https ? TlsIdentity::get().ctx : nullptr);
    if (!conn.ok())
        return;
    std::string data;
    char buf[4096];
    size_t headerEnd = std::string::npos;
    while (headerEnd == std::string::npos) {
        const ssize_t n = conn.read(buf, sizeof buf, 2000);
        if (n <= 0)
            return;
        data.append(buf, size_t(n));
        headerEnd = data.find("\r\n\r\n");
    }
    FakeHttpRequest req;
    const std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    const size_t s1 = first.find(' '), s2 = first.rfind(' ');
    req.method = first.substr(0, s1);
    req.target = first.substr(s1 + 1, s2 - s1 - 1);
    req.version = first.substr(s2 + 1);
    size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
        size_t e = head.find("\r\n", pos);
        if (e == std::string::npos)
            e = head.size();
        const std::string line = head.substr(pos, e - pos);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            req.headers[name] = value;
        }
        pos = e + 2;
    }
    req.body = data.substr(headerEnd + 4);
    if (auto it = req.headers.find("content-length"); it != req.headers.end()) {
        const size_t want = std::stoul(it->second);
        while (req.body.size() < want) {
            const ssize_t n = conn.read(buf, sizeof buf, 2000);
            if (n <= 0)
                break;
            req.body.append(buf, size_t(n));
        }
    }
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(req);
    }
    FakeHttpResponse resp = handler_ ? handler_(req) : FakeHttpResponse{404, "Not Found", {}, {}};
    if (resp.silent) {
        for (int waited = 0; waited < 10000 && !stop && conn.peerOpen(); waited += 20)
            ::poll(nullptr, 0, 20);
        return;
    }
    std::string out = "HTTP/1.0 " + std::to_string(resp.status) + " " + resp.reason + "\r\n";
    if (!resp.endless)
        resp.headers["Content-Length"] = std::to_string(resp.body.size());
    resp.headers["Connection"] = "close";
    for (const auto& [k, v] : resp.headers)
        out += k + ": " + v + "\r\n";
    out += "\r\n" + resp.body;
    if (!conn.write(out.data(), out.size(), stop) || !resp.endless)
        return;
    const std::string chunk = resp.body.empty() ? std::string(65536, 'x') : resp.body;
    for (size_t sent = 0; sent < (size_t(32) << 20) && conn.write(chunk.data(), chunk.size(), stop);)
        sent += chunk.size();
}

}  // namespace testsupport
