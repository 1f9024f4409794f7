#include "tests/support/fakesmtpserver.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {

namespace {

X509* newCertificate(EVP_PKEY* key, const char* commonName, long serial)
{
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 7 * 86400);
    X509_set_pubkey(cert, key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return cert;
}

void addExtensions(X509* cert, X509* issuer, std::initializer_list<std::pair<int, const char*>> extensions)
{
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, issuer, cert, nullptr, nullptr, 0);
    for (const auto& [nid, value] : extensions) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, nid, value);
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
}

// A test authority and the server certificate for 127.0.0.1 it issued, once per process.
struct TestAuthority {
    SSL_CTX* ctx = nullptr;
    std::string pemFile;

    TestAuthority()
    {
        EVP_PKEY* caKey = EVP_EC_gen("P-256");
        EVP_PKEY* key = EVP_EC_gen("P-256");
        if (!caKey || !key)
            throw std::runtime_error("TLS keys");
        X509* ca = newCertificate(caKey, "Test CA", 1);
        X509_set_issuer_name(ca, X509_get_subject_name(ca));
        addExtensions(ca, ca, {{NID_basic_constraints, "critical,CA:TRUE"}, {NID_key_usage, "critical,keyCertSign,cRLSign"},
                               {NID_subject_key_identifier, "hash"}});
        X509_sign(ca, caKey, EVP_sha256());

        X509* cert = newCertificate(key, "127.0.0.1", 2);
        X509_set_issuer_name(cert, X509_get_subject_name(ca));
        addExtensions(cert, ca, {{NID_subject_alt_name, "IP:127.0.0.1"}, {NID_basic_constraints, "critical,CA:FALSE"},
                                 {NID_ext_key_usage, "serverAuth"}, {NID_authority_key_identifier, "keyid:always"}});
        X509_sign(cert, caKey, EVP_sha256());

        char path[] = "/tmp/fakesmtp-ca-XXXXXX";
        const int fd = ::mkstemp(path);
        if (fd < 0)
            throw std::runtime_error("CA file");
        FILE* f = ::fdopen(fd, "w");
        PEM_write_X509(f, ca);
        std::fclose(f);
        pemFile = path;

        ctx = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(ctx, cert);
        SSL_CTX_use_PrivateKey(ctx, key);
        X509_free(cert);
        X509_free(ca);
        EVP_PKEY_free(key);
        EVP_PKEY_free(caKey);
    }
    ~TestAuthority()
    {
        SSL_CTX_free(ctx);
        std::remove(pemFile.c_str());
    }
    static TestAuthority& get()
    {
        static TestAuthority authority;
        return authority;
    }
};

// One session's line-oriented connection, plain until STARTTLS and TLS after it.
class LineConnection {
public:
    explicit LineConnection(int fd) : fd_(fd)
    {
        timeval tv{0, 200 * 1000};
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    }
    ~LineConnection()
    {
        if (ssl_)
            SSL_free(ssl_);
        ERR_clear_error();
    }

    bool startTls()
    {
        if (!buffer_.empty())
            return false;   // bytes sent ahead of the handshake are an attack, not a client
        ssl_ = SSL_new(TestAuthority::get().ctx);
        SSL_set_fd(ssl_, fd_);
        timeval tv{2, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        const bool ok = SSL_accept(ssl_) == 1;
        timeval none{0, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &none, sizeof none);
        return ok;
    }

    // One line without its CRLF; false when the peer left, stop was set or 5 s passed.
    bool readLine(std::string& line, const std::atomic<bool>& stop)
    {
        for (int waited = 0; waited < 5000 && !stop;) {
            const size_t eol = buffer_.find("\r\n");
            if (eol != std::string::npos) {
                line = buffer_.substr(0, eol);
                buffer_.erase(0, eol + 2);
                return true;
            }
            if (!(ssl_ && SSL_pending(ssl_) > 0)) {
                pollfd p{fd_, POLLIN, 0};
                if (::poll(&p, 1, 50) <= 0) {
                    waited += 50;
                    continue;
                }
            }
            char buf[4096];
            const int got = ssl_ ? SSL_read(ssl_, buf, sizeof buf) : int(::recv(fd_, buf, sizeof buf, 0));
            if (got <= 0)
                return false;
            buffer_.append(buf, size_t(got));
        }
        return false;
    }

    void reply(const std::string& text)
    {
        const std::string out = text + "\r\n";
        if (ssl_)
            SSL_write(ssl_, out.data(), int(out.size()));
        else
            ::send(fd_, out.data(), out.size(), MSG_NOSIGNAL);
    }

private:
    int fd_;
    SSL* ssl_ = nullptr;
    std::string buffer_;
};

std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string between(const std::string& s, char open, char close)
{
    const size_t a = s.find(open);
    const size_t b = s.find(close, a == std::string::npos ? 0 : a + 1);
    return a == std::string::npos || b == std::string::npos ? std::string() : s.substr(a + 1, b - a - 1);
}

}  // namespace

