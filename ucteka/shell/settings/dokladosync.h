#pragma once
// Synchronisation with the document-capture service: the firm's accounting settings are sent
// to the service, then the documents taken over from it (the external-id table IdExtern) are
// marked exported and, once the service confirms, the table is emptied. The service client
// belongs to the partners area; it is created through a hook, and while that area is not
// part of the program the synchronisation tells the user so and sends nothing.

#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>

namespace data {
class TDM;
}
namespace db {
class Table;
}
namespace ui {
class IUserDialogs;
}

namespace shell {

class DokladoSync {
public:
    enum class Operation { ExportAccountingSettings, SetExported };

    // The service client (TApiDoklado): both requests run asynchronously and end in one of
    // the two handlers.
    class Client {
    public:
        virtual ~Client() = default;
        virtual void exportAccountingSettings(const QJsonObject& settings) = 0;
        virtual void setExported(const QJsonObject& documents) = 0;
        virtual void CancelProcessing() = 0;

        std::function<void(Operation op, const QString& lastError, const QString& lastResponse)> onComplete;
        std::function<void(const QString& message)> onError;
    };

    struct Hooks {
        std::function<std::unique_ptr<Client>(int proxyPort, const QString& proxyHost, const QString& apiKey,
                                              const QString& organisationId)>
            createClient;
    };
    static Hooks& hooks();

    DokladoSync(data::TDM& dm, ui::IUserDialogs& dialogs);
    ~DokladoSync();

    // Starts a synchronisation with the key (a running one is cancelled first); false when
    // the service client is not available.
    bool start(const QString& apiKey);
    bool running() const { return running_; }
    Client* client() const { return client_.get(); }

    // The button's state: busy while a request runs.
    std::function<void(bool busy)> onBusy;

    // The documents of IdExtern as the service's "set exported" request; the table is
    // opened when closed and closed afterwards.
    static QJsonObject exportedDocuments(db::Table& idExtern);
    // Deletes every row of IdExtern.
    static void clearIdExtern(db::Table& idExtern);
    // The proxy of the firm's settings: ProxyType 0 none, 1 the system's for HTTP, 2 own;
    // the port is 8080 when none is set or it is not a number.
    static void proxy(const data::TDM& dm, QString& host, int& port);

    static QString successText();

private:
    void completed(Operation op, const QString& lastError, const QString& lastResponse);
    void failed(const QString& message);
    void setBusy(bool busy);

    data::TDM& dm_;
    ui::IUserDialogs& dialogs_;
    std::unique_ptr<Client> client_;
    bool running_ = false;
};

}  // namespace shell
