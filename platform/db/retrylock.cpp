#include "retrylock.h"

#include <QDateTime>

#include <chrono>
#include <thread>

namespace db {

void RetryClock::waitForNextSecond() const
{
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    const qint64 second = start / 1000;
    qint64 now = start;
    // "Changes", not "grows": a clock set back still ends the wait.
    while (now / 1000 == second) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 - now % 1000 + 1));
        now = QDateTime::currentMSecsSinceEpoch();
    }
}

const RetryClock& RetryClock::system()
{
    static const RetryClock clock;
    return clock;
}

bool retryLock(const std::function<bool()>& attempt, const std::function<bool()>& askRetry,
               const RetryClock& clock, int triesPerRound)
{
    if (triesPerRound < 1)
        triesPerRound = 1;
    for (;;) {
        for (int tryNo = 1; tryNo <= triesPerRound; ++tryNo) {
            if (attempt())
                return true;
            if (tryNo < triesPerRound)
                clock.waitForNextSecond();
        }
        if (!askRetry())
            return false;
    }
}

QString lockedMessageWithCode(int code)
{
    return QStringLiteral("Dáta sú uzamknuté iným užívateľom.\nKód : %1").arg(code);
}

QString retryLockQuestion(int code)
{
    return lockedMessageWithCode(code) + QStringLiteral("\n\nSkúsiť znova?");
}

}  // namespace db
