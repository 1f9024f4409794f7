#include "db/retrylock.h"

#include <gtest/gtest.h>

#include <string>

using namespace db;

namespace {

// Records every step as one letter: A attempt, W wait for the next second, Q question.
class Script : public RetryClock {
public:
    Script(std::string attempts, std::string answers) : attempts_(std::move(attempts)), answers_(std::move(answers)) {}

    void waitForNextSecond() const override { log += 'W'; }
    bool attempt()
    {
        log += 'A';
        return next(attempts_, attemptAt_) == '+';
    }
    bool ask()
    {
        log += 'Q';
        return next(answers_, answerAt_) == 'y';
    }

    mutable std::string log;

private:
    static char next(const std::string& s, size_t& at)
    {
        if (at >= s.size())
            ADD_FAILURE() << "called more often than scripted";
        return at < s.size() ? s[at++] : '-';
    }

    std::string attempts_, answers_;
    size_t attemptAt_ = 0, answerAt_ = 0;
};

TEST(RetryLock, ThreeTriesAWaitBetweenThenAsk)
{
    struct Case {
        const char* attempts;   // + granted, - refused
        const char* answers;    // y Yes, n No
        bool result;
        const char* log;
    };
    const Case cases[] = {
        {"+", "", true, "A"},
        {"--+", "", true, "AWAWA"},
        {"---", "n", false, "AWAWAQ"},
        {"----+", "y", true, "AWAWAQAWA"},
        {"------", "yn", false, "AWAWAQAWAWAQ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attempts);
        Script s(c.attempts, c.answers);
        const bool got = retryLock([&] { return s.attempt(); }, [&] { return s.ask(); }, s);
        EXPECT_EQ(got, c.result);
        EXPECT_EQ(s.log, c.log);
    }
}

TEST(RetryLock, AsksWithTheCodeOfTheLock)
{
    EXPECT_EQ(retryLockQuestion(205001),
              QStringLiteral("Dáta sú uzamknuté iným užívateľom.\nKód : 205001\n\nSkúsiť znova?"));
    EXPECT_EQ(lockedMessageWithCode(209002), QStringLiteral("Dáta sú uzamknuté iným užívateľom.\nKód : 209002"));
}

}  // namespace
