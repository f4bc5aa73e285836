#pragma once
#include <array>

// A perspective view drawn through a viewport wider and taller than the one set, centred
// on it, with the projection narrowed by as much: every point lands on the pixel it
// landed on before, and the window's own bounds still cut the picture off at its edges.
//
// Why: Mesa's software driver clips triangles at the viewport's edges whenever a depth
// buffer is bound, and a draw of which one corner lies past an edge takes every one of
// its triangles down the driver's slower clipping path. A level's rocks, walls and tiles
// reach past the window's edges in most frames. Through the wider viewport only corners
// far past the window, or behind the eye, still need clipping.
//
// While open, a projection loaded afresh (the floor's own) is narrowed too: Narrow goes
// between its glLoadIdentity and the projection. A view's frustum is taken from the
// projection before it is narrowed. Close gives back the viewport and the projection.
class WideViewport {
public:
    // How many times the window's width and height the viewport spans, where the driver's
    // largest viewport allows: corners up to half the window's width past a side edge (half
    // its height past the top or bottom) are not clipped. Twice took a level's main thread
    // as far as four or eight times did.
    static constexpr int kWidening = 2;

    WideViewport() = default;
    WideViewport(const WideViewport&) = delete;
    WideViewport& operator=(const WideViewport&) = delete;

    // Widens the current viewport and narrows the current projection to match; the
    // matrix mode is left as it was. Nothing when already open or no viewport is set.
    void Open();
    // Narrows the current matrix (the projection, just loaded with the identity) to the
    // open viewport; nothing while closed.
    void Narrow() const;
    // Gives back the projection and the viewport Open found. Nothing while closed.
    void Close();
    bool IsOpen() const { return m_open; }

private:
    std::array<int, 4> m_window{};  // the viewport Open found
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    bool m_open = false;
};
