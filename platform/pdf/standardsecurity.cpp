#include "standardsecurity.h"

#include "digest.h"
#include "rc4.h"

namespace pdf {

namespace {

const unsigned char kPadding[32] = {0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E,
                                    0x56, 0xFF, 0xFA, 0x01, 0x08, 0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68,
                                    0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};

QByteArray padding()
{
    return QByteArray(reinterpret_cast<const char*>(kPadding), 32);
}

QByteArray padded(const QByteArray& password)
{
    return (password.left(32) + padding()).left(32);
}

QByteArray md5Rounds(QByteArray digest, int rounds)
{
    for (int k = 0; k < rounds; ++k)
        digest = md5(digest);
    return digest;
}

// RC4 under the key, then 19 more times under the key XORed with the round.
QByteArray cryptRounds(const QByteArray& key, QByteArray data)
{
    data = Rc4::crypt(key, data);
    for (int round = 1; round <= 19; ++round) {
        QByteArray k = key;
        for (auto& c : k)
            c = char(uchar(c) ^ round);
        data = Rc4::crypt(k, data);
    }
    return data;
}

}  // namespace

qint32 StandardSecurity::permissionValue(int flags)
{
    qint32 p = -3904;
    if (flags & (ePrintHq | ePrintLq)) p += 4;
    if (flags & eModify) p += 8;
    if (flags & eCopy) p += 16;
    if (flags & eAnnotate) p += 32;
    if (flags & eFillIn) p += 256;
    if (flags & eExtractAccess) p += 512;
    if (flags & eAssemble) p += 1024;
    if (flags & ePrintHq) p += 2048;
    return p;
}

QByteArray StandardSecurity::passwordToBytes(const QByteArray& ansi, const std::function<char16_t(uchar)>& toUnicode)
{
    QByteArray out = ansi;
    for (auto& byte : out) {
        const uchar b = uchar(byte);
        const char16_t c = toUnicode(b);
        if (c < 128 || (c >= 162 && c <= 254)) {
            byte = char(c);
            continue;
        }
        switch (b) {
        case 138: byte = char(151); break;
        case 142: byte = char(153); break;
        case 154: byte = char(157); break;
        case 141: case 157: byte = ' '; break;
        default: break;
        }
    }
    return out;
}

void StandardSecurity::prepare(QByteArray ownerPassword, const QByteArray& userPassword, qint32 permissions,
                               const QByteArray& fileId)
{
    p_ = permissions;
    if (ownerPassword.isEmpty())
        ownerPassword = userPassword;
    const QByteArray ownerKey = md5Rounds(md5(padded(ownerPassword)), 50);
    o_ = cryptRounds(ownerKey, padded(userPassword));

    QByteArray seed = padded(userPassword) + o_;
    for (int k = 0; k < 4; ++k)
        seed += char((quint32(permissions) >> (8 * k)) & 0xFF);
    seed += fileId;
    key_ = md5Rounds(md5(seed), 50);

    u_ = cryptRounds(key_, md5(padding() + fileId)) + QByteArray(16, '\0');
}

QByteArray StandardSecurity::objectKey(int objectNumber) const
{
    QByteArray seed = key_;
    seed += char(objectNumber & 0xFF);
    seed += char((objectNumber >> 8) & 0xFF);
    seed += char((objectNumber >> 16) & 0xFF);
    seed += QByteArray(2, '\0');
    return md5(seed);
}

QByteArray StandardSecurity::crypt(const QByteArray& data, int objectNumber) const
{
    return Rc4::crypt(objectKey(objectNumber), data);
}

}  // namespace pdf
