#pragma once
// Input that does not fill the edit mask of a masked edit.

#include <QString>
#include <stdexcept>

namespace ui {

class EDBEditError : public std::runtime_error {
public:
    explicit EDBEditError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace ui
