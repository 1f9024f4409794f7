#pragma once
// The permission bits of a file or folder as they are, a link not followed.

#include <QString>

#include <sys/types.h>

namespace testsupport {

mode_t fileMode(const QString& path);

}  // namespace testsupport
