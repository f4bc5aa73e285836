#pragma once
#include <array>

// The OpenGL switches the movie elements turn on and off around each of their draws:
// texturing, blending and smooth lines. Each element turns what it needs on and, once
// drawn, back to what the next expects, so most switches are turned back before any
// draw has seen them; the software driver still takes its whole texturing state afresh
// for the next draw (tens of kilobytes copied) whenever texturing was switched at all.
//
// Inside a Pass a switch is only noted, and BeforeDraw sends OpenGL those that differ
// from what it has: every draw sees the switches it would have seen had each call gone
// through, and the pass leaves OpenGL as those calls would have. Outside a pass every
// call goes straight to OpenGL. Code inside a pass that switches these through OpenGL
// itself, or draws without BeforeDraw, would see the wrong state: the movie elements'
// drawing is the only user.
class GlSwitches {
public:
    enum Switch { kTexture2D, kBlend, kLineSmooth, kSwitchCount };

    static void Enable(Switch which) { Set(which, true); }
    static void Disable(Switch which) { Set(which, false); }
    static void Set(Switch which, bool on);
    // Before every draw call (glBegin, glDrawArrays, glCallLists) of the movie elements.
    static void BeforeDraw();

private:
    struct Held {
        std::array<bool, kSwitchCount> wanted{};
        std::array<bool, kSwitchCount> sent{};
    };

public:
    // Holds the switches back from its construction, reading what OpenGL has then, to its
    // destruction, which sends what differs. A pass inside another does nothing. One pass
    // a thread, as an OpenGL context is current on one thread.
    class Pass {
    public:
        Pass();
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

    private:
        Held m_held;
        bool m_outermost = false;
    };

private:
    static void Send(Switch which, bool on);
    static thread_local Held* t_held;  // the outermost pass's, while it lasts
};
