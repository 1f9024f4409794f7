#pragma once
// Hands one message to the desktop's mail client through xdg-email, which always opens a
// compose window for the user to check and send; there is no sending without it.

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace mail {

class MapiException : public std::runtime_error {
public:
    explicit MapiException(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The user text for an exit code of xdg-email.
QString XdgEmailResultText(int exitCode);

// How long xdg-email may take to say that it failed; a client still starting after that
// has the message, and is left running.
inline constexpr int XdgEmailGraceMs = 10000;

// Only files that exist and are not empty are attached; a blank address leaves the
// recipient to the user. SendFlags asked the old client to send without a window, which the
// desktop's clients do not offer: the compose window always shows. Raises MapiException when
// xdg-email is missing or fails.
void SendMailMapi(const QString& RecipName, const QString& RecipAddress, const QString& Subject, const QString& Body,
                  const QStringList& Attachments, int SendFlags, int graceMs = XdgEmailGraceMs);

}  // namespace mail
