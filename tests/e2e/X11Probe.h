#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <sys/types.h>
#include <vector>

// Looks at the test display the way a player would: which windows a process shows,
// where and how large, and closes one as the window manager's close button would.
class X11Probe {
public:
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct Point {
        int x = 0, y = 0;
        bool operator==(const Point&) const = default;
    };

    explicit X11Probe(const char* displayName);
    ~X11Probe();
    X11Probe(const X11Probe&) = delete;
    X11Probe& operator=(const X11Probe&) = delete;

    bool Connected() const { return m_display != nullptr; }
    void ScreenSize(int& width, int& height) const;
    // The first mapped top-level window of `pid` (by _NET_WM_PID), waiting up to timeoutMs.
    std::optional<unsigned long> WaitForWindow(pid_t pid, int timeoutMs) const;
    std::optional<unsigned long> FindWindow(pid_t pid) const;
    Geometry GeometryOf(unsigned long window) const;
    // Where the pointer is on the screen; nothing when the server cannot say.
    std::optional<Point> Pointer() const;
    // How many of the window's pixels lie within `tolerance` of the colour on every
    // channel, as the screen shows them now.
    int PixelsNear(unsigned long window, int r, int g, int b, int tolerance) const;
    // How many pixels of the window's rectangle `area` (window pixels, y down) the test
    // accepts by their colour.
    int CountPixels(unsigned long window, const Geometry& area,
                    const std::function<bool(int r, int g, int b)>& accept) const;
    // The pixels of the window's rectangle `area` as the screen shows them now, one
    // 0xRRGGBB each, rows from the top: one read of the screen however many pixels are
    // looked at. Empty unless the whole rectangle lies within the window.
    std::vector<uint32_t> Pixels(unsigned long window, const Geometry& area) const;
    // Sends WM_DELETE_WINDOW, the close request a window manager sends.
    void RequestClose(unsigned long window) const;

private:
    // CountPixels for any callable: the window's polls pay no std::function per pixel.
    template <typename Accept>
    int CountIn(unsigned long window, const Geometry& area, Accept&& accept) const;

    struct _XDisplay* m_display = nullptr;
};
