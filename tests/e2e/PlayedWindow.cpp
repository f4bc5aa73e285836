/*
 * Works the game's window from outside: it looks the window up by process id, sends keys and
 * clicks through xdotool and reads the pixels back over X11. Find or Focus has to succeed first,
 * because the clicks, frame waits and pixel checks all use the window it stores. Waiting is done
 * by polling a condition up to a timeout, while Hold and ClickAt pause through the function given
 * to the constructor.
 */
#include "e2e/PlayedWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

void PlayedWindow::Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

PlayedWindow::PlayedWindow(std::string displayName, const X11Probe& x11, Pause pause)
    : m_displayName(std::move(displayName)), m_x11(x11), m_pause(std::move(pause))
{
}

bool PlayedWindow::Find(pid_t pid, int timeoutMs)
{
    std::optional<unsigned long> found;
    if (!WaitFor([&] { return (found = m_x11.FindWindow(pid)).has_value(); }, timeoutMs, 50))
        return false;
    // Stored only once found, so a search that times out leaves the earlier window in place.
    m_window = *found;
    return true;
}

bool PlayedWindow::Focus(pid_t pid, int timeoutMs)
{
    // With --sync xdotool returns only after the focus has changed, so keys sent next reach this
    // window.
    return Find(pid, timeoutMs) && Xdotool("windowfocus --sync " + std::to_string(m_window)) == 0;
}

int PlayedWindow::Xdotool(const std::string& arguments) const
{
    // The arguments pass through a shell as they are, so they must be plain words. The result is 0
    // when xdotool succeeded.
    return std::system(("DISPLAY=" + m_displayName + " xdotool " + arguments).c_str());
}

void PlayedWindow::Hold(const std::string& key, int ms) const
{
    KeyDown(key);
    m_pause(ms);
    KeyUp(key);
}

void PlayedWindow::Tap(const std::string& key, int ms) const
{
    // Press, wait and release go into one xdotool call, so starting a second process does not
    // lengthen the tap as it can in Hold. For 50 ms the call is "keydown KEY sleep 0.050 keyup
    // KEY".
    std::string keys = "keydown " + key;
    if (ms > 0) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, " sleep %.3f", ms / 1000.0);
        keys += seconds;
    }
    Xdotool(keys + " keyup " + key);
}

void PlayedWindow::ClickAt(int virtualX, int virtualY) const
{
    const X11Probe::Geometry window = m_x11.GeometryOf(m_window);
    // Virtual coordinates span 800 x 600 with y counted up from the bottom: (400, 150) lands 320
    // right of and 360 below the corner of a 640 x 480 window.
    const int x = window.x + virtualX * kWidth / 800;
    const int y = window.y + (600 - virtualY) * kHeight / 600;
    Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
    m_pause(400);
    Xdotool("click 1");
}

bool PlayedWindow::WaitForFrames(int frames, int timeoutMs) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const X11Probe::Geometry window = m_x11.GeometryOf(m_window);
    // Far from the pointer's home, yet inside the window: outside it the keyboard focus
    // could follow the pointer away.
    const X11Probe::Point corner{window.x + 8, window.y + 8};
    // Frames are counted by the pointer: it is put in the corner, and its being moved away again
    // counts as one frame. A position that cannot be read does not count as moved.
    const auto gone = [&] {
        const std::optional<X11Probe::Point> at = m_x11.Pointer();
        return at && *at != corner;
    };
    for (int frame = 0; frame < frames; ++frame) {
        // One deadline covers all the frames: if the first takes 300 of 1000 ms, the second has
        // 700 left. A failed mousemove ends the wait, since a pointer that never reached the
        // corner would pass for a frame at once.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 ||
            Xdotool("mousemove " + std::to_string(corner.x) + " " + std::to_string(corner.y)) != 0 ||
            !WaitFor(gone, static_cast<int>(left.count()), 5))
            return false;
    }
    return true;
}

bool PlayedWindow::PressUntilRead(const std::string& key, int timeoutMs) const
{
    KeyDown(key);
    // The first frame may have read its keys before this press; the second cannot have.
    const bool read = WaitForFrames(2, timeoutMs);
    // Released after a timeout too, so that the key does not stay down for later steps.
    KeyUp(key);
    return read;
}

bool PlayedWindow::Shows(int r, int g, int b, int atLeast) const
{
    return m_x11.PixelsNear(m_window, r, g, b, 12) >= atLeast;
}

::testing::AssertionResult PlayedWindow::WaitForPixels(int r, int g, int b, int atLeast, int timeoutMs) const
{
    if (WaitFor([&] { return Shows(r, g, b, atLeast); }, timeoutMs, 100))
        return ::testing::AssertionSuccess();
    // The colours come from a fresh grab after the last check, so they can differ slightly from
    // what that check saw.
    return ::testing::AssertionFailure() << "the window shows " << Colours();
}

::testing::AssertionResult PlayedWindow::PressUntilPixels(const std::string& key, int r, int g, int b, int atLeast,
                                                        int timeoutMs) const
{
    if (PressUntil(key, [&] { return Shows(r, g, b, atLeast); }, timeoutMs, 1750))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window shows " << Colours();
}

bool PlayedWindow::PressUntilGone(const std::string& key, int r, int g, int b, int atLeast, int timeoutMs) const
{
    const auto gone = [&] { return !Shows(r, g, b, atLeast); };
    // If the colour is already gone no key is sent, as it would act on whatever is shown instead.
    return gone() || PressUntil(key, gone, timeoutMs, 1750);
}

Capture PlayedWindow::Grab() const
{
    Capture capture;
    Display* display = XOpenDisplay(m_displayName.c_str());
    // Without a display, or without an image below, the capture stays empty, which Colours reports
    // as nothing.
    if (!display)
        return capture;
    // XGetImage needs the window to be mapped and this rectangle to lie wholly on the screen.
    if (XImage* image = XGetImage(display, m_window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap)) {
        capture.width = kWidth;
        capture.height = kHeight;
        capture.rgb.resize(static_cast<size_t>(kWidth * kHeight * 3));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Red is taken from bits 16 to 23, green from 8 to 15 and blue from 0 to 7:
                // 0xFF8020 gives 255, 128, 32.
                const unsigned long pixel = XGetPixel(image, x, y);
                uint8_t* out = &capture.rgb[static_cast<size_t>((y * kWidth + x) * 3)];
                out[0] = static_cast<uint8_t>(pixel >> 16);
                out[1] = static_cast<uint8_t>(pixel >> 8);
                out[2] = static_cast<uint8_t>(pixel);
            }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return capture;
}

std::string PlayedWindow::Colours() const
{
    const Capture shown = Grab();
    if (shown.rgb.empty())
        return "nothing";
    std::map<uint32_t, int> counts;
    // Every fourth pixel both ways is one in 16, hence the factor 16 in the text: 100 samples read
    // as x1600, an estimate.
    for (int y = 0; y < shown.height; y += 4)
        for (int x = 0; x < shown.width; x += 4) {
            const uint8_t* p = shown.At(x, y);
            ++counts[uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]];
        }
    std::vector<std::pair<int, uint32_t>> sorted;
    for (const auto& [colour, count] : counts)
        sorted.emplace_back(count, colour);
    // Sorting through reverse iterators puts the most frequent colour first.
    std::sort(sorted.rbegin(), sorted.rend());
    std::ostringstream text;
    for (size_t i = 0; i < sorted.size() && i < 4; ++i)
        text << std::hex << sorted[i].second << std::dec << " x" << sorted[i].first * 16 << "; ";
    return text.str();
}
