#include "ucteka/core/fileversion.h"
#include "ucteka/core/httpget.h"
#include "ucteka/core/proxysettings.h"

#include "tests/support/fakehttpserver.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>

using namespace core;

namespace {

ProxyConfig config(int type, const QString& address, int port)
{
    ProxyConfig cfg;
    cfg.cfgProxyType = type;
    cfg.cfgProxyAddress = address;
    cfg.cfgProxyPort = port;
    return cfg;
}

// Sets the firm's proxy settings and the system's answer for one test.
struct ProxyScope {
    ProxyScope(int type, const QString& address, int port, SystemProxyAnswer sys = {})
        : ProxyScope(config(type, address, port), sys)
    {
    }
    ProxyScope(ProxyConfig cfg, SystemProxyAnswer sys = {})
    {
        SetProxyConfigSource([cfg] { return cfg; });
        SetSystemProxySource([sys] { return sys; });
    }
    ~ProxyScope()
    {
        SetProxyConfigSource({});
        SetSystemProxySource({});
    }
};

SystemProxyAnswer named(const QString& proxy, const QString& bypass = {})
{
    return SystemProxyAnswer{true, true, proxy, bypass};
}

}  // namespace

TEST(Proxy, ReadSystemProxyPicksTheProtocolEntry)
{
    struct Case {
        QString list, protocol, host, port;
    };
    const Case cases[] = {
        {"http=a:8080 https=b:8443", "https", "b", "8443"},
        {"http=a:8080 https=b:8443", "http", "a", "8080"},
        {"http=a:8080 https=b:8443", "ftp", "", ""},
        {"http=a:8080;https=b:8443", "http", "a", "8080;https=b:8443"},
        {"proxy.local:3128", "https", "proxy.local", "3128"},
        {"proxy.local:3128", "", "proxy.local", "3128"},
        {"HTTP=c:1 d:2", "http", "c", "1"},
    };
    for (const Case& c : cases) {
        ProxyScope scope(1, {}, 0, named(c.list, QStringLiteral("localhost *.firma.sk")));
        TProxySetting s;
        ReadSystemProxy(c.protocol, s);
        EXPECT_EQ(s.Host, c.host) << c.list.toStdString() << " / " << c.protocol.toStdString();
        EXPECT_EQ(s.Port, c.port) << c.list.toStdString() << " / " << c.protocol.toStdString();
        EXPECT_EQ(s.Bypass, QStringLiteral("localhost,*.firma.sk"));
    }
    ProxyScope none(1, {}, 0, SystemProxyAnswer{true, false, {}, {}});
    TProxySetting s{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    ReadSystemProxy(QStringLiteral("http"), s);
    EXPECT_TRUE(s.Host.isEmpty() && s.Port.isEmpty() && s.Bypass.isEmpty());
}

TEST(Proxy, GetProxyInfoAndHostPortBySetting)
{
    TProxyInfo info;
    QString host;
    int port = 0;
    {
        ProxyScope scope(0, QStringLiteral("ignored"), 9);
        EXPECT_TRUE(GetProxyInfo(info));
        EXPECT_FALSE(info.enabled);
        ProxyHostPort(host, port);
        EXPECT_EQ(host, QString());
        EXPECT_EQ(port, 80);
    }
    {
        ProxyScope scope(2, QStringLiteral("HTTP://proxy.firma.sk"), 3128);
        EXPECT_TRUE(GetProxyInfo(info));
        EXPECT_TRUE(info.enabled);
        EXPECT_EQ(info.host, QStringLiteral("HTTP://proxy.firma.sk"));
        EXPECT_EQ(info.port, QStringLiteral("3128"));
        ProxyHostPort(host, port);
        EXPECT_EQ(host, QStringLiteral("proxy.firma.sk"));
        EXPECT_EQ(port, 3128);
    }
    {
        ProxyScope scope(1, {}, 0, named(QStringLiteral("sys:8080")));
        EXPECT_TRUE(GetProxyInfo(info));
        EXPECT_TRUE(info.enabled);
        EXPECT_EQ(info.host, QStringLiteral("sys"));
        EXPECT_EQ(info.port, QStringLiteral("8080"));
        ProxyHostPort(host, port);
        EXPECT_EQ(host, QStringLiteral("sys"));
        EXPECT_EQ(port, 8080);
    }
    {
        ProxyScope scope(1, {}, 0, named(QStringLiteral("sys")));   // no port
        EXPECT_FALSE(GetProxyInfo(info));
    }
    {
        ProxyScope scope(1, {}, 0, SystemProxyAnswer{false, false, {}, {}});
        EXPECT_TRUE(GetProxyInfo(info));
        EXPECT_FALSE(info.enabled);
    }
    {
        ProxyScope scope(5, {}, 0);
        EXPECT_FALSE(GetProxyInfo(info));
    }
    EXPECT_EQ(TextBefore(QStringLiteral("a:b:c"), QStringLiteral(":")), QStringLiteral("a"));
    EXPECT_EQ(TextAfter(QStringLiteral("a:b:c"), QStringLiteral(":")), QStringLiteral("b:c"));
    EXPECT_EQ(TextAfter(QStringLiteral("abc"), QStringLiteral(":")), QStringLiteral("abc"));
}

TEST(HttpGet, DownloadsFollowsRedirectsAndReportsErrors)
{
    testsupport::FakeHttpServer server([](const testsupport::FakeHttpRequest& r) {
        testsupport::FakeHttpResponse resp;
        if (r.target == "/old") {
            resp.status = 302;
            resp.reason = "Found";
            resp.headers["Location"] = "/kurzy.txt";
        } else if (r.target == "/kurzy.txt") {
            resp.body = "EUR|1\n";
        } else {
            resp.status = 404;
            resp.reason = "Not Found";
        }
        return resp;
    });
    ProxyScope scope(0, {}, 0);
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    QStringList states;
    HttpGetToStream(QString::fromStdString(server.url("/old")), &buf, [&](const QString& s) { states << s; });
    EXPECT_EQ(buf.data(), QByteArray("EUR|1\n"));
    EXPECT_FALSE(states.isEmpty());
    ASSERT_GE(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[0].version, "HTTP/1.0");

    QBuffer missing;
    missing.open(QIODevice::WriteOnly);
    try {
        HttpGetToStream(QString::fromStdString(server.url("/nic")), &missing);
        FAIL() << "404 must raise";
    } catch (const EHttpError& e) {
        EXPECT_EQ(e.httpStatus(), 404);
    }
    // A refused connection raises too.
    const std::string dead = "http://127.0.0.1:1/x";
    EXPECT_THROW(HttpGetToStream(QString::fromStdString(dead), &missing), EHttpError);
}

TEST(HttpGet, GoesThroughTheOwnProxy)
{
    testsupport::FakeHttpServer proxy([](const testsupport::FakeHttpRequest&) {
        testsupport::FakeHttpResponse resp;
        resp.body = "via proxy";
        return resp;
    });
    ProxyScope scope(2, QStringLiteral("127.0.0.1"), proxy.port());
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    HttpGetToStream(QStringLiteral("http://kurzy.example.invalid/denny.txt"), &buf);
    EXPECT_EQ(buf.data(), QByteArray("via proxy"));
    ASSERT_EQ(proxy.requests().size(), 1u);
    EXPECT_EQ(proxy.requests()[0].target, "http://kurzy.example.invalid/denny.txt");
}

TEST(HttpGet, ProxyUserAndPasswordAreSent)
{
    testsupport::FakeHttpServer proxy([](const testsupport::FakeHttpRequest& r) {
        testsupport::FakeHttpResponse resp;
        const auto auth = r.headers.find("proxy-authorization");
        if (auth == r.headers.end() || auth->second != "Basic " + QByteArray("jan:tajné").toBase64().toStdString()) {
            resp.status = 407;
            resp.reason = "Proxy Authentication Required";
            resp.headers["Proxy-Authenticate"] = "Basic realm=\"firma\"";
            return resp;
        }
        resp.body = "via proxy";
        return resp;
    });
    ProxyConfig cfg = config(2, QStringLiteral("127.0.0.1"), proxy.port());
    cfg.cfgProxyOverenie = true;
    cfg.cfgProxyMeno = QStringLiteral("jan");
    cfg.cfgProxyHeslo = QStringLiteral("tajné");
    ProxyScope scope(cfg);
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    HttpGetToStream(QStringLiteral("http://kurzy.example.invalid/denny.txt"), &buf);
    EXPECT_EQ(buf.data(), QByteArray("via proxy"));
}

// Short limits, so that each bad server is given up on within a second or two.
TEST(HttpGet, LimitsEndDownloadsFromBadServers)
{
    ProxyScope scope(0, {}, 0);
    HttpGetLimits lowSpeed;
    lowSpeed.lowSpeedBytesPerSecond = 1000;
    lowSpeed.lowSpeedSeconds = 1;
    HttpGetLimits overall;
    overall.timeoutMs = 700;
    overall.lowSpeedSeconds = 0;
    HttpGetLimits small;
    small.maxBytes = 1 << 20;
    testsupport::FakeHttpResponse silent, endless, declared;
    silent.silent = true;
    endless.endless = true;
    declared.body = std::string((1 << 20) + 1, 'x');   // the length says it is too long
    struct Case {
        const char* name;
        testsupport::FakeHttpResponse response;
        HttpGetLimits limits;
        QString message;
    } cases[] = {
        {"silent, low speed", silent, lowSpeed, QStringLiteral("neodpovedal včas")},
        {"silent, overall", silent, overall, QStringLiteral("neodpovedal včas")},
        {"endless body", endless, small, QStringLiteral("väčšia ako 1048576 bajtov")},
        {"declared too long", declared, small, QStringLiteral("väčšia ako 1048576 bajtov")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::FakeHttpServer server([&](const testsupport::FakeHttpRequest&) { return c.response; });
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        QElapsedTimer clock;
        clock.start();
        try {
            HttpGetToStream(QString::fromStdString(server.url("/subor")), &buf, {}, c.limits);
            ADD_FAILURE() << "no error";
        } catch (const EHttpError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.message)) << e.what();
        }
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_LE(buf.size(), c.limits.maxBytes);
    }
}

