#pragma once
// The base of every mail sender: a series of messages can be stopped between two messages,
// and the next message then fails instead of going out. Also the mail layer's exception and
// its check of an attachment file.

#include "ucteka/outputs/mail/stringlistex.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace mail {

class TMailMessage;

class EMailManagerException : public std::runtime_error {
public:
    explicit EMailManagerException(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

class TMailMessenger {
public:
    virtual ~TMailMessenger() = default;

    // No sender keeps report lines, so the list stays absent.
    TStringListEx* Report() const { return FReport; }
    bool Aborted() const { return FAborted; }

    virtual void Abort() { FAborted = true; }
    virtual void AfterSending() {}
    virtual void BeforeSending() { FAborted = false; }
    // Raises EMailManagerException once the series was stopped; senders call it first.
    virtual void SendMessage(TMailMessage* AMessage);

protected:
    TStringListEx* FReport = nullptr;
    bool FAborted = false;
};

// Raises EMailManagerException naming the path when no file exists there.
void CheckAttachmentExists(const QString& path);

}  // namespace mail

namespace mail {

// An attachments text as the callers pass it: none when empty, one path, or two paths split
// at the first ";" (the second keeps any further ";").
QStringList SplitAttachmentText(const QString& attachments);

}  // namespace mail
