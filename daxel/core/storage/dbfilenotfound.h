#pragma once
// A storage table is missing. The warning naming it has been shown already.

#include <QString>
#include <stdexcept>

namespace daxel {

class EDbFileNotFound : public std::runtime_error {
public:
    explicit EDbFileNotFound(QString table)
        : std::runtime_error("Tabuľka nenájdená."), Table(std::move(table)) {}
    QString Table;
};

}  // namespace daxel