TEST(HttpGet, AnHttpsDownloadIsNotRedirectedToHttp)
{
    testsupport::FakeHttpServer plain([](const testsupport::FakeHttpRequest&) {
        testsupport::FakeHttpResponse resp;
        resp.body = "in the clear";
        return resp;
    });
    testsupport::FakeHttpServer secure([&](const testsupport::FakeHttpRequest& r) {
        testsupport::FakeHttpResponse resp;
        if (r.target == "/data") {
            resp.body = "EUR|1\n";
            return resp;
        }
        resp.status = 302;
        resp.reason = "Found";
        resp.headers["Location"] = r.target == "/down" ? plain.url("/data") : "/data";
        return resp;
    }, testsupport::FakeHttpServer::Scheme::Https);
    ProxyScope scope(0, {}, 0);
    HttpGetLimits trust;
    trust.caFile = QString::fromStdString(testsupport::FakeHttpServer::caFile());

    // https to https is followed, so the refusal below is the redirect's, not the TLS set-up's.
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    HttpGetToStream(QString::fromStdString(secure.url("/same")), &buf, {}, trust);
    EXPECT_EQ(buf.data(), QByteArray("EUR|1\n"));

    QBuffer down;
    down.open(QIODevice::WriteOnly);
    try {
        HttpGetToStream(QString::fromStdString(secure.url("/down")), &down, {}, trust);
        ADD_FAILURE() << "followed the downgrade";
    } catch (const EHttpError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("nezabezpečené"))) << e.what();
    }
    EXPECT_TRUE(plain.requests().empty());
    EXPECT_TRUE(down.data().isEmpty());
}

TEST(FileVersion, NumbersAndComparison)
{
    testsupport::TempFolder tmp;
    const QString with = tmp.write(QStringLiteral("ucteka"), QByteArray(3 << 20, '\0') + "UCTEKA-FILEVERSION:1.2.3.4" + QByteArray(10, '\0'));
    const QString without = tmp.write(QStringLiteral("plain"), "no version here");
    EXPECT_EQ(FileVersionNumber(with), MakeVersionNumber(1, 2, 3, 4));
    EXPECT_EQ(FileVersionNumber(without), 0u);
    EXPECT_EQ(FileVersionNumber(tmp.file(QStringLiteral("missing"))), 0u);
    EXPECT_EQ(CompareVersionNumbers(MakeVersionNumber(1, 2, 3, 4), MakeVersionNumber(1, 2, 2, 9999)), 1);
    EXPECT_EQ(CompareVersionNumbers(MakeVersionNumber(1, 2, 2, 9999), MakeVersionNumber(1, 2, 3, 4)), -1);
    EXPECT_EQ(CompareVersionNumbers(MakeVersionNumber(1, 0, 0, 0), MakeVersionNumber(1, 0, 0, 0)), 0);
}
