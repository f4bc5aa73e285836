#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/GameWindow.h"
#include "support/PrivateDisplay.h"

// A small window with an OpenGL context on an X server of the test's own, with
// DevIL started as the shell starts it; one per test program. Reset() puts the
// viewport over the window, the projection on the square -1..1 seen straight on,
// turns texturing on and clears the frame.
//
// The window lives until the program's exit handlers: closing the context unloads the
// GL driver, after which the leak checker could no longer tell the driver's own
// allocations from ours, and the test main checks for leaks before those handlers run.
// Then the window, its context and the X connection close, and the X server ends after
// them: a server ended under an open connection can leave the program hanging at exit.
class GlTestWindow {
public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    ~GlTestWindow();
    GlTestWindow(const GlTestWindow&) = delete;
    GlTestWindow& operator=(const GlTestWindow&) = delete;

    static GlTestWindow& Shared();
    bool Ready() const { return m_ready; }
    void Reset() const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The back buffer, rows from the top, 3 bytes a pixel.
    std::vector<uint8_t> ReadFrameTopDown() const;
    std::array<uint8_t, 3> Pixel(int x, int yFromTop) const;

private:
    GlTestWindow(int width, int height);

    PrivateDisplay m_display;  // ends after the window, being declared before it
    GameWindow* m_window = nullptr;
    int m_width;
    int m_height;
    bool m_ready = false;
};

// Pixels in rows from the top, 3 bytes a pixel.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    std::array<uint8_t, 3> At(int x, int y) const;
};

// Image files through DevIL, top row first, for fixtures and for checking screenshots.
bool WritePng(const std::string& hostPath, const RgbImage& image);
// The same for pixels with alpha, 4 bytes a pixel.
bool WriteRgbaPng(const std::string& hostPath, int width, int height, const std::vector<uint8_t>& rgba);
bool ReadImage(const std::string& hostPath, RgbImage& image);
// An image of two colours: `top` over the upper half, `bottom` under it.
RgbImage TwoBands(int width, int height, std::array<uint8_t, 3> top, std::array<uint8_t, 3> bottom);
// Pixels whose channels differ by more than `tolerance`; different sizes count all.
size_t PixelsApart(const RgbImage& a, const RgbImage& b, int tolerance);
