#pragma once
// The rule for a refused lock of a shared counter (number series, ids): try three times,
// waiting for the clock's second to change between tries, then show the locked message
// with its code and ask "Skúsiť znova?"; Yes starts three new tries, No gives up.

#include <QString>

#include <functional>

namespace db {

// The pause between two tries; tests replace it so that nothing really sleeps.
class RetryClock {
public:
    virtual ~RetryClock() = default;
    // Returns once the wall clock's second differs from the one at the call.
    virtual void waitForNextSecond() const;
    static const RetryClock& system();
};

// True as soon as an attempt succeeds; false when askRetry answers No. There is no pause
// before the first try of a round: the user's answer took its own time.
bool retryLock(const std::function<bool()>& attempt, const std::function<bool()>& askRetry,
               const RetryClock& clock = RetryClock::system(), int triesPerRound = 3);

// "Dáta sú uzamknuté iným užívateľom." with "Kód : <code>" on the second line.
QString lockedMessageWithCode(int code);
// The question shown after the third refusal: the message with its code, then "Skúsiť znova?".
QString retryLockQuestion(int code);

}  // namespace db
