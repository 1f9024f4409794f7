#include "ucteka/core/proxysettings.h"

#include <curl/curl.h>

#include <QMutex>
#include <QStringList>
#include <QUrl>

namespace core {

namespace {

QMutex sourceMutex;
ProxyConfigSource& configSource()
{
    static ProxyConfigSource source;
    return source;
}
SystemProxySource& systemSource()
{
    static SystemProxySource source;
    return source;
}

QString envValue(const char* lower, const char* upper)
{
    QString v = qEnvironmentVariable(lower);
    if (v.isEmpty())
        v = qEnvironmentVariable(upper);
    return v.trimmed();
}

// "http://user:pw@host:port/" -> "host:port"; the credentials never leave this function.
QString hostPortOf(const QString& proxy)
{
    QString s = proxy;
    const int scheme = s.indexOf(QStringLiteral("://"));
    if (scheme >= 0)
        s = s.mid(scheme + 3);
    const int at = s.lastIndexOf(QLatin1Char('@'));
    if (at >= 0)
        s = s.mid(at + 1);
    const int slash = s.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        s.truncate(slash);
    return s;
}

SystemProxyAnswer environmentProxy()
{
    SystemProxyAnswer a;
    a.ok = true;
    const QString http = hostPortOf(envValue("http_proxy", "HTTP_PROXY"));
    const QString https = hostPortOf(envValue("https_proxy", "HTTPS_PROXY"));
    a.bypass = envValue("no_proxy", "NO_PROXY");
    if (http.isEmpty() && https.isEmpty())
        return a;
    a.namedProxy = true;
    if (http == https || https.isEmpty())
        a.proxy = http;
    else if (http.isEmpty())
        a.proxy = QStringLiteral("https=") + https;
    else
        a.proxy = QStringLiteral("http=") + http + QStringLiteral(" https=") + https;
    return a;
}

// The platform's comma-text split: a double-quoted part may hold commas.
QStringList commaText(const QString& text)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (QChar c : text) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char(',') && !quoted) {
            if (!cur.isEmpty())
                out.append(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.isEmpty())
        out.append(cur);
    return out;
}

int portNumber(const QString& port)
{
    bool ok = false;
    const int n = port.trimmed().toInt(&ok);
    return ok ? n : 80;
}

}  // namespace

void SetProxyConfigSource(ProxyConfigSource source)
{
    QMutexLocker lock(&sourceMutex);
    configSource() = std::move(source);
}

ProxyConfig CurrentProxyConfig()
{
    QMutexLocker lock(&sourceMutex);
    return configSource() ? configSource()() : ProxyConfig{};
}

void SetSystemProxySource(SystemProxySource source)
{
    QMutexLocker lock(&sourceMutex);
    systemSource() = std::move(source);
}

SystemProxyAnswer QuerySystemProxy()
{
    QMutexLocker lock(&sourceMutex);
    return systemSource() ? systemSource()() : environmentProxy();
}

bool GetProxyInfo(TProxyInfo& info)
{
    try {
        const ProxyConfig cfg = CurrentProxyConfig();
        switch (cfg.cfgProxyType) {
        case 0:
            info.enabled = false;
            return true;
        case 1: {
            info.host.clear();
            info.port.clear();
            info.enabled = false;
            const SystemProxyAnswer a = QuerySystemProxy();
            if (!a.ok || !a.namedProxy)
                return true;
            const QStringList parts = a.proxy.split(QLatin1Char(':'));
            if (parts.size() < 2)
                return false;
            info.host = parts[0];
            info.port = parts[1];
            info.enabled = true;
            return true;
        }
        case 2:
            info.enabled = true;
            info.host = cfg.cfgProxyAddress;
            info.port = QString::number(cfg.cfgProxyPort);
            return true;
        default:
            return false;
        }
    } catch (...) {
        return false;
    }
}

void ReadSystemProxy(const QString& protocol, TProxySetting& setting)
{
    setting = TProxySetting{};
    SystemProxyAnswer a;
    try {
        a = QuerySystemProxy();
    } catch (...) {
        return;
    }
    if (!a.ok || !a.namedProxy)
        return;
    const QString proto = protocol.trimmed().isEmpty() ? QStringLiteral("http") : protocol.trimmed();
    const QStringList entries = commaText(QString(a.proxy).replace(QLatin1Char(' '), QLatin1Char(',')));
    QString found;
    QString fallback;
    for (const QString& entry : entries) {
        if (entry.startsWith(proto + QLatin1Char('='), Qt::CaseInsensitive)) {
            found = entry.mid(entry.indexOf(QLatin1Char('=')) + 1);
            break;
        }
        if (!entry.contains(QLatin1Char('=')))
            fallback = entry;
    }
    if (found.isEmpty())
        found = fallback;
    if (!found.isEmpty()) {
        setting.Host = TextBefore(found, QStringLiteral(":")).trimmed();
        setting.Port = TextAfter(found, QStringLiteral(":")).trimmed();
    }
    setting.Bypass = QString(a.bypass).replace(QLatin1Char(' '), QLatin1Char(','));
}

void ProxyHostPort(QString& host, int& port)
{
    const ProxyConfig cfg = CurrentProxyConfig();
    QString portText;
    host.clear();
    if (cfg.cfgProxyType == 1) {
        TProxySetting s;
        ReadSystemProxy(QStringLiteral("http"), s);
        host = s.Host;
        portText = s.Port;
    } else if (cfg.cfgProxyType == 2) {
        host = cfg.cfgProxyAddress;
        host.remove(QStringLiteral("http://"), Qt::CaseInsensitive);
        host.remove(QStringLiteral("https://"), Qt::CaseInsensitive);
        portText = QString::number(cfg.cfgProxyPort);
    }
    port = portNumber(portText);
}

void ApplyProxyToHttp(CURL* client)
{
    if (!client)
        return;
    const ProxyConfig cfg = CurrentProxyConfig();
    QString host;
    int port = 80;
    if (cfg.cfgProxyType == 2) {
        host = cfg.cfgProxyAddress;
        port = portNumber(QString::number(cfg.cfgProxyPort));
    } else {
        ProxyHostPort(host, port);
    }
    // An empty proxy string also keeps libcurl from taking one from the environment.
    const QByteArray proxy = host.trimmed().toUtf8();
    curl_easy_setopt(client, CURLOPT_PROXY, proxy.constData());
    if (proxy.isEmpty())
        return;
    curl_easy_setopt(client, CURLOPT_PROXYPORT, long(port));
    if (cfg.cfgProxyOverenie) {
        const QByteArray user = cfg.cfgProxyMeno.toUtf8();
        const QByteArray password = cfg.cfgProxyHeslo.toUtf8();
        curl_easy_setopt(client, CURLOPT_PROXYUSERNAME, user.constData());
        curl_easy_setopt(client, CURLOPT_PROXYPASSWORD, password.constData());
        // The proxy names the scheme it wants (Basic, Digest, NTLM ...).
        curl_easy_setopt(client, CURLOPT_PROXYAUTH, long(CURLAUTH_ANY));
    }
}

QString TextBefore(const QString& text, const QString& separator)
{
    const int i = separator.isEmpty() ? -1 : text.indexOf(separator);
    return i < 0 ? text : text.left(i);
}

QString TextAfter(const QString& text, const QString& separator)
{
    const int i = separator.isEmpty() ? -1 : text.indexOf(separator);
    return i < 0 ? text : text.mid(i + separator.size());
}

}  // namespace core
