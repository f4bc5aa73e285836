#pragma once
#include <chrono>

// How long a test waits for what another program or thread owes it (a window that comes,
// a program that ends, a screen that settles, a line in a log) before it calls it a hang
// and fails, saying what it waited for. Every such wait takes its bound from here.
//
// One wait may take OneWait(): ten times what the slowest of them takes on a quiet
// machine, so a loaded one only makes the test slower. A test may hold many waits, one
// after the other or one inside another, so none reaches past the test's own deadline:
// a share of the time CTest gives the test program (its TIMEOUT, which the build passes
// on as GLOWMARSH_TEST_TIMEOUT), counted from the program's start as CTest counts it. A
// wait cut short there fails with its own message, and the waits around it right after,
// before CTest kills the program without a word. A program run by hand has no deadline.
class HangBound {
public:
    static constexpr std::chrono::seconds kOneWait{120};
    // What the test's deadline leaves of CTest's time: enough to end the program that
    // hangs and report what failed.
    static constexpr double kDeadlineShare = 0.85;
    static constexpr const char* kTimeoutVariable = "GLOWMARSH_TEST_TIMEOUT";

    // The bound of one wait: kOneWait, or what is left before the test's deadline when
    // that comes first (nothing once it has passed: the wait takes one last look).
    static std::chrono::milliseconds OneWait();
    static int OneWaitMs() { return static_cast<int>(OneWait().count()); }
    // What is left before the test's deadline, for a wait that lasts as long as the run
    // it waits for (a whole replayed route): kNoDeadline without one.
    static std::chrono::milliseconds UntilTestDeadline();
    static int UntilTestDeadlineMs() { return static_cast<int>(UntilTestDeadline().count()); }

    static constexpr std::chrono::milliseconds kNoDeadline = std::chrono::hours(24);
};
