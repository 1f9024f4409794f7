#pragma once
// A text that should have been a number, a date or a version is none. Raised by the
// conversion helpers; the message is shown to the user as it stands.

#include <QString>

#include <stdexcept>

namespace core {

class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace core
