#include "dokladosync.h"

#include "ucteka/core/accountingjson.h"
#include "ucteka/core/proxysettings.h"
#include "ucteka/data/dm.h"
#include "ucteka/shell/formregistry.h"

#include "ui/iuserdialogs.h"

#include <QCursor>
#include <QGuiApplication>
#include <QJsonArray>

namespace shell {

DokladoSync::Hooks& DokladoSync::hooks()
{
    static Hooks h;
    return h;
}

DokladoSync::DokladoSync(data::TDM& dm, ui::IUserDialogs& dialogs) : dm_(dm), dialogs_(dialogs) {}

DokladoSync::~DokladoSync()
{
    if (client_ && running_)
        client_->CancelProcessing();
}

QString DokladoSync::successText()
{
    return QString::fromUtf8("Synchronizácia prebehla úspešne.");
}

void DokladoSync::proxy(const data::TDM& dm, QString& host, int& port)
{
    host.clear();
    QString portText;
    const int type = dm.cfg.cfgProxyType ? dm.cfg.cfgProxyType->Value() : 0;
    if (type == 1) {
        core::TProxySetting s;
        core::ReadSystemProxy(QStringLiteral("http"), s);
        host = s.Host;
        portText = s.Port;
    } else if (type == 2) {
        host = dm.cfg.cfgProxyAddress ? dm.cfg.cfgProxyAddress->Value() : QString();
        portText = dm.cfg.cfgProxyPort ? QString::number(dm.cfg.cfgProxyPort->Value()) : QString();
    }
    bool ok = false;
    port = portText.trimmed().toInt(&ok);
    if (!ok || port <= 0)
        port = 8080;
}

void DokladoSync::setBusy(bool busy)
{
    running_ = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (onBusy)
        onBusy(busy);
}

bool DokladoSync::start(const QString& apiKey)
{
    if (client_) {
        if (running_)
            client_->CancelProcessing();
        client_.reset();
        if (running_)
            setBusy(false);
    }
    if (!hooks().createClient) {
        dialogs_.MsgInfo(QString::fromUtf8(FormRegistry::NotAvailableText));
        return false;
    }
    QString host;
    int port = 8080;
    proxy(dm_, host, port);
    const QString ico = dm_.FirNast.active() ? dm_.FirNast.fieldByName(QStringLiteral("ICO")).asString().trimmed()
                                             : QString();
    client_ = hooks().createClient(port, host, apiKey, ico);
    if (!client_)
        return false;
    client_->onComplete = [this](Operation op, const QString& e, const QString& r) { completed(op, e, r); };
    client_->onError = [this](const QString& message) { failed(message); };
    setBusy(true);
    QJsonObject settings;
    core::WriteAccountingJson(settings, dm_.Database);
    client_->exportAccountingSettings(settings);
    return true;
}

void DokladoSync::failed(const QString& message)
{
    setBusy(false);
    dialogs_.MsgError(message);
}

void DokladoSync::completed(Operation op, const QString& lastError, const QString& lastResponse)
{
    setBusy(false);
    if (!lastError.isEmpty()) {
        dialogs_.MsgError(lastError);
        return;
    }
    const bool success = lastResponse.contains(QStringLiteral("success"));
    if (op == Operation::ExportAccountingSettings) {
        // Documents are marked exported only after the settings reached the service.
        if (!success)
            return;
        dialogs_.MessageDlgEx(successText(), ui::MsgDlgType::Confirmation, {ui::MsgDlgBtn::OK});
        const QJsonObject documents = exportedDocuments(dm_.IdExtern);
        if (client_) {
            setBusy(true);
            client_->setExported(documents);
        }
        return;
    }
    // IdExtern is emptied only once the service took the documents as exported.
    if (success)
        clearIdExtern(dm_.IdExtern);
}

QJsonObject DokladoSync::exportedDocuments(db::Table& idExtern)
{
    const bool wasOpen = idExtern.active();
    if (!wasOpen)
        idExtern.open();
    QJsonArray documents;
    for (idExtern.first(); !idExtern.eof(); idExtern.next()) {
        QJsonObject d;
        d.insert(QStringLiteral("accountingSoftwareInternalId"), QString());
        d.insert(QStringLiteral("documentId"), idExtern.fieldByName(QStringLiteral("UUID4")).asString().trimmed());
        d.insert(QStringLiteral("status"), QStringLiteral("not_exported"));
        documents.append(d);
    }
    idExtern.close();
    if (wasOpen)
        idExtern.open();
    QJsonObject data;
    data.insert(QStringLiteral("documents"), documents);
    QJsonObject root;
    root.insert(QStringLiteral("data"), data);
    return root;
}

void DokladoSync::clearIdExtern(db::Table& idExtern)
{
    const bool wasOpen = idExtern.active();
    if (!wasOpen)
        idExtern.open();
    idExtern.first();
    while (!idExtern.isEmpty())
        idExtern.remove();
    if (!wasOpen)
        idExtern.close();
}

}  // namespace shell