FakeSmtpServer::FakeSmtpServer(Options options)
    : options_(std::move(options)),
      listener_([this](int client, const std::atomic<bool>& stop) { session(client, stop); })
{
    TestAuthority::get();
}

FakeSmtpServer::~FakeSmtpServer() = default;

std::string FakeSmtpServer::caFile()
{
    return TestAuthority::get().pemFile;
}

std::vector<FakeSmtpSession> FakeSmtpServer::sessions() const
{
    std::unique_lock lock(mutex_);
    settled_.wait_for(lock, std::chrono::seconds(5), [this] { return talking_ == 0; });
    return sessions_;
}

void FakeSmtpServer::session(int client, const std::atomic<bool>& stop)
{
    {
        std::lock_guard lock(mutex_);
        ++talking_;
    }
    LineConnection conn(client);
    FakeSmtpSession s;
    const auto record = [this, &s] {
        {
            std::lock_guard lock(mutex_);
            sessions_.push_back(s);
            --talking_;
        }
        settled_.notify_all();
    };
    conn.reply("220 fake.test ESMTP");
    std::string line;
    while (conn.readLine(line, stop)) {
        const std::string verb = upper(line.substr(0, line.find(' ')));
        s.commands.push_back(verb == "AUTH" ? "AUTH" : line);
        if (verb == "EHLO" || verb == "HELO") {
            s.ehlo = line.size() > 5 ? line.substr(5) : std::string();
            if (verb == "HELO") {
                conn.reply("250 fake.test");
                continue;
            }
            conn.reply("250-fake.test");
            if (!s.tls && options_.startTls != StartTls::NotOffered)
                conn.reply("250-STARTTLS");
            conn.reply("250-AUTH PLAIN");
            conn.reply("250 8BITMIME");
        } else if (verb == "STARTTLS") {
            if (options_.startTls == StartTls::Refused || s.tls) {
                conn.reply("454 4.7.0 TLS not available due to temporary reason");
                continue;
            }
            conn.reply("220 2.0.0 Ready to start TLS");
            if (!conn.startTls())
                break;
            s.tls = true;
            s.ehlo.clear();
        } else if (verb == "AUTH") {
            std::string credentials = line.size() > 11 ? line.substr(11) : std::string();
            if (credentials.empty()) {
                conn.reply("334 ");
                if (!conn.readLine(credentials, stop))
                    break;
            }
            // "\0user\0password" in base64: the user is kept, the password is not.
            std::string decoded(credentials.size(), '\0');
            const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                          reinterpret_cast<const unsigned char*>(credentials.data()), int(credentials.size()));
            decoded.resize(n > 0 ? size_t(n) : 0);
            const size_t a = decoded.find('\0'), b = decoded.find('\0', a + 1);
            if (a != std::string::npos && b != std::string::npos)
                s.authUser = decoded.substr(a + 1, b - a - 1);
            conn.reply("235 2.7.0 Authentication successful");
        } else if (verb == "MAIL") {
            if (!options_.mailFromReply.empty()) {
                conn.reply(options_.mailFromReply);
                continue;
            }
            s.mailFrom = between(line, '<', '>');
            conn.reply("250 2.1.0 Ok");
        } else if (verb == "RCPT") {
            if (!options_.rcptReply.empty()) {
                conn.reply(options_.rcptReply);
                continue;
            }
            s.rcptTo.push_back(between(line, '<', '>'));
            conn.reply("250 2.1.5 Ok");
        } else if (verb == "DATA") {
            conn.reply("354 End data with <CR><LF>.<CR><LF>");
            std::string data, dataLine;
            bool complete = false;
            while (conn.readLine(dataLine, stop)) {
                if (dataLine == ".") {
                    complete = true;
                    break;
                }
                if (!dataLine.empty() && dataLine[0] == '.')
                    dataLine.erase(0, 1);
                data += dataLine + "\r\n";
            }
            if (!complete)
                break;
            if (!options_.dataEndReply.empty()) {
                conn.reply(options_.dataEndReply);
                continue;
            }
            s.messages.push_back(data);
            conn.reply("250 2.0.0 Ok: queued");
        } else if (verb == "RSET" || verb == "NOOP") {
            conn.reply("250 2.0.0 Ok");
        } else if (verb == "QUIT") {
            conn.reply("221 2.0.0 Bye");
            break;
        } else {
            conn.reply("502 5.5.2 Command not recognized");
        }
    }
    record();
}

