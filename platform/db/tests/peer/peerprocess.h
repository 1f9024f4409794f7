#pragma once
// Runs the test peer (peer/testpeer.cpp) as a second process: start it with a command,
// read the line it answers, and let it go again.

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace dbtest {

class PeerProcess {
public:
    // Starts the peer and waits for its first line (empty when it gave none in time).
    explicit PeerProcess(const QStringList& args, int timeoutMs = 10000)
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(DB_TEST_PEER), args);
        if (!process_.waitForStarted(timeoutMs)) {
            ADD_FAILURE() << "the test peer did not start";
            return;
        }
        while (!process_.canReadLine() && process_.state() == QProcess::Running)
            if (!process_.waitForReadyRead(timeoutMs))
                break;
        reply_ = QString::fromUtf8(process_.readLine()).trimmed();
    }

    ~PeerProcess() { release(); }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // "locked", "refused" or "error <code> <message>".
    const QString& reply() const { return reply_; }

    // Lets the peer drop what it holds and waits until it has ended.
    void release()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.write("\n");
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    // Convenience: run a command that answers at once and release it.
    static QString ask(const QStringList& args)
    {
        PeerProcess peer(args);
        return peer.reply();
    }

    // Ends the peer at once (SIGKILL), as a crash would.
    void kill()
    {
        process_.kill();
        process_.waitForFinished();
    }

    // True once the peer has ended.
    bool finished() { return process_.state() == QProcess::NotRunning || process_.waitForFinished(0); }

    // Waits until the peer's next line arrives and returns it (empty when none came in time).
    QString nextLine(int timeoutMs)
    {
        if (!process_.canReadLine())
            process_.waitForReadyRead(timeoutMs);
        return QString::fromUtf8(process_.readLine()).trimmed();
    }

    // Waits until the peer's first line arrives (for a command that blocks before answering).
    bool waitForReply(int timeoutMs)
    {
        if (reply_.isEmpty() && (process_.canReadLine() || process_.waitForReadyRead(timeoutMs)))
            reply_ = QString::fromUtf8(process_.readLine()).trimmed();
        return !reply_.isEmpty();
    }

private:
    QProcess process_;
    QString reply_;
};

}  // namespace dbtest
