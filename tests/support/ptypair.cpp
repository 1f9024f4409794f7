#include "tests/support/ptypair.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace testsupport {

PtyPair::PtyPair()
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        ADD_FAILURE() << "no pseudo-terminal: " << std::strerror(errno);
        return;
    }
    const char* name = ptsname(master_);
    if (!name) {
        ADD_FAILURE() << "no pseudo-terminal name";
        return;
    }
    slavePath_ = QString::fromLocal8Bit(name);
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0)
        ADD_FAILURE() << "pseudo-terminal slave does not open: " << std::strerror(errno);
}

PtyPair::~PtyPair()
{
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

QByteArray PtyPair::readSent(int timeoutMs)
{
    QByteArray out;
    int wait = timeoutMs;
    for (;;) {
        pollfd p {master_, POLLIN, 0};
        if (::poll(&p, 1, wait) <= 0 || !(p.revents & POLLIN))
            return out;
        char buf[256];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0)
            return out;
        out.append(buf, n);
        wait = 50;
    }
}

termios PtyPair::slaveSettings() const
{
    termios t {};
    if (tcgetattr(slave_, &t) != 0)
        ADD_FAILURE() << "tcgetattr on the slave: " << std::strerror(errno);
    return t;
}

}  // namespace testsupport
