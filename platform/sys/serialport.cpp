#include "sys/serialport.h"

#include "sys/linespeed.h"

#include <QElapsedTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace sys {

namespace {

struct Speed {
    int baud;
    speed_t constant;   // 0: no termios constant, set through termios2
};

constexpr Speed speeds[] = {
    {110, B110},       {300, B300},       {600, B600},     {1200, B1200},     {2400, B2400},
    {4800, B4800},     {9600, B9600},     {14400, 0},      {19200, B19200},   {38400, B38400},
    {56000, 0},        {57600, B57600},   {115200, B115200}, {128000, 0},     {256000, 0},
};

const Speed* findSpeed(int baud)
{
    for (const Speed& s : speeds)
        if (s.baud == baud)
            return &s;
    return nullptr;
}

QString systemText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

}  // namespace

SerialPort::~SerialPort() { close(); }

QString SerialPort::deviceForPortNumber(int n)
{
    // The settings count ports from 1 as COM1, COM2 ...; the first serial device is ttyS0.
    return QStringLiteral("/dev/ttyS%1").arg(n - 1);
}

bool SerialPort::isSupportedBaudRate(int baud) { return findSpeed(baud) != nullptr; }

void SerialPort::setBaudRate(int baud)
{
    if (!isSupportedBaudRate(baud))
        throw SerialPortError(QStringLiteral("Rýchlosť %1 port nepodporuje.").arg(baud));
    baud_ = baud;
}

void SerialPort::setDataBits(int bits)
{
    if (bits < 5 || bits > 8)
        throw SerialPortError(QStringLiteral("Port nepodporuje %1 dátové bity.").arg(bits));
    dataBits_ = bits;
}

void SerialPort::fail(const QString& what, int err)
{
    const QString text = what.arg(device_, systemText(err));
    close();
    throw SerialPortError(text);
}

void SerialPort::open()
{
    close();
    const QByteArray path = device_.toLocal8Bit();
    // Non-blocking: neither a missing carrier nor a device that stops the flow may hang us.
    fd_ = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        fail(QStringLiteral("Port %1 sa nedá otvoriť: %2"), errno);
    if (!isatty(fd_))
        fail(QStringLiteral("%1 nie je sériový port: %2"), ENOTTY);
    applySettings();
}

void SerialPort::fillLineSettings(termios& t) const
{
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~tcflag_t(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
    t.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY | INPCK);
    switch (dataBits_) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
    }
    switch (parity_) {
    case Parity::None: break;
    case Parity::Even: t.c_cflag |= PARENB; break;
    case Parity::Odd: t.c_cflag |= PARENB | PARODD; break;
    case Parity::Mark: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case Parity::Space: t.c_cflag |= PARENB | CMSPAR; break;
    }
    // termios has no 1.5 stop bits; with CSTOPB a UART sends 1.5 at five data bits, 2 otherwise.
    if (stopBits_ != StopBits::One)
        t.c_cflag |= CSTOPB;
    switch (flow_) {
    case FlowControl::None: break;
    case FlowControl::XonXoff: t.c_iflag |= IXON | IXOFF; break;
    case FlowControl::RtsCts: t.c_cflag |= CRTSCTS; break;
    case FlowControl::DtrDsr: break;   // no DSR handshake in termios; DTR is raised at open
    }
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    const Speed* speed = findSpeed(baud_);
    if (speed && speed->constant != 0)
        cfsetspeed(&t, speed->constant);
}

void SerialPort::applySettings()
{
    termios t {};
    if (tcgetattr(fd_, &t) != 0)
        fail(QStringLiteral("Port %1 sa nedá nastaviť: %2"), errno);
    fillLineSettings(t);
    if (tcsetattr(fd_, TCSANOW, &t) != 0)
        fail(QStringLiteral("Port %1 sa nedá nastaviť: %2"), errno);
    const Speed* speed = findSpeed(baud_);
    if (speed && speed->constant == 0 && !setArbitraryLineSpeed(fd_, baud_))
        fail(QStringLiteral("Port %1 sa nedá nastaviť: %2"), errno);
    if (flow_ == FlowControl::DtrDsr) {
        int dtr = TIOCM_DTR;
        ioctl(fd_, TIOCMBIS, &dtr);   // a line without modem signals (USB adapter) has none to raise
    }
}

void SerialPort::close()
{
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
}

void SerialPort::write(const QByteArray& bytes)
{
    if (fd_ < 0)
        throw SerialPortError(QStringLiteral("Port %1 nie je otvorený.").arg(device_));
    QElapsedTimer clock;
    clock.start();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            fail(QStringLiteral("Zápis na port %1 zlyhal: %2"), errno);
        const qint64 left = writeTimeoutMs_ - clock.elapsed();
        pollfd p {fd_, POLLOUT, 0};
        if (left <= 0 || ::poll(&p, 1, int(left)) == 0)
            fail(QStringLiteral("Zariadenie na porte %1 neprijíma údaje (%2)."), ETIMEDOUT);
    }
}

}  // namespace sys
