#pragma once
// The one error the PDF writer raises: a message for the user, in the system's language.

#include <QString>

#include <exception>

namespace pdf {

class PdfError : public std::exception {
public:
    explicit PdfError(QString message) : message_(std::move(message)), what_(message_.toUtf8()) {}
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    QString message_;
    QByteArray what_;
};

}  // namespace pdf
