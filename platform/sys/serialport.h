#pragma once
// A serial port for the devices that hang on one (customer displays, fiscal printers):
// the line settings are kept while the port is closed and applied when it opens, as the
// device drivers set them up before each session. POSIX termios underneath.

#include <QByteArray>
#include <QString>

#include <stdexcept>

#include <termios.h>

namespace sys {

// A port that cannot be opened, set up or written; the message is the user's (Slovak).
class SerialPortError : public std::runtime_error {
public:
    explicit SerialPortError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

class SerialPort {
public:
    enum class Parity { None, Even, Odd, Mark, Space };
    enum class StopBits { One, OneAndHalf, Two };
    enum class FlowControl { None, XonXoff, RtsCts, DtrDsr };

    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // The device file of the port numbered n as the settings count them (1 is the first).
    static QString deviceForPortNumber(int n);
    // The speeds the port can be set to.
    static bool isSupportedBaudRate(int baud);

    // Settings take effect at the next open.
    void setDeviceName(const QString& path) { device_ = path; }
    const QString& deviceName() const { return device_; }
    void setBaudRate(int baud);   // SerialPortError for a speed the port cannot run
    int baudRate() const { return baud_; }
    void setDataBits(int bits);   // 5 to 8; SerialPortError otherwise
    int dataBits() const { return dataBits_; }
    void setParity(Parity p) { parity_ = p; }
    Parity parity() const { return parity_; }
    void setStopBits(StopBits s) { stopBits_ = s; }
    StopBits stopBits() const { return stopBits_; }
    void setFlowControl(FlowControl f) { flow_ = f; }
    FlowControl flowControl() const { return flow_; }
    // How long a write may wait for the device (flow control) before it fails.
    void setWriteTimeout(int ms) { writeTimeoutMs_ = ms; }

    void open();     // SerialPortError when the device cannot be opened or set up
    void close();    // nothing when closed
    bool isOpen() const { return fd_ >= 0; }
    void write(const QByteArray& bytes);   // all bytes or SerialPortError

    // Turns t (as read from the device) into the raw line the settings ask for. Speeds
    // without a termios constant are set apart, through the kernel's termios2.
    void fillLineSettings(termios& t) const;

private:
    [[noreturn]] void fail(const QString& what, int err);
    void applySettings();

    QString device_;
    int baud_ = 9600;
    int dataBits_ = 8;
    Parity parity_ = Parity::None;
    StopBits stopBits_ = StopBits::One;
    FlowControl flow_ = FlowControl::None;
    int writeTimeoutMs_ = 3000;
    int fd_ = -1;
};

}  // namespace sys
