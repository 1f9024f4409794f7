#pragma once
// Message digests through OpenSSL.

#include <QByteArray>

namespace pdf {

QByteArray md5(const QByteArray& data);
QByteArray sha1(const QByteArray& data);

}  // namespace pdf
