#include "rc4.h"

#include <utility>

namespace pdf {

Rc4::Rc4(const QByteArray& key)
{
    for (int k = 0; k < 256; ++k)
        s_[k] = uint8_t(k);
    uint8_t j = 0;
    const int n = int(key.size());
    for (int k = 0; k < 256; ++k) {
        j = uint8_t(j + s_[k] + uint8_t(key[k % n]));
        std::swap(s_[k], s_[j]);
    }
}

void Rc4::apply(char* data, qsizetype size)
{
    for (qsizetype k = 0; k < size; ++k) {
        i_ = uint8_t(i_ + 1);
        j_ = uint8_t(j_ + s_[i_]);
        std::swap(s_[i_], s_[j_]);
        data[k] = char(uint8_t(data[k]) ^ s_[uint8_t(s_[i_] + s_[j_])]);
    }
}

QByteArray Rc4::crypt(const QByteArray& key, QByteArray data)
{
    Rc4(key).apply(data.data(), data.size());
    return data;
}

}  // namespace pdf
