#pragma once
// A pseudo-terminal pair standing in for a serial line: the code under test opens the
// slave's path as its port, the test reads what was sent from the master and checks the
// line settings on the slave. The pair keeps a slave descriptor of its own open, so the
// terminal and the bytes in it outlive the port's closing.

#include <QByteArray>
#include <QString>

#include <termios.h>

namespace testsupport {

class PtyPair {
public:
    PtyPair();    // fails the running test when no pair can be had
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool valid() const { return master_ >= 0 && slave_ >= 0; }
    const QString& slavePath() const { return slavePath_; }
    int slaveFd() const { return slave_; }

    // What the slave side has sent so far, waiting up to timeoutMs for the first byte and
    // then reading until the line stays quiet for a moment.
    QByteArray readSent(int timeoutMs = 1000);
    // The slave's line settings as they stand now.
    termios slaveSettings() const;

private:
    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
};

}  // namespace testsupport
