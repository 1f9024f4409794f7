#pragma once
// The operating system refused a call (a program that cannot be started and the like).

#include <QString>

#include <stdexcept>

namespace core {

class EOSError : public std::runtime_error {
public:
    explicit EOSError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace core
