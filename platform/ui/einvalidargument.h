#pragma once
// A value a control cannot take (a number too long for a numeric edit).

#include <QString>
#include <stdexcept>

namespace ui {

class EInvalidArgument : public std::invalid_argument {
public:
    explicit EInvalidArgument(const QString& message)
        : std::invalid_argument(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace ui
