#pragma once
// RC4, kept here because OpenSSL 3 offers it only from its legacy provider.

#include <QByteArray>

#include <cstdint>

namespace pdf {

class Rc4 {
public:
    explicit Rc4(const QByteArray& key);
    void apply(char* data, qsizetype size);
    // The bytes under a fresh cipher of the key.
    static QByteArray crypt(const QByteArray& key, QByteArray data);

private:
    uint8_t s_[256];
    uint8_t i_ = 0, j_ = 0;
};

}  // namespace pdf
