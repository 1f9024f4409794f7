#include "tests/support/filemode.h"

#include <QFile>

#include <sys/stat.h>

namespace testsupport {

mode_t fileMode(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

}  // namespace testsupport
