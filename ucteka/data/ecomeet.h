#pragma once
// The EET error: a sale the EET module refused, raised with its report text so that the
// payment or post that registered the sale is interrupted and the text shown.

#include <QString>

#include <stdexcept>

namespace data {

class EComEET : public std::runtime_error {
public:
    explicit EComEET(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace data
