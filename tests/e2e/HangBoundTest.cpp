// The bound of a whole-program test's waits (support/HangBound.h): one wait takes at
// most its share, and no wait, however deeply nested in others, passes the deadline the
// test's CTest timeout sets, so a test that waits in vain fails with its own message
// before CTest kills it.
#include "support/HangBound.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// GLOWMARSH_TEST_TIMEOUT as CTest would pass it, for the test's length; put back after.
class TestTimeout {
public:
    TestTimeout()
    {
        if (const char* value = std::getenv(HangBound::kTimeoutVariable))
            m_saved = value;
    }
    ~TestTimeout()
    {
        if (m_saved)
            ::setenv(HangBound::kTimeoutVariable, m_saved->c_str(), 1);
        else
            ::unsetenv(HangBound::kTimeoutVariable);
    }
    TestTimeout(const TestTimeout&) = delete;
    TestTimeout& operator=(const TestTimeout&) = delete;

    static void Set(double seconds) { ::setenv(HangBound::kTimeoutVariable, std::to_string(seconds).c_str(), 1); }
    static void Clear() { ::unsetenv(HangBound::kTimeoutVariable); }

private:
    std::optional<std::string> m_saved;
};

// How long the test program has run: what a long timeout's deadline leaves, taken from
// that deadline.
milliseconds Running()
{
    constexpr double kLong = 100000.0;
    TestTimeout::Set(kLong);
    return milliseconds(static_cast<long long>(kLong * HangBound::kDeadlineShare * 1000.0)) -
           HangBound::UntilTestDeadline();
}

}  // namespace

TEST(HangBound, OneWaitIsItsShareUntilTheTestsDeadlineLeavesLess)
{
    const TestTimeout timeout;
    TestTimeout::Clear();
    EXPECT_EQ(HangBound::OneWait(), HangBound::kOneWait) << "run by hand: no deadline";
    EXPECT_EQ(HangBound::UntilTestDeadline(), HangBound::kNoDeadline);
    TestTimeout::Set(3600.0);
    EXPECT_EQ(HangBound::OneWait(), HangBound::kOneWait);
    TestTimeout::Set(0.001);
    EXPECT_EQ(HangBound::OneWait(), milliseconds(0)) << "past the deadline: one last look";
}

// Waits three deep, none of which ever holds, each taking the hang bound: all of them
// end at the test's deadline, a second and a half away, not at three times the bound.
TEST(HangBound, NestedWaitsEndTogetherAtTheTestsDeadline)
{
    const TestTimeout timeout;
    const milliseconds running = Running();
    TestTimeout::Set(static_cast<double>((running + milliseconds(1500)).count()) / 1000.0 / HangBound::kDeadlineShare);
    const auto started = Clock::now();
    const auto never = [] { return false; };
    const bool held = WaitUntil([&] {
        return WaitUntil([&] { return WaitUntil(never, HangBound::OneWait()); }, HangBound::OneWait());
    }, HangBound::OneWait());
    const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - started);
    EXPECT_FALSE(held);
    EXPECT_GE(took, milliseconds(1000));
    EXPECT_LT(took, milliseconds(20000)) << "the waits ended at the deadline, not after their own bounds";
}
