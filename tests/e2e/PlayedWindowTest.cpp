// The window helper's presses keep to their bound: a test that presses a key until
// something comes must end at its bound when it never comes, and fail with its own
// message, rather than press on until CTest kills the program without a word.
#include "e2e/PlayedWindow.h"
#include "e2e/X11Probe.h"
#include "support/HangBound.h"
#include "support/PrivateDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct PressCase {
    const char* what;
    std::optional<milliseconds> comesAfter;  // when the condition starts to hold; nothing: never
    milliseconds bound;
    bool pressed;  // what PressUntil says
};

// Each press is seen where it holds the key (the pause of PlayedWindow::kPressMs between
// key down and key up), each look at the condition where it is taken. A bound kept means
// no press follows a look taken after the bound had passed: the bound counts from the
// first press at the latest, so a press that follows a later look went past it. Such a
// press makes the condition hold, so a helper that would press on for ever still ends.
class PressWatch {
public:
    explicit PressWatch(const PressCase& press) : m_case(press), m_start(Clock::now()) {}

    void Pause(int ms)
    {
        if (ms == PlayedWindow::kPressMs) {
            if (!m_firstPress)
                m_firstPress = Clock::now();
            if (m_lastLook && *m_lastLook >= *m_firstPress + m_case.bound)
                m_pressedPastTheBound = true;
        }
        std::this_thread::sleep_for(milliseconds(ms));
    }
    bool Look()
    {
        m_lastLook = Clock::now();
        const bool comes = m_case.comesAfter && *m_lastLook - m_start >= *m_case.comesAfter;
        return comes || m_pressedPastTheBound;
    }
    bool PressedPastTheBound() const { return m_pressedPastTheBound; }
    Clock::duration Elapsed() const { return Clock::now() - m_start; }

private:
    const PressCase& m_case;
    const Clock::time_point m_start;
    std::optional<Clock::time_point> m_firstPress;
    std::optional<Clock::time_point> m_lastLook;
    bool m_pressedPastTheBound = false;
};

}  // namespace

TEST(PlayedWindow, PressUntilEndsWithItsConditionOrAtItsBoundAndNeverPressesPastIt)
{
    const PrivateDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "no X server of the test's own";
    const X11Probe x11(display.Name().c_str());
    ASSERT_TRUE(x11.Connected());
    const PressCase cases[] = {
        {"a condition that never comes", std::nullopt, milliseconds(2000), false},
        {"a condition that comes after a few presses", milliseconds(600), HangBound::OneWait(), true},
    };
    for (const PressCase& press : cases) {
        SCOPED_TRACE(press.what);
        PressWatch watch(press);
        const PlayedWindow window(display.Name(), x11, [&](int ms) { watch.Pause(ms); });
        EXPECT_EQ(window.PressUntil("shift", [&] { return watch.Look(); }, static_cast<int>(press.bound.count()), 100),
                  press.pressed);
        EXPECT_FALSE(watch.PressedPastTheBound()) << "a press came after the bound had passed";
        if (!press.pressed)
            EXPECT_GE(watch.Elapsed(), press.bound) << "gave up before the bound";
    }
}
