#pragma once
// Header texts of an Internet message: addresses with display names, and words outside
// ASCII in the encoded form (RFC 2047, UTF-8, base64) that every mail reader understands.

#include <QByteArray>
#include <QList>
#include <QString>

namespace net {

struct MailAddress {
    QString name;      // display name, may be empty
    QString address;   // "user@domain"
};

// A list as users type it: entries separated by "," or ";", each "Name <address>",
// "\"Name, with comma\" <address>" or a bare address. Blank entries are dropped.
QList<MailAddress> parseAddressList(const QString& text);

// The text as a header value: unchanged when it is printable ASCII, else encoded words
// folded onto continuation lines. Line breaks in the text become blanks, so that a value
// can never start a header of its own.
QByteArray encodeHeaderText(const QString& text);

// "Name <address>" for a header, the name quoted or encoded as it needs; the bare address
// without a name. Line breaks are dropped.
QByteArray formatAddress(const MailAddress& address);

// The reverse of encodeHeaderText for the encoded words this side writes (tests, logs).
QString decodeHeaderText(const QByteArray& value);

}  // namespace net