namespace {

std::map<std::string, std::string> parseHeaders(const std::string& head)
{
    std::map<std::string, std::string> headers;
    std::string name;
    size_t pos = 0;
    while (pos < head.size()) {
        size_t e = head.find("\r\n", pos);
        if (e == std::string::npos)
            e = head.size();
        const std::string line = head.substr(pos, e - pos);
        pos = e + 2;
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            if (!name.empty())
                headers[name] += line;
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        name = lower(line.substr(0, colon));
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        headers[name] = value;
    }
    return headers;
}

std::string decodeBase64(const std::string& text)
{
    std::string clean;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            clean += c;
    std::string out(clean.size(), '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(clean.data()), int(clean.size()));
    out.resize(n > 0 ? size_t(n) : 0);
    // EVP_DecodeBlock counts the padding as bytes.
    for (size_t pad = clean.size(); pad > 0 && clean[pad - 1] == '='; --pad)
        out.pop_back();
    return out;
}

std::string decodeQuotedPrintable(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            out += text[i];
        } else if (text.compare(i, 3, "=\r\n") == 0) {
            i += 2;
        } else if (i + 2 < text.size()) {
            out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
    }
    return out;
}

MimePart decodePart(const std::string& raw)
{
    MimePart part;
    const size_t split = raw.find("\r\n\r\n");
    part.headers = parseHeaders(raw.substr(0, split));
    std::string body = split == std::string::npos ? std::string() : raw.substr(split + 4);
    const std::string encoding = lower(part.headers["content-transfer-encoding"]);
    if (encoding == "base64")
        body = decodeBase64(body);
    else if (encoding == "quoted-printable")
        body = decodeQuotedPrintable(body);
    part.body = body;
    return part;
}

}  // namespace

MimeMessage parseMime(const std::string& data)
{
    MimeMessage message;
    const size_t split = data.find("\r\n\r\n");
    message.headers = parseHeaders(data.substr(0, split));
    const std::string type = message.headers["content-type"];
    const size_t b = lower(type).find("boundary=");
    if (b == std::string::npos) {
        message.parts.push_back(decodePart(data));
        return message;
    }
    std::string boundary = type.substr(b + 9);
    boundary = boundary.substr(0, boundary.find(';'));
    if (!boundary.empty() && boundary.front() == '"')
        boundary = boundary.substr(1, boundary.find('"', 1) - 1);
    const std::string marker = "--" + boundary;
    size_t pos = data.find(marker);
    while (pos != std::string::npos) {
        pos += marker.size();
        if (data.compare(pos, 2, "--") == 0)
            break;
        pos += 2;   // the CRLF after the marker
        const size_t next = data.find("\r\n" + marker, pos);
        if (next == std::string::npos)
            break;
        message.parts.push_back(decodePart(data.substr(pos, next - pos)));
        pos = next + 2;
    }
    return message;
}

}  // namespace testsupport
