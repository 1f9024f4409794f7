#pragma once
// Opens a web address in the desktop's browser, or a "mailto:" address in its mail program,
// through xdg-open and xdg-email. The address goes to the program as one argument of an
// argument list, never through a shell, so no character of it can run anything.

#include "sys/outsideprogram.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace shell {

enum TBrowserState { gwMaximized, gwNormal };

class TGoToWeb : public QObject {
    Q_OBJECT
public:
    // The defaults of a new launcher; the program may set them from its settings.
    static QString defaultUrl;
    static QString defaultEmail;

    // Finds a program on the search path (empty when there is none). Tests replace it.
    using Finder = std::function<QString(const QString& program)>;
    static Finder finder;

    explicit TGoToWeb(QObject* parent = nullptr);

    QString Url() const { return FUrl; }
    void setUrl(const QString& url) { FUrl = url; }
    QString EMail() const { return FEmail; }
    void setEMail(const QString& email) { FEmail = email; }
    TBrowserState BrowserState() const { return FBrowserState; }
    void setBrowserState(TBrowserState state) { FBrowserState = state; }
    QString EMailSubject() const { return FEMailSubject; }
    void setEMailSubject(const QString& subject) { FEMailSubject = subject; }

    // The desktop's opener (xdg-open); empty when it is not installed.
    QString BrowserPath() const;
    bool IsAnyBrowser() const;
    // Opens Url; false when there is no opener or the address is refused. When the opener
    // then fails (no browser), onFailure hears of it while context lives.
    bool Execute(QObject* context = nullptr, const sys::OutsideProgram::Failure& onFailure = {});
    // Opens "mailto:" + EMail + "?subject=" + EMailSubject in the mail program.
    bool SendEMail(QObject* context = nullptr, const sys::OutsideProgram::Failure& onFailure = {});

    // The argument lists handed to the programs; empty when the address is refused (blank,
    // or beginning with "-", which the program would read as an option).
    static QStringList browserArguments(const QString& url);
    static QStringList mailArguments(const QString& email, const QString& subject);
    // The "mailto:" address; the address and subject are percent-encoded, so a "?" or "&"
    // in them cannot add fields (recipients) of their own.
    static QString mailtoUrl(const QString& email, const QString& subject);

private:
    QString FUrl;
    QString FEmail;
    TBrowserState FBrowserState = gwMaximized;
    QString FEMailSubject;
};

}  // namespace shell
