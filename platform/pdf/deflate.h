#pragma once
// zlib streams for FlateDecode.

#include <QByteArray>

namespace pdf {

QByteArray deflate(const QByteArray& data, int level);

}  // namespace pdf
