#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>

#include "e2e/Capture.h"
#include "e2e/X11Probe.h"

// The game's 640 x 480 window on a test's X server, played the way a player plays it:
// keys sent with xdotool to the window given the keyboard (`windowfocus`: there is no
// window manager to activate it), pointer clicks, and what the screen shows. Every wait
// is a condition with a deadline; the pause between looks is the owner's, so a test that
// runs an event loop of its own (the launcher's) keeps it turning while it waits. Not
// named GameWindow: the programs that use it link the game's own Platform/GameWindow,
// and two classes of one name in a program share (and mix up) their member functions.
class PlayedWindow {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
    // The game reads keys as held once a frame: a press is held long enough to be seen.
    static constexpr int kPressMs = 250;

    using Pause = std::function<void(int ms)>;
    static void Sleep(int ms);

    // `x11` is borrowed and must be open on `displayName`.
    PlayedWindow(std::string displayName, const X11Probe& x11, Pause pause = Sleep);

    // Waits up to `timeoutMs` for a shown window of `pid`.
    bool Find(pid_t pid, int timeoutMs);
    // Finds the window, then gives it the keyboard.
    bool Focus(pid_t pid, int timeoutMs);
    unsigned long Id() const { return m_window; }

    int Xdotool(const std::string& arguments) const;
    void KeyDown(const std::string& key) const { Xdotool("keydown " + key); }
    void KeyUp(const std::string& key) const { Xdotool("keyup " + key); }
    // Holds a key for `ms`: how long the player keeps it down is the action itself.
    void Hold(const std::string& key, int ms) const;
    void Press(const std::string& key) const { Hold(key, kPressMs); }
    // Holds a key for `ms` within one run of xdotool, so the key goes up `ms` after it
    // went down however long a loaded machine takes to start the program that lets go
    // of it in Hold. 0: down and up at once, a tap the game reads in exactly one frame.
    void Tap(const std::string& key, int ms = 0) const;
    // A click at a point of the 800 x 600 virtual screen (y up): the pointer jumps there,
    // as a tablet or a remote desktop moves it, and one click follows once the game's
    // cursor has had a few frames to follow.
    void ClickAt(int virtualX, int virtualY) const;

    // Looks at `condition` every `intervalMs` until it holds or `timeoutMs` has passed,
    // with a last look at the deadline.
    template <typename Condition>
    bool WaitFor(Condition&& condition, int timeoutMs, int intervalMs = 20) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return condition();
            m_pause(intervalMs);
        }
        return true;
    }
    // Presses `key`, then gives `done` up to `afterEachMs` to hold, again and again until
    // `timeoutMs` has passed: a key pressed while the game still loads is not seen, and
    // how long loading takes depends on the machine.
    template <typename Condition>
    bool PressUntil(const std::string& key, Condition&& done, int timeoutMs, int afterEachMs = 750) const
    {
        return RepeatUntil([&] { Press(key); }, done, timeoutMs, afterEachMs);
    }
    // ClickAt the point until `done` holds, as PressUntil presses: a click is not seen
    // before the screen takes clicks (a menu's gate), nor when a slow frame reads it
    // together with the pointer's move, before the game's cursor has followed.
    template <typename Condition>
    bool ClickUntil(int virtualX, int virtualY, Condition&& done, int timeoutMs, int afterEachMs = 750) const
    {
        return RepeatUntil([&] { ClickAt(virtualX, virtualY); }, done, timeoutMs, afterEachMs);
    }

    // Waits until the game has run `frames` more frames, each seen through the free
    // camera of a level or finale: a frame whose camera finds the pointer moved turns the
    // view and takes the pointer back to the middle of the desktop. So the pointer is put
    // in a corner of the window, and once it has left that corner a frame has read keys
    // and mouse since it was put there. False when the frames stop coming (the game has
    // ended, or stands paused) before `timeoutMs`. The view turns with every frame
    // counted.
    bool WaitForFrames(int frames, int timeoutMs) const;
    // Holds `key` until a frame has read it (see WaitForFrames): two frames, as the one
    // that finds the pointer moved may have taken the keys before the key's event came.
    bool PressUntilRead(const std::string& key, int timeoutMs) const;

    // At least `atLeast` of the window's pixels within 12 of the colour on every channel.
    bool Shows(int r, int g, int b, int atLeast) const;
    // Waits for Shows; a failure names the colours the window shows instead.
    ::testing::AssertionResult WaitForPixels(int r, int g, int b, int atLeast, int timeoutMs) const;
    // Presses `key` until the window shows the colour; a failure names what it shows.
    ::testing::AssertionResult PressUntilPixels(const std::string& key, int r, int g, int b, int atLeast,
                                                int timeoutMs) const;
    // Presses `key` until the screen of that colour has gone (at once when it is not up).
    bool PressUntilGone(const std::string& key, int r, int g, int b, int atLeast, int timeoutMs) const;

    // The window as the screen shows it now; empty when it cannot be read.
    Capture Grab() const;
    // The window's most common colours, for a failure's message.
    std::string Colours() const;

private:
    template <typename Action, typename Condition>
    bool RepeatUntil(Action&& act, Condition&& done, int timeoutMs, int afterEachMs) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            act();
            if (WaitFor(done, afterEachMs))
                return true;
        }
        return false;
    }

    std::string m_displayName;
    const X11Probe& m_x11;
    Pause m_pause;
    unsigned long m_window = 0;
};
