#pragma once
// The proxy the user chose (none, the system's, or an own host and port) in the forms the
// web callers need. The chosen values belong to the firm's settings; the main data module
// registers where to read them, and tests register their own.

#include <QString>

#include <functional>

typedef void CURL;

namespace core {

struct TProxyInfo {
    bool enabled = false;
    QString host;
    QString port;
};

struct TProxySetting {
    QString Host;
    QString Port;
    QString Bypass;   // entries separated by commas
};

// The firm's proxy settings: cfgProxyType 0 none, 1 the system's, 2 own; with
// cfgProxyOverenie the proxy wants the user name and password.
struct ProxyConfig {
    int cfgProxyType = 0;
    QString cfgProxyAddress;
    int cfgProxyPort = 0;
    bool cfgProxyOverenie = false;
    QString cfgProxyMeno;
    QString cfgProxyHeslo;
};

// What the system's internet settings answer: whether the query worked, whether a named
// proxy is in use, the proxy list ("host:port" or "http=h:p https=h:p") and the bypass list.
struct SystemProxyAnswer {
    bool ok = false;
    bool namedProxy = false;
    QString proxy;
    QString bypass;
};

using ProxyConfigSource = std::function<ProxyConfig()>;
using SystemProxySource = std::function<SystemProxyAnswer()>;

// Empty source: no proxy.
void SetProxyConfigSource(ProxyConfigSource source);
ProxyConfig CurrentProxyConfig();
// Empty source: the environment (http_proxy, https_proxy, no_proxy, also in capitals).
void SetSystemProxySource(SystemProxySource source);
SystemProxyAnswer QuerySystemProxy();

bool GetProxyInfo(TProxyInfo& info);
void ReadSystemProxy(const QString& protocol, TProxySetting& setting);
void ProxyHostPort(QString& host, int& port);
// Sets the proxy of a libcurl handle, with the user name and password when the settings
// ask for them; an empty host means no proxy at all.
void ApplyProxyToHttp(CURL* client);

// The text before, or after, the first separator; the whole text when it does not occur.
QString TextBefore(const QString& text, const QString& separator);
QString TextAfter(const QString& text, const QString& separator);

}  // namespace core
