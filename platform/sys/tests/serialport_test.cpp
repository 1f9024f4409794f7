#include "sys/serialport.h"

#include "sys/linespeed.h"
#include "tests/support/ptypair.h"

#include <gtest/gtest.h>

using sys::SerialPort;

namespace {

struct LineCase {
    int dataBits;
    SerialPort::Parity parity;
    SerialPort::StopBits stopBits;
    SerialPort::FlowControl flow;
    tcflag_t cflagSet;     // must be set in c_cflag
    tcflag_t cflagClear;   // must be clear in c_cflag
    tcflag_t iflagSet;
};

TEST(SerialPortTest, LineSettingsFollowTheChosenFraming)
{
    using P = SerialPort::Parity;
    using S = SerialPort::StopBits;
    using F = SerialPort::FlowControl;
    const LineCase cases[] = {
        {8, P::None, S::One, F::None, CS8 | CLOCAL | CREAD, PARENB | CSTOPB | CRTSCTS, 0},
        {7, P::Even, S::Two, F::RtsCts, CS7 | PARENB | CSTOPB | CRTSCTS, PARODD | CMSPAR, 0},
        {5, P::Odd, S::OneAndHalf, F::XonXoff, CS5 | PARENB | PARODD | CSTOPB, CMSPAR | CRTSCTS, IXON | IXOFF},
        {6, P::Mark, S::One, F::DtrDsr, CS6 | PARENB | PARODD | CMSPAR, CSTOPB | CRTSCTS, 0},
        {8, P::Space, S::One, F::None, CS8 | PARENB | CMSPAR, PARODD, 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.dataBits);
        SerialPort port;
        port.setDataBits(c.dataBits);
        port.setParity(c.parity);
        port.setStopBits(c.stopBits);
        port.setFlowControl(c.flow);
        termios t {};
        t.c_cflag = CS8 | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS;   // leftovers of another program
        t.c_iflag = IXON | IXOFF | ICRNL;
        t.c_oflag = OPOST | ONLCR;
        t.c_lflag = ECHO | ICANON;
        port.fillLineSettings(t);
        EXPECT_EQ(t.c_cflag & c.cflagSet, c.cflagSet);
        EXPECT_EQ(t.c_cflag & c.cflagClear, tcflag_t(0));
        EXPECT_EQ(t.c_cflag & CSIZE, c.cflagSet & CSIZE);
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL), c.iflagSet);
        EXPECT_EQ(t.c_oflag & OPOST, tcflag_t(0)) << "bytes must go out unchanged";
        EXPECT_EQ(t.c_lflag & (ECHO | ICANON), tcflag_t(0));
    }
}

TEST(SerialPortTest, WritesRawBytesWithTheSettingsApplied)
{
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.valid());
    SerialPort port;
    port.setDeviceName(pty.slavePath());
    port.setBaudRate(19200);
    port.setStopBits(SerialPort::StopBits::Two);
    port.setFlowControl(SerialPort::FlowControl::XonXoff);
    port.open();
    ASSERT_TRUE(port.isOpen());
    // A line feed and bytes above 127 must reach the device as they are.
    port.write(QByteArray("\x1b@Ab\n\xe8\x0c", 7));
    port.close();
    EXPECT_EQ(pty.readSent(), QByteArray("\x1b@Ab\n\xe8\x0c", 7));
    const termios t = pty.slaveSettings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_TRUE(t.c_iflag & IXON);
    EXPECT_FALSE(t.c_oflag & OPOST);
}

TEST(SerialPortTest, SpeedsWithoutTermiosConstantReachTheLine)
{
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.valid());
    for (int baud : {14400, 56000, 128000, 256000, 9600}) {
        SerialPort port;
        port.setDeviceName(pty.slavePath());
        port.setBaudRate(baud);
        port.open();
        EXPECT_EQ(sys::lineSpeed(pty.slaveFd()), baud);
    }
}

TEST(SerialPortTest, RefusesWhatItCannotDo)
{
    SerialPort port;
    EXPECT_THROW(port.setBaudRate(1000), sys::SerialPortError);
    EXPECT_EQ(port.baudRate(), 9600);
    EXPECT_THROW(port.setDataBits(4), sys::SerialPortError);
    EXPECT_THROW(port.write("x"), sys::SerialPortError);
    port.setDeviceName(QStringLiteral("/nonexistent/ttyS99"));
    try {
        port.open();
        FAIL() << "opened a missing device";
    } catch (const sys::SerialPortError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Port /nonexistent/ttyS99 sa nedá otvoriť")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(port.isOpen());
    port.setDeviceName(QStringLiteral("/dev/null"));
    EXPECT_THROW(port.open(), sys::SerialPortError);   // not a terminal
    EXPECT_EQ(SerialPort::deviceForPortNumber(1), QStringLiteral("/dev/ttyS0"));
}

}  // namespace
